// Work-time tracking on a manual clock: ticking, auto-pause, submitted time, and the stored
// timing batch that a restarted page resumes.

#include "halvane/datasets/sequences/cubit/time_tracking_cubit.h"
#include "halvane/datasets/sequences/repository/time_tracking_repository.h"

#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/time/clock.h"
#include "testing/test_helpers.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using halvane::sequences::TimeTrackingCubit;
using halvane::sequences::TimeTrackingEntry;
using halvane::sequences::TimeTrackingRepositoryImpl;
using halvane::sequences::TimeTrackingRepositoryNoOp;
using kestrum::core::ClockTimer;
using kestrum::core::ManualClock;
using kestrum::core::PreferencesStore;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr milliseconds kTrackingMaximum = seconds(1800);

// A preference file in its own temporary folder.
struct TimeTrackingPreferences
{
    testing_support::TempTree folder;
    PreferencesStore store{folder.filePath(QStringLiteral("preferences.ini"))};
};

ClockTimer &trackingTicker(TimeTrackingCubit &tracker)
{
    auto *ticker = tracker.findChild<ClockTimer *>(QStringLiteral("timeTrackingTicker"));
    EXPECT_NE(ticker, nullptr);
    return *ticker;
}

TEST(TimeTracking, TicksAddTheTimePassedAlsoWhenATickArrivesLate)
{
    ManualClock clock;
    TimeTrackingRepositoryNoOp store;
    TimeTrackingCubit tracker(kTrackingMaximum, store, clock);
    tracker.startTimer();
    clock.advance(milliseconds(1500));
    EXPECT_EQ(tracker.state().elapsedTime, milliseconds(1500));

    // The UI thread was busy: the next tick comes 2.3 s after the previous one.
    ClockTimer &ticker = trackingTicker(tracker);
    ticker.stop();
    clock.advance(milliseconds(2300));
    Q_EMIT ticker.timeout();
    EXPECT_EQ(tracker.state().elapsedTime, milliseconds(3800));
}

TEST(TimeTracking, AChangedWallClockAddsNothing)
{
    ManualClock clock;
    TimeTrackingRepositoryNoOp store;
    TimeTrackingCubit tracker(kTrackingMaximum, store, clock);
    tracker.startTimer();
    clock.advance(milliseconds(1000));
    // The system clock jumps an hour back, then an hour ahead: only the 1 s that really
    // passed on the steady clock between the ticks counts.
    clock.setWallClock(clock.now().addSecs(-3600));
    clock.advance(milliseconds(500));
    clock.setWallClock(clock.now().addSecs(7200));
    clock.advance(milliseconds(500));
    EXPECT_EQ(tracker.state().elapsedTime, milliseconds(2000));
}

TEST(TimeTracking, IdlePausesActivityResumesAndPausedTimeIsNotCounted)
{
    ManualClock clock;
    TimeTrackingRepositoryNoOp store;
    TimeTrackingCubit tracker(kTrackingMaximum, store, clock);
    tracker.startTimer();
    const auto batch = tracker.state().batchUid;
    const auto startedAt = tracker.state().startedAt;

    // Activity within 20 s keeps the timer running.
    clock.advance(seconds(15));
    tracker.checkAndResetOrResumeTimer();
    clock.advance(seconds(15));
    EXPECT_TRUE(tracker.state().isRunning);

    clock.advance(seconds(5));
    EXPECT_FALSE(tracker.state().isRunning);
    EXPECT_TRUE(tracker.state().isAnnotating);
    EXPECT_EQ(tracker.state().elapsedTime, seconds(35));

    clock.advance(seconds(60));
    tracker.checkAndResetOrResumeTimer();
    EXPECT_TRUE(tracker.state().isRunning);
    clock.advance(seconds(2));
    EXPECT_EQ(tracker.state().elapsedTime, seconds(37));
    // A pause and resume stay in the same work period.
    EXPECT_EQ(tracker.state().batchUid, batch);
    EXPECT_EQ(tracker.state().startedAt, startedAt);
}

TEST(TimeTracking, ActivityOutsideAWorkPeriodStartsNothing)
{
    ManualClock clock;
    TimeTrackingRepositoryNoOp store;
    TimeTrackingCubit tracker(kTrackingMaximum, store, clock);
    tracker.checkAndResetOrResumeTimer();
    EXPECT_FALSE(tracker.state().isRunning);
    EXPECT_FALSE(tracker.state().batchUid);

    tracker.startTimer();
    clock.advance(seconds(1));
    tracker.stopTimer();
    tracker.checkAndResetOrResumeTimer();
    clock.advance(seconds(5));
    EXPECT_FALSE(tracker.state().isRunning);
    EXPECT_FALSE(tracker.state().isAnnotating);
    EXPECT_EQ(tracker.state().elapsedTime, seconds(1));
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST(TimeTracking, StartingTwiceKeepsOneTickerAndOneBatch)
{
    ManualClock clock;
    TimeTrackingRepositoryNoOp store;
    TimeTrackingCubit tracker(kTrackingMaximum, store, clock);
    tracker.startTimer();
    const auto batch = tracker.state().batchUid;
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->version(), QUuid::Time);
    EXPECT_EQ(tracker.state().startedAt, clock.now());
    tracker.startTimer();
    EXPECT_EQ(tracker.state().batchUid, batch);
    EXPECT_EQ(clock.activeTimerCount(), 2); // the ticker and the auto-pause timer
    clock.advance(milliseconds(1000));
    EXPECT_EQ(tracker.state().elapsedTime, milliseconds(1000));
}

