#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_state.h"
#include "halvane/datasets/sequences/view/widgets/sequence_loading_estimate.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_loading_indicator.h"
#include "halvane/i18n/s.h"

#include <gtest/gtest.h>

using halvane::S;
using halvane::sequences::FrameLoadStatus;
using halvane::sequences::LidarSequenceDataLoaderState;
using halvane::sequences::SequenceLoadingCounts;
using halvane::sequences::sequenceLoadingRemainingText;
using halvane::sequences::sequenceLoadingSecondsLeftText;
using halvane::sequences::SequenceViewerLoadingIndicator;

namespace {

// A loader state with that many loaded, failed and pending frames.
LidarSequenceDataLoaderState loadingIndicatorState(int loaded, int failed, int pending,
                                                   double progress, int networkErrors = 0)
{
    LidarSequenceDataLoaderState state;
    int index = 0;
    const auto add = [&](int count, FrameLoadStatus status) {
        for (int i = 0; i < count; ++i, ++index)
            state.frameLoadStatuses.set({QStringLiteral("f%1").arg(index), index}, status);
    };
    add(loaded, FrameLoadStatus::success);
    add(failed, FrameLoadStatus::error);
    add(pending, FrameLoadStatus::pending);
    state.progress = progress;
    state.networkErrorCount = networkErrors;
    return state;
}

} // namespace

TEST(SequenceViewerLoadingIndicator, StatusAndCounterByPhase)
{
    struct Case
    {
        const char *name;
        LidarSequenceDataLoaderState state;
        QString status;
        QString counter;
    };
    const Case cases[] = {
        {"nothing known yet", loadingIndicatorState(0, 0, 0, 0.0), "Preparing to load frames...",
         ""},
        {"known, none loaded", loadingIndicatorState(0, 0, 8, 0.0), "Starting download...",
         "0 of 8 frames"},
        {"downloading", loadingIndicatorState(3, 0, 5, 0.375), "Downloading frames... 38%",
         "3 of 8 frames"},
        {"processing", loadingIndicatorState(7, 0, 1, 0.85), "Processing point cloud data...",
         "7 of 8 frames"},
        {"complete", loadingIndicatorState(8, 0, 0, 1.0), "Loading complete", "8 of 8 frames"},
        {"complete with failures", loadingIndicatorState(6, 2, 0, 1.0), "Loaded with 2 errors",
         "6 of 8 frames (2 failed)"},
        // A retry has not loaded anything yet while no frame is pending any more.
        {"nothing pending before the end", loadingIndicatorState(6, 2, 0, 0.5),
         "Loaded with 2 errors", "6 of 8 frames (2 failed)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SequenceViewerLoadingIndicator indicator(c.state);
        EXPECT_EQ(indicator.statusMessage(), c.status);
        EXPECT_EQ(indicator.frameCounter(), c.counter);
        EXPECT_EQ(indicator.remainingTime(), QString());
    }
}

TEST(SequenceViewerLoadingIndicator, RemainingTimeWording)
{
    const S texts;
    struct Case
    {
        double secondsLeft;
        const char *text;
    };
    const Case cases[] = {
        {4.9, "Almost there..."},
        {5.0, "About 5 seconds remaining"},
        {59.5, "About 60 seconds remaining"},
        {60.0, "About 1 minute remaining"},
        {61.0, "About 2 minutes remaining"},
        {600.0, "About 10 minutes remaining"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.secondsLeft);
        EXPECT_EQ(sequenceLoadingSecondsLeftText(texts, c.secondsLeft), QString(c.text));
    }
    // Beyond ten minutes no estimate is given.
    SequenceLoadingCounts counts{
        .total = 602, .loaded = 1, .failed = 0, .pending = 601, .progress = 0.01};
    EXPECT_EQ(sequenceLoadingRemainingText(texts, counts, 1.0), QString());
    counts.total = 601; // 600 frames left at one a second
    EXPECT_EQ(sequenceLoadingRemainingText(texts, counts, 1.0),
              QStringLiteral("About 10 minutes remaining"));
    EXPECT_EQ(sequenceLoadingRemainingText(texts, counts, 0.0), QString());
    EXPECT_EQ(sequenceLoadingRemainingText(texts, counts, std::nullopt), QString());
}

TEST(SequenceViewerLoadingIndicator, EstimatesFromTheSecondGrowthOfTheLoadedCount)
{
    qint64 nowMs = 0;
    // The first state already holds loaded frames: it sets no sample.
    SequenceViewerLoadingIndicator indicator(loadingIndicatorState(2, 0, 98, 0.02), nullptr,
                                             [&nowMs] { return nowMs; });
    nowMs = 1000;
    indicator.setState(loadingIndicatorState(4, 0, 96, 0.04));
    EXPECT_EQ(indicator.remainingTime(), QString()); // first growth: the starting point
    nowMs = 3000;
    indicator.setState(loadingIndicatorState(8, 0, 92, 0.08)); // 2 frames a second, 92 left: 46 s
    EXPECT_EQ(indicator.remainingTime(), QStringLiteral("About 46 seconds remaining"));
    nowMs = 3000;
    indicator.setState(loadingIndicatorState(9, 0, 91, 0.09)); // no time passed: no sample
    EXPECT_EQ(indicator.remainingTime(), QStringLiteral("About 46 seconds remaining"));
    // Only the last five samples count: five at 4 frames a second replace the first one.
    for (int i = 1; i <= 5; ++i) {
        nowMs += 1000;
        indicator.setState(loadingIndicatorState(9 + 4 * i, 0, 91 - 4 * i, 0.1));
    }
    EXPECT_EQ(indicator.remainingTime(), QStringLiteral("About 18 seconds remaining")); // 71/4
    indicator.setState(loadingIndicatorState(100, 0, 0, 1.0, 2));
    EXPECT_EQ(indicator.remainingTime(), QString());
    EXPECT_EQ(indicator.networkErrorCount(), 2);
    EXPECT_EQ(indicator.progress(), 1.0);
}
