#include "kestrum_core/async/shared_operation.h"

#include "kestrum_core/time/clock.h"
#include "testing/task_runner.h"
#include "testing/test_helpers.h"

#include <gtest/gtest.h>

#include <stdexcept>

using kestrum::core::ManualClock;
using kestrum::core::SharedOperation;
using namespace std::chrono_literals;

namespace {

QCoro::Task<int> slowValue(ManualClock &clock, int &starts, int value)
{
    ++starts;
    co_await kestrum::core::sleepFor(clock, 100ms);
    co_return value;
}

QCoro::Task<int> slowFailure(ManualClock &clock, int &starts)
{
    ++starts;
    co_await kestrum::core::sleepFor(clock, 100ms);
    throw std::runtime_error("sync failed");
}

void settle(ManualClock &clock)
{
    testing_support::processEvents();
    clock.advance(100ms);
    testing_support::processEvents();
}

} // namespace

TEST(SharedOperation, OverlappingCallersShareOneRunAndItsResult)
{
    ManualClock clock;
    SharedOperation<int> operation;
    int starts = 0;
    std::vector<int> results;
    auto caller = [&]() -> QCoro::Task<void> {
        results.push_back(co_await operation.run([&] { return slowValue(clock, starts, 7); }));
    };
    auto first = caller();
    auto second = caller();
    EXPECT_TRUE(operation.isRunning());
    settle(clock);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(results, (std::vector<int>{7, 7}));
    EXPECT_FALSE(operation.isRunning());

    // Once finished, the next call starts a new run.
    auto third = caller();
    settle(clock);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(results.size(), 3u);
}

TEST(SharedOperation, EveryCallerReceivesTheSameException)
{
    ManualClock clock;
    SharedOperation<int> operation;
    int starts = 0;
    int failures = 0;
    auto caller = [&]() -> QCoro::Task<void> {
        try {
            co_await operation.run([&] { return slowFailure(clock, starts); });
        } catch (const std::runtime_error &error) {
            if (QString::fromUtf8(error.what()) == QStringLiteral("sync failed"))
                ++failures;
        }
    };
    auto first = caller();
    auto second = caller();
    settle(clock);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(failures, 2);
    EXPECT_FALSE(operation.isRunning());
}

TEST(SharedOperation, AnOperationThatFinishesWithoutSuspendingStillAnswers)
{
    SharedOperation<int> operation;
    auto immediate = []() -> QCoro::Task<int> { co_return 5; };
    auto task = operation.run(immediate);
    EXPECT_EQ(testing_support::runTask(std::move(task)), 5);
    EXPECT_FALSE(operation.isRunning());
}
