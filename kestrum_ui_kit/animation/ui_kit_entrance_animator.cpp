#include "kestrum_ui_kit/animation/ui_kit_entrance_animator.h"

#include "kestrum_ui_kit/animation/ui_kit_animation_controller.h"
#include "kestrum_ui_kit/animation/ui_kit_curve.h"
#include "kestrum_ui_kit/animation/ui_kit_timer.h"
#include "kestrum_ui_kit/animation/ui_kit_transform_effect.h"

#include <QVBoxLayout>

#include <algorithm>

namespace kestrum::ui_kit {

namespace {
constexpr double kEntranceAnimatorFadeMs = 600;
constexpr double kEntranceAnimatorSlideMs = 700;
constexpr double kScaleMs = 600;
constexpr double kEntranceAnimatorSlideShare = 0.2;
} // namespace

UIKitEntranceAnimator::UIKitEntranceAnimator(QWidget *child, Kind kind,
                                             std::chrono::milliseconds delay, bool fast,
                                             bool fromTop, QWidget *parent)
    : QWidget(parent), m_child(child), m_kind(kind), m_delay(delay), m_factor(fast ? 0.5 : 1.0),
      m_fromTop(fromTop), m_delayTimer(new UIKitTimer(this)),
      m_effect(new UIKitTransformEffect(this))
{
    setObjectName(kind == Kind::fade ? QStringLiteral("hv-fade-animator")
                                     : QStringLiteral("hv-scale-animator"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_child);
    m_child->setGraphicsEffect(m_effect);
    // The controller only keeps time: its value is the elapsed milliseconds of the longest effect.
    const double total = (kind == Kind::fade ? kEntranceAnimatorSlideMs : kScaleMs) * m_factor;
    m_clockwork =
        new UIKitAnimationController(this, std::chrono::milliseconds(qRound64(total)), 0.0, total);
    connect(m_clockwork, &UIKitAnimationController::valueChanged, this,
            &UIKitEntranceAnimator::apply);
    connect(m_delayTimer, &UIKitTimer::timeout, this, [this] { m_clockwork->forward(); });
    apply(0.0);
}

void UIKitEntranceAnimator::showEvent(QShowEvent *event)
{
    if (!m_started) {
        m_started = true;
        if (m_delay.count() > 0)
            m_delayTimer->start(m_delay, true);
        else
            m_clockwork->forward();
    }
    QWidget::showEvent(event);
}

void UIKitEntranceAnimator::apply(double elapsedMs)
{
    const UIKitCurve &curve = UIKitCurve::standard();
    if (m_kind == Kind::scale) {
        m_effect->setScale(curve.transform(elapsedMs / (kScaleMs * m_factor)));
        return;
    }
    m_effect->setOpacity(
        curve.transform(std::min(1.0, elapsedMs / (kEntranceAnimatorFadeMs * m_factor))));
    const double slide = 1.0 - curve.transform(elapsedMs / (kEntranceAnimatorSlideMs * m_factor));
    const double distance = kEntranceAnimatorSlideShare * m_child->height() * slide;
    m_effect->setOffset(QPointF(0, m_fromTop ? -distance : distance));
}

double UIKitEntranceAnimator::opacity() const
{
    return m_effect->opacity();
}

double UIKitEntranceAnimator::scale() const
{
    return m_effect->scale();
}

QPointF UIKitEntranceAnimator::offset() const
{
    return m_effect->offset();
}

UIKitEntranceAnimator *makeWebFadeAnimator(QWidget *child, std::chrono::milliseconds delay,
                                           bool fast, bool fromTop, QWidget *parent)
{
    return new UIKitEntranceAnimator(child, UIKitEntranceAnimator::Kind::fade, delay, fast, fromTop,
                                     parent);
}

UIKitEntranceAnimator *makeWebScaleAnimator(QWidget *child, std::chrono::milliseconds delay,
                                            QWidget *parent)
{
    return new UIKitEntranceAnimator(child, UIKitEntranceAnimator::Kind::scale, delay, false, false,
                                     parent);
}

} // namespace kestrum::ui_kit
