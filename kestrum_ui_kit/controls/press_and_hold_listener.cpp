#include "kestrum_ui_kit/controls/press_and_hold_listener.h"

#include <kestrum_core/time/clock.h>
#include <kestrum_telemetry/kestrum_telemetry_logger.h>

#include <QMouseEvent>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

PressAndHoldListener::PressAndHoldListener(kestrum::core::Clock &clock,
                                           std::chrono::milliseconds interval,
                                           std::function<void()> onTrigger, QWidget *child,
                                           QWidget *parent, std::chrono::milliseconds initialDelay)
    : QWidget(parent), m_interval(interval), m_initialDelay(initialDelay),
      m_onTrigger(std::move(onTrigger)), m_timer(clock.createTimer())
{
    setObjectName(QStringLiteral("PressAndHoldListener"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) {
        // Presses on the content count as presses on the listener.
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(child);
    }
    connect(m_timer.get(), &kestrum::core::ClockTimer::timeout, this,
            &PressAndHoldListener::timerFired);
}

PressAndHoldListener::~PressAndHoldListener()
{
    m_timer->stop();
}

void PressAndHoldListener::press()
{
    if (m_timer->isActive())
        return;
    m_waitingForFirstRepeat = m_initialDelay.count() > 0;
    if (m_waitingForFirstRepeat)
        m_timer->start(m_initialDelay, true);
    else
        m_timer->start(m_interval, false);
    trigger();
}

void PressAndHoldListener::release()
{
    m_timer->stop();
}

bool PressAndHoldListener::isHolding() const
{
    return m_timer->isActive();
}

void PressAndHoldListener::timerFired()
{
    if (m_waitingForFirstRepeat) {
        // The delay is over: repeats start one interval later.
        m_waitingForFirstRepeat = false;
        m_timer->start(m_interval, false);
        return;
    }
    trigger();
}

void PressAndHoldListener::trigger()
{
    if (!m_onTrigger)
        return;
    try {
        m_onTrigger();
    } catch (...) {
        kestrum::telemetry::debugPrintAndCaptureException(std::current_exception());
    }
}

void PressAndHoldListener::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        press();
    event->accept();
}

void PressAndHoldListener::mouseReleaseEvent(QMouseEvent *event)
{
    release();
    event->accept();
}

void PressAndHoldListener::hideEvent(QHideEvent *event)
{
    release();
    QWidget::hideEvent(event);
}

} // namespace kestrum::ui_kit
