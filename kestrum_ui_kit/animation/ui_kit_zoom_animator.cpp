#include "kestrum_ui_kit/animation/ui_kit_zoom_animator.h"

#include "kestrum_ui_kit/animation/ui_kit_animation_controller.h"
#include "kestrum_ui_kit/animation/ui_kit_transform_effect.h"
#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {
constexpr auto kZoomDuration = std::chrono::milliseconds(150);
constexpr double kZoomDepth = 0.071;
} // namespace

UIKitZoomAnimator::UIKitZoomAnimator(QWidget *child, std::function<void()> onTap,
                                     std::optional<QString> tooltip, QWidget *parent)
    : QWidget(parent), m_child(child), m_onTap(std::move(onTap)),
      m_controller(new UIKitAnimationController(this, kZoomDuration, 0.0, kZoomDepth)),
      m_effect(new UIKitTransformEffect(this))
{
    setObjectName(QStringLiteral("hv-zoom-animator"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_child);
    m_child->setGraphicsEffect(m_effect);
    m_child->installEventFilter(this);
    installEventFilter(this);
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    if (tooltip)
        m_tooltip = UIKitTooltip::attach(this, UIKitTooltipOptions::toolbar(*tooltip));
    connect(m_controller, &UIKitAnimationController::valueChanged, this,
            [this](double value) { m_effect->setScale(1.0 - value); });
}

double UIKitZoomAnimator::scale() const
{
    return 1.0 - m_controller->value();
}

bool UIKitZoomAnimator::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_child && watched != this)
        return QWidget::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_tracking = true;
        if (m_onTap)
            m_controller->forward();
        return true;
    }
    case QEvent::MouseMove:
        if (m_tracking &&
            !widget->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
            m_tracking = false;
            m_controller->reverse();
        }
        break;
    case QEvent::MouseButtonRelease: {
        if (!m_tracking)
            break;
        m_tracking = false;
        m_controller->reverse();
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_onTap && widget->rect().contains(mouse->position().toPoint()))
            m_onTap();
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kestrum::ui_kit
