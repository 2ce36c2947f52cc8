#include "kestrum_ui_kit/avatar/ui_kit_avatar.h"

#include "kestrum_ui_kit/avatar/ui_kit_avatar_palette.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>

namespace kestrum::ui_kit {

namespace {
QString &defaultPath()
{
    static QString path = QStringLiteral("cdn.auth0.com/avatars");
    return path;
}
} // namespace

UIKitAvatar::UIKitAvatar(UIKitAvatarOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setFixedSize(sizeHint());
    if (hasPicture(m_options.pictureUrl) && m_options.pictureLoader) {
        QPointer<UIKitAvatar> self(this);
        m_options.pictureLoader(*m_options.pictureUrl, this, [self](QImage image) {
            // A failed load is not reported: the generated avatar stays.
            if (!self || image.isNull())
                return;
            self->m_picture = std::move(image);
            self->update();
        });
    }
}

void UIKitAvatar::setDefaultAvatarPath(const QString &path)
{
    defaultPath() = path;
}

QString UIKitAvatar::defaultAvatarPath()
{
    return defaultPath();
}

bool UIKitAvatar::hasPicture(const std::optional<QString> &pictureUrl)
{
    if (!pictureUrl || pictureUrl->isEmpty())
        return false;
    const QString decoded = QUrl::fromPercentEncoding(pictureUrl->toUtf8());
    return defaultPath().isEmpty() || !decoded.contains(defaultPath(), Qt::CaseInsensitive);
}

bool UIKitAvatar::showsGenerated() const
{
    return m_picture.isNull() && m_options.username && !m_options.username->isEmpty();
}

QSize UIKitAvatar::sizeHint() const
{
    const int side = qRound(2 * m_options.radius);
    return {side, side};
}

void UIKitAvatar::paintGenerated(QPainter &painter, const QRectF &box) const
{
    const auto palette = UIKitAvatarPalette::forUsername(*m_options.username);
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, UIKitAvatarPalette::towardsWhite(palette.primary, 0.25));
    gradient.setColorAt(0.5, Qt::white);
    gradient.setColorAt(1, palette.primary);
    painter.fillRect(box, gradient);
    // Soft clouds in the secondary colours, placed by the user's seed so each user differs.
    const double seed = UIKitAvatarPalette::timeSeed(UIKitAvatarPalette::hash(*m_options.username));
    const QColor lightSecondary = UIKitAvatarPalette::towardsWhite(palette.secondary, 0.35);
    for (int i = 0; i < 3; ++i) {
        const double angle = seed * (i + 1) * 0.37;
        const QPointF centre(box.center().x() + std::cos(angle) * box.width() * 0.3,
                             box.center().y() + std::sin(angle) * box.height() * 0.3);
        QRadialGradient cloud(centre, box.width() * 0.45);
        QColor inner = i == 1 ? palette.secondary : lightSecondary;
        inner.setAlphaF(0.75);
        QColor outer = inner;
        outer.setAlpha(0);
        cloud.setColorAt(0, inner);
        cloud.setColorAt(1, outer);
        painter.fillRect(box, cloud);
    }
}

void UIKitAvatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(rect());
    QPainterPath shape;
    if (m_options.borderRadius)
        shape.addRoundedRect(box, *m_options.borderRadius, *m_options.borderRadius);
    else
        shape.addEllipse(box);
    painter.setClipPath(shape);
    painter.fillRect(box, UIKitColor::getAppCardColor(this));
    if (!m_picture.isNull()) {
        // Scaled to cover the square, centred.
        const QSizeF scaled =
            QSizeF(m_picture.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(box.center().x() - scaled.width() / 2,
                            box.center().y() - scaled.height() / 2, scaled.width(),
                            scaled.height());
        painter.drawImage(target, m_picture);
    } else if (showsGenerated()) {
        paintGenerated(painter, box);
    }
}

} // namespace kestrum::ui_kit
