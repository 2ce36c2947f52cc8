#include "kestrum_core/time/clock.h"

#include "testing/test_helpers.h"

#include <gtest/gtest.h>

using kestrum::core::ManualClock;
using namespace std::chrono_literals;

TEST(ManualClock, FiresDueTimersInTimeOrderAndRepeatsPeriodicOnes)
{
    ManualClock clock;
    const QDateTime start = clock.now();
    std::vector<std::pair<QString, qint64>> fired;
    auto periodic = clock.createTimer();
    auto once = clock.createTimer();
    QObject::connect(periodic.get(), &kestrum::core::ClockTimer::timeout, periodic.get(),
                     [&] { fired.emplace_back(QStringLiteral("periodic"), clock.monotonicMs()); });
    QObject::connect(once.get(), &kestrum::core::ClockTimer::timeout, once.get(),
                     [&] { fired.emplace_back(QStringLiteral("once"), clock.monotonicMs()); });
    periodic->start(40ms, false);
    once->start(50ms, true);

    clock.advance(100ms);
    const std::vector<std::pair<QString, qint64>> expected{
        {QStringLiteral("periodic"), 40}, {QStringLiteral("once"), 50}, {QStringLiteral("periodic"), 80}};
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(clock.monotonicMs(), 100);
    EXPECT_EQ(start.msecsTo(clock.now()), 100);
    EXPECT_FALSE(once->isActive());
    EXPECT_TRUE(periodic->isActive());
    EXPECT_EQ(clock.activeTimerCount(), 1);
}

TEST(ManualClock, WallClockCanJumpWithoutFiringTimers)
{
    ManualClock clock;
    auto timer = clock.createTimer();
    int fired = 0;
    QObject::connect(timer.get(), &kestrum::core::ClockTimer::timeout, timer.get(), [&] { ++fired; });
    timer->start(1000ms, true);
    clock.setWallClock(clock.now().addSecs(-3600));
    EXPECT_EQ(fired, 0);
    clock.advance(1000ms);
    EXPECT_EQ(fired, 1);
}

TEST(ManualClock, SleepForCompletesOnlyWhenTimeAdvances)
{
    ManualClock clock;
    bool done = false;
    // The lambda must outlive the coroutine: its captures live in the closure, not the frame.
    auto sleeper = [&]() -> QCoro::Task<void> {
        co_await kestrum::core::sleepFor(clock, 500ms);
        done = true;
    };
    auto task = sleeper();
    clock.advance(499ms);
    testing_support::processEvents();
    EXPECT_FALSE(done);
    clock.advance(1ms);
    testing_support::processEvents();
    EXPECT_TRUE(done);
}
