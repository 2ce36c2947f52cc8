#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace kestrum::ui_kit {
class UIKitAvatar;
}

namespace halvane::frame {

// An owner's round avatar that grows on hover, with the tooltip "@" and the owner's name;
// a tap runs the tap function. The picture is the given picture address, else the owner's
// profile picture: once the avatar is shown below the app view it takes the owner's profile
// from the app's per-user holders and loads the picture through the app's image cache. The
// generated avatar of the name shows while the profile or the picture loads, and stays when
// either fails or no holders are provided.
class OwnerAvatar final : public QWidget
{
    Q_OBJECT

public:
    OwnerAvatar(QString owner, std::function<void()> onTap,
                std::optional<QString> pictureUrl = std::nullopt, QWidget *parent = nullptr);
    ~OwnerAvatar() override;

    [[nodiscard]] const QString &owner() const { return m_owner; }
    [[nodiscard]] QString tooltipText() const { return QStringLiteral("@") + m_owner; }
    // The avatar drawn now.
    [[nodiscard]] kestrum::ui_kit::UIKitAvatar *avatar() const;
    void tap();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showPicture(const std::optional<QString> &pictureUrl);
    void followOwnerProfile();

    QString m_owner;
    std::function<void()> m_onTap;
    std::optional<QString> m_givenPicture;
    QWidget *m_frame = nullptr;
    QVBoxLayout *m_frameLayout = nullptr;
    QPointer<QWidget> m_profileLoader;
    bool m_profileFollowed = false;
};

} // namespace halvane::frame
