#include "kestrum_ui_kit/decorations/ui_kit_animated_hover_grid.h"

#include "kestrum_ui_kit/animation/ui_kit_animation_controller.h"
#include "kestrum_ui_kit/animation/ui_kit_curve.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kestrum::ui_kit {

UIKitAnimatedHoverGrid::UIKitAnimatedHoverGrid(const AnimatedHoverGridOptions &options,
                                               QWidget *parent)
    : QWidget(parent), m_options(options),
      m_fade(new UIKitAnimationController(this, options.fadeDuration))
{
    setObjectName(QStringLiteral("animatedHoverGrid"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_fade, &UIKitAnimationController::valueChanged, this, [this] { update(); });
    // The grid lies under the content; it watches the pointer over its parent area instead of
    // taking the pointer itself.
    if (parent) {
        parent->setMouseTracking(true);
        parent->setAttribute(Qt::WA_Hover);
        parent->installEventFilter(this);
    }
}

QColor UIKitAnimatedHoverGrid::dotColor(const QColor &color, const QColor &highlight,
                                        double distance, double radius, double strength)
{
    const double t = std::clamp((1.0 - distance / radius) * strength, 0.0, 1.0);
    if (t <= 0)
        return color;
    auto lerp = [t](double a, double b) { return a + (b - a) * t; };
    return QColor::fromRgbF(
        lerp(color.redF(), highlight.redF()), lerp(color.greenF(), highlight.greenF()),
        lerp(color.blueF(), highlight.blueF()), lerp(color.alphaF(), highlight.alphaF()));
}

double UIKitAnimatedHoverGrid::strength() const
{
    return UIKitCurve::easeInOut().transform(m_fade->value());
}

void UIKitAnimatedHoverGrid::pointerEntered(QPointF position)
{
    m_hovering = true;
    m_hoverPosition = position;
    m_fade->setValue(0);
    m_fade->forward();
    update();
}

void UIKitAnimatedHoverGrid::pointerMoved(QPointF position)
{
    if (!m_hovering)
        return;
    m_hoverPosition = position;
    update();
}

void UIKitAnimatedHoverGrid::pointerExited()
{
    m_hovering = false;
    m_fade->reverse();
    update();
}

bool UIKitAnimatedHoverGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        switch (event->type()) {
        case QEvent::HoverEnter:
            pointerEntered(mapFromParent(static_cast<QHoverEvent *>(event)->position()));
            break;
        case QEvent::HoverMove:
            pointerMoved(mapFromParent(static_cast<QHoverEvent *>(event)->position()));
            break;
        case QEvent::HoverLeave:
            pointerExited();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UIKitAnimatedHoverGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const double spacing = std::max(1.0, m_options.spacing);
    const int rows = static_cast<int>(std::ceil(height() / spacing));
    const int columns = static_cast<int>(std::ceil(width() / spacing));
    const double v = strength();
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const QPointF point(j * spacing, i * spacing);
            const double distance =
                std::hypot(point.x() - m_hoverPosition.x(), point.y() - m_hoverPosition.y());
            const QColor color = v > 0 ? dotColor(m_options.color, m_options.highlightColor,
                                                  distance, m_options.radius, v)
                                       : m_options.color;
            painter.fillRect(QRectF(point.x() - 1, point.y() - 1, 2, 2), color);
        }
    }
}

} // namespace kestrum::ui_kit
