#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace halvane::frame {

// An owner's round avatar that grows on hover, with the tooltip "@" and the owner's name;
// a tap runs the tap function. The picture comes from the optional picture address.
class OwnerAvatar final : public QWidget
{
    Q_OBJECT

public:
    OwnerAvatar(QString owner, std::function<void()> onTap,
                std::optional<QString> pictureUrl = std::nullopt, QWidget *parent = nullptr);

    [[nodiscard]] const QString &owner() const { return m_owner; }
    [[nodiscard]] QString tooltipText() const { return QStringLiteral("@") + m_owner; }
    void tap();

private:
    QString m_owner;
    std::function<void()> m_onTap;
};

} // namespace halvane::frame
