#include "kestrum_core/time/clock.h"

#include <QCoroSignal>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace kestrum::core {
namespace {

class SystemTimer final : public ClockTimer
{
public:
    explicit SystemTimer(QObject *parent)
        : ClockTimer(parent)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &ClockTimer::timeout);
    }

    void start(std::chrono::milliseconds interval, bool singleShot) override
    {
        m_timer.setSingleShot(singleShot);
        m_timer.start(interval);
    }
    void stop() override { m_timer.stop(); }
    [[nodiscard]] bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class SystemClock final : public Clock
{
public:
    SystemClock() { m_elapsed.start(); }

    [[nodiscard]] QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
    [[nodiscard]] qint64 monotonicMs() const override { return m_elapsed.elapsed(); }
    [[nodiscard]] std::unique_ptr<ClockTimer> createTimer(QObject *parent) override
    {
        return std::make_unique<SystemTimer>(parent);
    }

private:
    QElapsedTimer m_elapsed;
};

} // namespace

Clock &Clock::system()
{
    static SystemClock clock;
    return clock;
}

QCoro::Task<void> sleepFor(Clock &clock, std::chrono::milliseconds interval)
{
    std::unique_ptr<ClockTimer> timer = clock.createTimer();
    timer->start(interval, true);
    co_await qCoro(timer.get(), &ClockTimer::timeout);
}

class ManualClock::Timer final : public ClockTimer
{
public:
    Timer(ManualClock *clock, QObject *parent)
        : ClockTimer(parent)
        , m_clock(clock)
    {
        m_clock->m_timers.push_back(this);
    }
    ~Timer() override
    {
        if (m_clock)
            std::erase(m_clock->m_timers, this);
    }

    void start(std::chrono::milliseconds interval, bool singleShot) override
    {
        m_interval = std::max<qint64>(0, interval.count());
        m_singleShot = singleShot;
        m_dueMs = m_clock ? m_clock->m_elapsedMs + m_interval : 0;
        m_active = true;
    }
    void stop() override { m_active = false; }
    [[nodiscard]] bool isActive() const override { return m_active; }

    ManualClock *m_clock;
    qint64 m_interval = 0;
    qint64 m_dueMs = 0;
    bool m_singleShot = true;
    bool m_active = false;
};

ManualClock::ManualClock(QDateTime start)
    : m_start(std::move(start))
{
}

ManualClock::~ManualClock()
{
    for (Timer *timer : m_timers)
        timer->m_clock = nullptr;
}

QDateTime ManualClock::now() const
{
    return m_start.addMSecs(m_elapsedMs + m_wallOffsetMs).toUTC();
}

std::unique_ptr<ClockTimer> ManualClock::createTimer(QObject *parent)
{
    return std::make_unique<Timer>(this, parent);
}

void ManualClock::setWallClock(QDateTime now)
{
    m_wallOffsetMs = m_start.msecsTo(now) - m_elapsedMs;
}

int ManualClock::activeTimerCount() const
{
    return static_cast<int>(std::count_if(m_timers.begin(), m_timers.end(), [](Timer *t) { return t->m_active; }));
}

void ManualClock::advance(std::chrono::milliseconds by)
{
    const qint64 target = m_elapsedMs + std::max<qint64>(0, by.count());
    for (;;) {
        Timer *next = nullptr;
        for (Timer *timer : m_timers) {
            if (timer->m_active && timer->m_dueMs <= target && (!next || timer->m_dueMs < next->m_dueMs))
                next = timer;
        }
        if (!next)
            break;
        m_elapsedMs = std::max(m_elapsedMs, next->m_dueMs);
        if (next->m_singleShot)
            next->m_active = false;
        else
            next->m_dueMs = m_elapsedMs + std::max<qint64>(1, next->m_interval);
        // The handler may delete the timer or create others: nothing of `next` is used after.
        Q_EMIT next->timeout();
    }
    m_elapsedMs = target;
}

} // namespace kestrum::core
