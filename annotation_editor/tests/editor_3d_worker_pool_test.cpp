// The background worker pools: sizes, order, stopping, start-up failures and result delivery.

#include "annotation_editor/editor_3d/workers/worker_pool.h"
#include "annotation_editor/editor_3d/workers/worker_pool_lifecycle.h"

#include "testing/test_helpers.h"

#include <QObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <numeric>

using annotation_editor::WorkerPool;
using annotation_editor::WorkerPoolError;
using annotation_editor::WorkerPoolSettings;
using testing_support::waitUntil;

namespace {

// A latch the test opens while workers wait on it.
struct WorkerPoolTestGate
{
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int waiting = 0;

    void wait()
    {
        std::unique_lock lock(mutex);
        ++waiting;
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
    }
    void release()
    {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    bool waitForWaiting(int count)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), [&] { return waiting >= count; });
    }
};

// Records the operations it ran, in order; operation 2 waits for the gate.
struct WorkerPoolRecordingService
{
    std::shared_ptr<std::vector<int>> log;
    std::shared_ptr<std::mutex> logMutex;
};

struct WorkerPoolRecordingFixture
{
    std::shared_ptr<std::vector<int>> log = std::make_shared<std::vector<int>>();
    std::shared_ptr<std::mutex> logMutex = std::make_shared<std::mutex>();
    std::shared_ptr<WorkerPoolTestGate> gate = std::make_shared<WorkerPoolTestGate>();
    std::shared_ptr<std::atomic<int>> servicesMade = std::make_shared<std::atomic<int>>(0);
    // When set, every worker waits for it before making its service.
    std::shared_ptr<WorkerPoolTestGate> startGate;

    std::shared_ptr<WorkerPool<WorkerPoolRecordingService>>
    makePool(WorkerPoolSettings settings = {})
    {
        auto entry = [this] {
            if (startGate)
                startGate->wait();
            ++*servicesMade;
            return std::make_unique<WorkerPoolRecordingService>(
                WorkerPoolRecordingService{log, logMutex});
        };
        auto gateForWork = gate;
        WorkerPool<WorkerPoolRecordingService>::Operations operations{
            {1,
             [](WorkerPoolRecordingService &service, const QVariantList &arguments) {
                 std::lock_guard lock(*service.logMutex);
                 service.log->push_back(arguments.value(0).toInt());
                 return arguments.value(0);
             }},
            {2,
             [gateForWork](WorkerPoolRecordingService &, const QVariantList &arguments) {
                 gateForWork->wait();
                 return arguments.value(0);
             }},
            {3, [](WorkerPoolRecordingService &, const QVariantList &) -> QVariant {
                 throw std::runtime_error("broken frame");
             }}};
        return WorkerPool<WorkerPoolRecordingService>::create(entry, operations, settings);
    }
};

template <typename T> std::string workerPoolFailureText(QFuture<T> future)
{
    try {
        future.waitForFinished();
        if constexpr (!std::is_void_v<T>)
            (void)future.result();
    } catch (const std::exception &error) {
        return error.what();
    }
    return {};
}

} // namespace

TEST(WorkerPool, StartsOneWorkerAndGrowsWithTheQueueUpToFour)
{
    WorkerPoolRecordingFixture fixture;
    fixture.startGate = std::make_shared<WorkerPoolTestGate>();
    auto pool = fixture.makePool();
    QFuture<void> started = pool->start();
    EXPECT_EQ(pool->workerCount(), 1);

    // Six requests queue while the first worker is still starting: the pool grows to four.
    std::vector<QFuture<QVariant>> blocked;
    for (int i = 0; i < 6; ++i)
        blocked.push_back(pool->run(2, {i}));
    EXPECT_EQ(pool->workerCount(), 4);
    fixture.startGate->release();
    ASSERT_TRUE(waitUntil([&] { return started.isFinished(); }));
    ASSERT_TRUE(fixture.gate->waitForWaiting(4));
    EXPECT_EQ(pool->workerCount(), 4);
    fixture.gate->release();
    ASSERT_TRUE(waitUntil([&] {
        return std::all_of(blocked.begin(), blocked.end(), [](auto &f) { return f.isFinished(); });
    }));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(blocked[static_cast<std::size_t>(i)].result().toInt(), i);
    // Workers stay after the queue drained.
    EXPECT_EQ(pool->workerCount(), 4);
    EXPECT_EQ(fixture.servicesMade->load(), 4);
}

TEST(WorkerPool, SettingsOutsideOneToFourAreClampedToAtLeastOneWorker)
{
    WorkerPoolRecordingFixture fixture;
    auto pool = fixture.makePool({.minWorkers = 0, .maxWorkers = 0});
    QFuture<QVariant> answer = pool->run(1, {7});
    ASSERT_TRUE(waitUntil([&] { return answer.isFinished(); }));
    EXPECT_EQ(answer.result().toInt(), 7);
    EXPECT_EQ(pool->workerCount(), 1);
}

TEST(WorkerPool, OneWorkerTakesRequestsFirstInFirstOut)
{
    WorkerPoolRecordingFixture fixture;
    auto pool = fixture.makePool({.minWorkers = 1, .maxWorkers = 1});
    std::vector<QFuture<QVariant>> answers;
    for (int i = 0; i < 20; ++i)
        answers.push_back(pool->run(1, {i}));
    ASSERT_TRUE(waitUntil([&] { return answers.back().isFinished(); }));
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    std::lock_guard lock(*fixture.logMutex);
    EXPECT_EQ(*fixture.log, expected);
}

