#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

// Loads a picture and calls back with it, or with a null image when loading failed.
using UIKitAvatarPictureLoader =
    std::function<void(const QString &url, QObject *context, std::function<void(QImage)> done)>;

struct UIKitAvatarOptions
{
    std::optional<QString> username;
    double radius = 20;
    std::optional<double> borderRadius; // none: a circle
    std::optional<QString> pictureUrl;
    // None: the picture is not fetched and the generated avatar shows.
    UIKitAvatarPictureLoader pictureLoader;
};

// A user as a circle or rounded square: the profile picture when there is a real one, else (and
// when it fails to load) a generated image in two colours derived from the username.
class UIKitAvatar final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitAvatar(UIKitAvatarOptions options, QWidget *parent = nullptr);

    // A real picture: an address whose percent-decoded form does not hold the identity
    // provider's default-avatar path.
    [[nodiscard]] static bool hasPicture(const std::optional<QString> &pictureUrl);
    // The default-avatar path of the identity provider (a setting).
    static void setDefaultAvatarPath(const QString &path);
    [[nodiscard]] static QString defaultAvatarPath();

    [[nodiscard]] bool showsPicture() const { return !m_picture.isNull(); }
    [[nodiscard]] bool showsGenerated() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintGenerated(QPainter &painter, const QRectF &box) const;

    UIKitAvatarOptions m_options;
    QImage m_picture;
};

} // namespace kestrum::ui_kit
