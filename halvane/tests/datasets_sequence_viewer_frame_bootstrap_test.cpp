// What the viewer decides as frames arrive and when loading ends: the first frame, hidden
// frames, the tracked object's frame, the usage event, the dialog and the storage notice.

#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_state.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_frame_bootstrap.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace halvane::sequences {
namespace {

using Action = SequenceLoadingFinishedAction;

LidarSequenceDataLoaderState bootstrapTestLoaderState(int success, int failed, int pending,
                                                      int networkErrors = 0)
{
    LidarSequenceDataLoaderState state;
    int index = 0;
    const auto add = [&state, &index](int count, FrameLoadStatus status) {
        for (int i = 0; i < count; ++i, ++index)
            state.frameLoadStatuses.set({QStringLiteral("f%1").arg(index), index}, status);
    };
    add(success, FrameLoadStatus::success);
    add(failed, FrameLoadStatus::error);
    add(pending, FrameLoadStatus::pending);
    state.networkErrorCount = networkErrors;
    return state;
}

TEST(SequenceViewerFrameBootstrap, LoadingEndDecidesBetweenDialogNoticeAndNothing)
{
    struct Case
    {
        const char *name;
        int success, failed, pending, networkErrors;
        Action action;
    };
    const Case cases[] = {
        {"still loading", 50, 3, 47, 0, Action::stillLoading},
        {"3 of 100 failed", 97, 3, 0, 0, Action::failedFramesDialog},
        {"all refused without answer", 0, 100, 0, 100, Action::corsNotice},
        {"all failed, no network error", 0, 100, 0, 0, Action::nothing},
        {"all loaded", 100, 0, 0, 0, Action::nothing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SequenceViewerFrameBootstrap bootstrap;
        const auto result = bootstrap.onLoaderState(
            bootstrapTestLoaderState(c.success, c.failed, c.pending, c.networkErrors));
        EXPECT_EQ(result.action, c.action);
        EXPECT_EQ(result.sendPerformanceEvent, c.action != Action::stillLoading);
        EXPECT_EQ(result.failed, c.failed);
    }
}

TEST(SequenceViewerFrameBootstrap, EventAndDialogHappenOncePerViewer)
{
    SequenceViewerFrameBootstrap bootstrap;
    const auto first = bootstrap.onLoaderState(bootstrapTestLoaderState(97, 3, 0));
    EXPECT_TRUE(first.sendPerformanceEvent);
    EXPECT_EQ(first.action, Action::failedFramesDialog);

    EXPECT_EQ(bootstrap.onLoaderState(bootstrapTestLoaderState(97, 0, 3)).action,
              Action::stillLoading)
        << "a retry runs";
    const auto afterRetry = bootstrap.onLoaderState(bootstrapTestLoaderState(98, 2, 0));
    EXPECT_FALSE(afterRetry.sendPerformanceEvent);
    EXPECT_EQ(afterRetry.action, Action::nothing) << "the dialog does not reopen";

    EXPECT_TRUE(bootstrap.takeCameraPlacement());
    EXPECT_FALSE(bootstrap.takeCameraPlacement());
}

TEST(SequenceViewerFrameBootstrap, DialogAndNoticeTexts)
{
    EXPECT_EQ(FailedFramesDialogTexts::failedTitle(3, 100), "3 of 100 frames failed to load");
    EXPECT_EQ(FailedFramesDialogTexts::failedFrames({41, 7, 8}), "Failed frames: 7-8,41");
    EXPECT_EQ(FailedFramesDialogTexts::retrying(3), "Retrying 3 frames...");
    EXPECT_EQ(FailedFramesDialogTexts::retrying(1), "Retrying 1 frame...");
    EXPECT_EQ(FailedFramesDialogTexts::networkErrors(0), QString());
    EXPECT_EQ(FailedFramesDialogTexts::networkErrors(1), "1 network error (possible CORS issue)");
    EXPECT_EQ(FailedFramesDialogTexts::networkErrors(2), "2 network errors (possible CORS issue)");
    EXPECT_TRUE(FailedFramesDialogTexts::corsNotice(100, "https://app.example")
                    .startsWith("All 100 frames failed to load due to a Cross-Origin (CORS)"));
}

TEST(SequenceViewerFrameBootstrap, PerformanceSummaryCarriesErrorCountEvenWhenZero)
{
    kestrum::api::Json timing = kestrum::api::Json::object();
    timing["frame_count"] = 100;
    const auto summary =
        sequenceLoadPerformanceSummary(kestrum::api::JsonObject(std::move(timing)), 0);
    ASSERT_TRUE(summary.json().contains("error_count"));
    EXPECT_EQ(summary.json()["error_count"], 0);
    EXPECT_EQ(summary.json()["frame_count"], 100);
}

TEST(SequenceViewerFrameBootstrap, TrackedObjectHiddenFramesAndFirstFrameCamera)
{
    const QUuid tracked = QUuid::createUuid();
    std::map<int, std::set<QUuid>> objects;
    for (int index = 0; index < 20; ++index)
        objects[index] = {};
    objects[12] = {tracked};
    objects[15] = {tracked};
    EXPECT_EQ(sequenceViewerFrameForTrackedObject(objects, tracked, 0), 12);
    EXPECT_EQ(sequenceViewerFrameForTrackedObject(objects, tracked, 15), 15);
    EXPECT_EQ(sequenceViewerFrameForTrackedObject(objects, QUuid::createUuid(), 4), 4);

    EXPECT_EQ(sequenceViewerFramesToHide({3, 5, 9}, {0, 1, 2, 3, 4, 5}, 5), std::vector<int>{3});

    const auto positionOnly = sequenceViewerFirstFrameCamera(true, false);
    EXPECT_TRUE(positionOnly.rotationFromFrame);
    EXPECT_FALSE(positionOnly.positionFromFrame);
    const auto both = sequenceViewerFirstFrameCamera(true, true);
    EXPECT_FALSE(both.rotationFromFrame || both.positionFromFrame);
    const auto none = sequenceViewerFirstFrameCamera(false, false);
    EXPECT_TRUE(none.rotationFromFrame && none.positionFromFrame);
}

} // namespace
} // namespace halvane::sequences
