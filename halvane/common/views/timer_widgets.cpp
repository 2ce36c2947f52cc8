#include "halvane/common/views/timer_widgets.h"

#include "kestrum_core/time/clock.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QVBoxLayout>

namespace halvane {

RebuildingContentHost::RebuildingContentHost(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void RebuildingContentHost::setContent(QWidget *content)
{
    if (content == m_content)
        return;
    delete m_content.data();
    m_content = content;
    if (content)
        layout()->addWidget(content);
}

TimerWidget::TimerWidget(kestrum::core::Clock &clock, std::chrono::milliseconds period,
                         Builder builder, QWidget *parent)
    : RebuildingContentHost(parent), m_timer(clock.createTimer()), m_period(period),
      m_builder(std::move(builder))
{
    connect(m_timer.get(), &kestrum::core::ClockTimer::timeout, this, &TimerWidget::rebuild);
    m_timer->start(m_period, false);
    rebuild();
}

TimerWidget::~TimerWidget()
{
    m_timer->stop();
}

void TimerWidget::setPeriod(std::chrono::milliseconds period)
{
    if (period == m_period)
        return;
    m_period = period;
    m_timer->stop();
    m_timer->start(m_period, false);
}

void TimerWidget::rebuild()
{
    ++m_buildCount;
    if (!m_builder)
        return;
    try {
        setContent(m_builder(*this));
    } catch (...) {
        kestrum::telemetry::debugPrintAndCaptureException(std::current_exception());
    }
}

DelayedContentDisplayingWidget::DelayedContentDisplayingWidget(kestrum::core::Clock &clock,
                                                               std::chrono::milliseconds delay,
                                                               Builder builder, QWidget *parent)
    : RebuildingContentHost(parent), m_timer(clock.createTimer()), m_builder(std::move(builder))
{
    connect(m_timer.get(), &kestrum::core::ClockTimer::timeout, this,
            &DelayedContentDisplayingWidget::rebuild);
    m_timer->start(delay, true);
    rebuild();
}

DelayedContentDisplayingWidget::~DelayedContentDisplayingWidget()
{
    m_timer->stop();
}

void DelayedContentDisplayingWidget::setBuilder(Builder builder)
{
    m_builder = std::move(builder);
    rebuild();
}

bool DelayedContentDisplayingWidget::isDelayActive() const
{
    return m_timer->isActive();
}

void DelayedContentDisplayingWidget::rebuild()
{
    if (!m_builder)
        return;
    try {
        setContent(m_builder(*this, isDelayActive()));
    } catch (...) {
        kestrum::telemetry::debugPrintAndCaptureException(std::current_exception());
    }
}

} // namespace halvane
