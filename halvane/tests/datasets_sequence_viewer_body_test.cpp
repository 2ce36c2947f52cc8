// The viewer body: loading indicator, then the window layout for good, the top progress line
// while frames are pending, the creation error and the submitting cover.

#include "halvane/common/views/small_shared_views.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_state.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_body.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_loading_indicator.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace halvane::sequences {
namespace {

LidarSequenceDataLoaderState bodyTestState(int loaded, int failed, int pending)
{
    LidarSequenceDataLoaderState state;
    std::vector<kestrum::common::LidarFrame> frames;
    int index = 0;
    const auto add = [&](int count, FrameLoadStatus status) {
        for (int i = 0; i < count; ++i, ++index) {
            const kestrum::common::LidarFrameKey key{QStringLiteral("f%1").arg(index), index};
            state.frameLoadStatuses.set(key, status);
            if (status == FrameLoadStatus::success)
                frames.push_back(kestrum::common::LidarFrame::withKey(key));
        }
    };
    add(loaded, FrameLoadStatus::success);
    add(failed, FrameLoadStatus::error);
    add(pending, FrameLoadStatus::pending);
    state.lidarSequenceData = kestrum::common::LidarSequence(std::move(frames));
    state.progress = index == 0 ? 0.0 : double(loaded + failed) / index;
    return state;
}

TEST(SequenceViewerBody, LoadingIndicatorGivesWayToTheLayoutOnce)
{
    int layoutsMade = 0;
    SequenceViewerBody body(bodyTestState(0, 0, 10), [&layoutsMade](QWidget *parent) {
        ++layoutsMade;
        return new QWidget(parent);
    });
    body.resize(800, 600);
    body.show();
    EXPECT_EQ(body.currentPage(), body.loadingIndicator());
    EXPECT_EQ(layoutsMade, 0);

    body.setLoaderState(bodyTestState(1, 0, 9));
    EXPECT_EQ(body.currentPage(), body.layoutView());
    EXPECT_TRUE(body.progressLine()->isVisible());
    EXPECT_EQ(body.progressLine()->height(), 2);

    body.setLoaderState(bodyTestState(9, 0, 1));
    body.setLoaderState(bodyTestState(9, 1, 0));
    EXPECT_EQ(layoutsMade, 1) << "later states never rebuild the layout";
    EXPECT_FALSE(body.progressLine()->isVisible()) << "a failed last frame ends the line too";
}

TEST(SequenceViewerBody, CreationErrorAndSubmittingCover)
{
    SequenceViewerBody body(bodyTestState(0, 0, 2),
                            [](QWidget *parent) { return new QWidget(parent); });
    body.resize(400, 300);
    body.show();

    body.setSubmitting(true);
    EXPECT_TRUE(body.submittingCover()->isVisible());
    EXPECT_EQ(body.submittingCover()->geometry(), body.rect());
    body.setSubmitting(false);
    EXPECT_FALSE(body.submittingCover()->isVisible());

    body.showCreationError("Something went wrong", false);
    auto *error = qobject_cast<ErrorTextView *>(body.currentPage());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->textLabel()->text(), "Something went wrong");
    body.setLoaderState(bodyTestState(2, 0, 0));
    EXPECT_EQ(body.currentPage(), error);
}

} // namespace
} // namespace halvane::sequences