TEST(TimeTracking, ReplacedElapsedTimeGoesOnGrowingWhileRunning)
{
    ManualClock clock;
    TimeTrackingRepositoryNoOp store;
    TimeTrackingCubit tracker(kTrackingMaximum, store, clock);
    tracker.startTimer();
    clock.advance(milliseconds(700));
    tracker.updateElapsedTime(seconds(120));
    EXPECT_EQ(tracker.state().elapsedTime, seconds(120));
    clock.advance(milliseconds(1000));
    EXPECT_EQ(tracker.state().elapsedTime, seconds(121));
    EXPECT_TRUE(tracker.state().isRunning);
}

TEST(TimeTracking, DurationToSubmitIsCappedLessSubmittedAndNeverNegative)
{
    struct Case
    {
        const char *name;
        milliseconds maximum;
        milliseconds submitted;
        milliseconds elapsed;
        milliseconds expected;
    };
    const Case cases[] = {
        {"capped by the maximum", seconds(30), seconds(10), seconds(40), seconds(20)},
        {"below what was submitted", seconds(30), seconds(10), seconds(5), seconds(0)},
        {"under the maximum", seconds(1800), seconds(0), milliseconds(2300), milliseconds(2300)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ManualClock clock;
        TimeTrackingRepositoryNoOp store;
        TimeTrackingCubit tracker(c.maximum, store, clock);
        tracker.updateElapsedTime(c.submitted);
        tracker.updateSubmittedDuration();
        tracker.updateElapsedTime(c.elapsed);
        EXPECT_EQ(tracker.getDurationToSubmit(), c.expected);
    }
}

TEST(TimeTracking, TheStoredBatchFollowsTheWorkPeriodAndIsResumedPaused)
{
    TimeTrackingPreferences preferences;
    TimeTrackingRepositoryImpl store(preferences.store);
    ManualClock clock;
    std::optional<QUuid> batch;
    {
        TimeTrackingCubit tracker(kTrackingMaximum, store, clock);
        tracker.startTimer();
        batch = tracker.state().batchUid;
        clock.advance(milliseconds(1500));
        tracker.close();
        EXPECT_EQ(clock.activeTimerCount(), 0);
    }
    ASSERT_TRUE(batch);
    EXPECT_EQ(preferences.store.getString(QStringLiteral("_prefKey_entryUuid")),
              batch->toString(QUuid::WithoutBraces));
    EXPECT_EQ(preferences.store.getInt(QStringLiteral("_prefKey_elapsedTime")), 1500);

    // A restarted page shows the stored time, paused, in the same batch.
    clock.advance(seconds(100));
    TimeTrackingCubit resumed(kTrackingMaximum, store, clock);
    EXPECT_EQ(resumed.state().elapsedTime, milliseconds(1500));
    EXPECT_EQ(resumed.state().batchUid, batch);
    EXPECT_EQ(resumed.state().startedAt,
              QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC));
    EXPECT_EQ(resumed.state().lastElapsedDurationUpdateTime, clock.now());
    EXPECT_FALSE(resumed.state().isRunning);
    EXPECT_FALSE(resumed.state().isAnnotating);

    // After a submit the entry is gone and the next start opens a new batch.
    resumed.startTimer();
    clock.advance(milliseconds(500));
    resumed.updateSubmittedDuration();
    EXPECT_FALSE(store.getActiveEntry());
    EXPECT_EQ(resumed.state().submittedDuration, milliseconds(2000));
    resumed.startTimer();
    ASSERT_TRUE(resumed.state().batchUid);
    EXPECT_NE(resumed.state().batchUid, batch);
    EXPECT_EQ(store.getActiveEntry()->batchUid, *resumed.state().batchUid);
    resumed.onTaskFinished();
    EXPECT_FALSE(store.getActiveEntry());
}

TEST(TimeTracking, NothingIsStoredWithoutABatch)
{
    TimeTrackingPreferences preferences;
    TimeTrackingRepositoryImpl store(preferences.store);
    ManualClock clock;
    TimeTrackingCubit tracker(kTrackingMaximum, store, clock);
    tracker.updateElapsedTime(seconds(120));
    tracker.updateSubmittedDuration();
    EXPECT_EQ(tracker.state().elapsedTime, seconds(120));
    EXPECT_TRUE(preferences.store.keys().isEmpty());

    // Another page's batch in the store is not overwritten by a holder of another batch.
    const QUuid other = QUuid::createUuid();
    store.saveTimerStartInfo(clock.now(), other);
    store.updateElapsedTime(QUuid::createUuid(), seconds(9));
    store.removeEntry(QUuid::createUuid());
    EXPECT_EQ(store.getActiveEntry(), (TimeTrackingEntry{other, clock.now(), milliseconds(0)}));
}

TEST(TimeTracking, AnIncompleteStoredEntryReadsAsNone)
{
    struct Case
    {
        const char *name;
        const char *missingKey;
        std::optional<QString> uid;
    };
    const Case cases[] = {
        {"no uid", "_prefKey_entryUuid", std::nullopt},
        {"no start", "_prefKey_startedAt", std::nullopt},
        {"no elapsed time", "_prefKey_elapsedTime", std::nullopt},
        {"a uid that is not one", nullptr, QStringLiteral("not-a-uuid")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TimeTrackingPreferences preferences;
        TimeTrackingRepositoryImpl store(preferences.store);
        store.saveTimerStartInfo(QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC),
                                 QUuid::createUuid());
        if (c.missingKey)
            preferences.store.remove(QString::fromLatin1(c.missingKey));
        if (c.uid)
            preferences.store.setString(QStringLiteral("_prefKey_entryUuid"), *c.uid);
        EXPECT_FALSE(store.getActiveEntry());
        ManualClock clock;
        TimeTrackingCubit tracker(kTrackingMaximum, store, clock);
        EXPECT_EQ(tracker.state().elapsedTime, milliseconds(0));
        EXPECT_FALSE(tracker.state().batchUid);
    }
}

} // namespace
