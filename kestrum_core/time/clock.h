#pragma once

#include <QDateTime>
#include <QObject>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <vector>

namespace kestrum::core {

// A timer made by a Clock: fires timeout() after its interval, once or repeatedly.
class ClockTimer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void start(std::chrono::milliseconds interval, bool singleShot) = 0;
    virtual void stop() = 0;
    [[nodiscard]] virtual bool isActive() const = 0;

Q_SIGNALS:
    void timeout();
};

// The source of time and timers. Services take a Clock so that tests can advance time
// without sleeping (ManualClock); the app passes Clock::system().
class Clock
{
public:
    virtual ~Clock() = default;

    // Wall-clock time, UTC.
    [[nodiscard]] virtual QDateTime now() const = 0;
    // Milliseconds on a steady clock; only differences mean anything.
    [[nodiscard]] virtual qint64 monotonicMs() const = 0;
    [[nodiscard]] virtual std::unique_ptr<ClockTimer> createTimer(QObject *parent = nullptr) = 0;

    static Clock &system();
};

// Completes after the interval on the given clock.
QCoro::Task<void> sleepFor(Clock &clock, std::chrono::milliseconds interval);

// A clock that only moves when told to. advance() fires every due timer in time order,
// setting now() to each timer's due time as it fires.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(QDateTime start = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC));
    ~ManualClock() override;

    [[nodiscard]] QDateTime now() const override;
    [[nodiscard]] qint64 monotonicMs() const override { return m_elapsedMs; }
    [[nodiscard]] std::unique_ptr<ClockTimer> createTimer(QObject *parent = nullptr) override;

    void advance(std::chrono::milliseconds by);
    // Moves the wall clock only (as when the system clock is changed); timers stay.
    void setWallClock(QDateTime now);
    [[nodiscard]] int activeTimerCount() const;

    class Timer;

private:
    friend class Timer;
    QDateTime m_start;
    qint64 m_wallOffsetMs = 0;
    qint64 m_elapsedMs = 0;
    std::vector<Timer *> m_timers;
};

} // namespace kestrum::core
