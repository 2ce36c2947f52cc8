#include "kestrum_core/time/clock.h"
#include "kestrum_core/time/debounced_action.h"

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
    const std::vector<std::pair<QString, qint64>> expected{{QStringLiteral("periodic"), 40},
                                                           {QStringLiteral("once"), 50},
                                                           {QStringLiteral("periodic"), 80}};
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
    QObject::connect(timer.get(), &kestrum::core::ClockTimer::timeout, timer.get(),
                     [&] { ++fired; });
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

TEST(DebouncedAction, RunsOnceAfterAQuietPeriodAndFlushesOnlyWhatIsPending)
{
    ManualClock clock;
    int runs = 0;
    kestrum::core::DebouncedAction save(clock, 500ms, [&] { ++runs; });

    save.schedule();
    clock.advance(300ms);
    save.schedule();
    clock.advance(300ms);
    EXPECT_EQ(runs, 0) << "each request restarts the wait";
    clock.advance(200ms);
    EXPECT_EQ(runs, 1);

    save.flush();
    EXPECT_EQ(runs, 1) << "nothing pending, nothing to flush";
    save.schedule();
    save.flush();
    EXPECT_EQ(runs, 2);
    clock.advance(1s);
    EXPECT_EQ(runs, 2) << "a flushed request does not run again";

    save.schedule();
    save.cancel();
    clock.advance(1s);
    EXPECT_EQ(runs, 2);
}
