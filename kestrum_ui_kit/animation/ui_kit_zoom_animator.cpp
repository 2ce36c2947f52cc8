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
      m_effect(new UIKitTransformEffect(this)), m_tracker({[this] {
                                                               if (m_onTap)
                                                                   m_controller->forward();
                                                           },
                                                           [this] {
                                                               m_controller->reverse();
                                                               if (m_onTap)
                                                                   m_onTap();
                                                           },
                                                           [this] { m_controller->reverse(); }})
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
    const QRect area = static_cast<QWidget *>(watched)->rect();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (m_tracker.press(*static_cast<QMouseEvent *>(event)))
            return true;
        break;
    case QEvent::MouseMove:
        m_tracker.move(*static_cast<QMouseEvent *>(event), area);
        break;
    case QEvent::MouseButtonRelease:
        if (m_tracker.release(*static_cast<QMouseEvent *>(event), area))
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kestrum::ui_kit