TEST(WorkerPool, RequestsMayCompleteOutOfOrder)
{
    WorkerPoolRecordingFixture fixture;
    auto pool = fixture.makePool({.minWorkers = 2, .maxWorkers = 4});
    std::vector<int> completions;
    QObject context;
    QFuture<QVariant> slow = pool->run(2, {1});
    ASSERT_TRUE(fixture.gate->waitForWaiting(1));
    QFuture<QVariant> fast = pool->run(1, {2});
    fast.then(&context, [&](const QVariant &value) { completions.push_back(value.toInt()); });
    ASSERT_TRUE(waitUntil([&] { return fast.isFinished(); }));
    EXPECT_FALSE(slow.isFinished());
    fixture.gate->release();
    ASSERT_TRUE(waitUntil([&] { return slow.isFinished(); }));
    completions.push_back(slow.result().toInt());
    EXPECT_EQ(completions, (std::vector<int>{2, 1}));
}

TEST(WorkerPool, FailuresReachOnlyTheirRequest)
{
    WorkerPoolRecordingFixture fixture;
    auto pool = fixture.makePool();
    QFuture<QVariant> failing = pool->run(3, {});
    QFuture<QVariant> unknown = pool->run(99, {});
    QFuture<QVariant> fine = pool->run(1, {5});
    ASSERT_TRUE(waitUntil(
        [&] { return fine.isFinished() && failing.isFinished() && unknown.isFinished(); }));
    EXPECT_EQ(workerPoolFailureText(failing), "broken frame");
    EXPECT_EQ(workerPoolFailureText(unknown), "Unknown worker operation 99");
    EXPECT_EQ(fine.result().toInt(), 5);
}

TEST(WorkerPool, AStoppedPoolRefusesAndFailsWhatWasQueued)
{
    WorkerPoolRecordingFixture fixture;
    auto pool = fixture.makePool({.minWorkers = 1, .maxWorkers = 1});
    QFuture<QVariant> running = pool->run(2, {1});
    ASSERT_TRUE(fixture.gate->waitForWaiting(1));
    QFuture<QVariant> queued = pool->run(1, {2});
    pool->stop();
    EXPECT_TRUE(pool->isStopped());
    QFuture<QVariant> refused = pool->run(1, {3});
    EXPECT_EQ(workerPoolFailureText(refused), "The worker pool is stopped and takes no requests");
    EXPECT_EQ(workerPoolFailureText(queued), "The worker pool was stopped before the request ran");
    EXPECT_EQ(workerPoolFailureText(pool->start()),
              "The worker pool was stopped before it started");
    // The running request still delivers.
    fixture.gate->release();
    ASSERT_TRUE(waitUntil([&] { return running.isFinished(); }));
    EXPECT_EQ(running.result().toInt(), 1);
}

TEST(WorkerPool, AStartErrorFailsTheStartFuture)
{
    auto pool = WorkerPool<WorkerPoolRecordingService>::create(
        []() -> std::unique_ptr<WorkerPoolRecordingService> {
            throw std::runtime_error("no worker today");
        },
        {});
    QFuture<void> started = pool->start();
    ASSERT_TRUE(waitUntil([&] { return started.isFinished(); }));
    EXPECT_EQ(workerPoolFailureText(started), "no worker today");
    EXPECT_EQ(pool->workerCount(), 0);
}

TEST(WorkerPool, StoppingAfterStartWaitsForTheStartUp)
{
    auto gate = std::make_shared<WorkerPoolTestGate>();
    auto pool = WorkerPool<WorkerPoolRecordingService>::create(
        [gate] {
            gate->wait();
            return std::make_unique<WorkerPoolRecordingService>();
        },
        {{1, [](WorkerPoolRecordingService &, const QVariantList &a) { return a.value(0); }}});
    QFuture<void> started = pool->start();
    ASSERT_TRUE(gate->waitForWaiting(1));
    QFuture<QVariant> queued = pool->run(1, {1});
    auto stopping = annotation_editor::stopWorkerPoolAfterStart(pool, started);
    testing_support::processEvents();
    EXPECT_FALSE(pool->isStopped());
    gate->release();
    ASSERT_TRUE(waitUntil([&] { return pool->isStopped(); }));
    EXPECT_TRUE(started.isFinished());
    // Whether the worker took the request before the stop or the stop dropped it, it is
    // answered.
    ASSERT_TRUE(waitUntil([&] { return queued.isFinished(); }));
}

TEST(WorkerPool, AResultIsDroppedWhenItsReceiverIsGone)
{
    WorkerPoolRecordingFixture fixture;
    auto pool = fixture.makePool();
    auto receiver = std::make_unique<QObject>();
    QFuture<QVariant> answer = pool->run(2, {1}, receiver.get());
    ASSERT_TRUE(fixture.gate->waitForWaiting(1));
    receiver.reset();
    fixture.gate->release();
    ASSERT_TRUE(waitUntil([&] { return answer.isFinished(); }));
    EXPECT_EQ(workerPoolFailureText(answer), "The receiver of the worker result is gone");
}
