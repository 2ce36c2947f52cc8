#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_state.h"
#include "halvane/datasets/sequences/view/listeners/sequence_primary_listener_rules.h"
#include "halvane/i18n/s.h"

#include <kestrum_common/segmentation/labels_loader_state.h>

#include <gtest/gtest.h>

namespace {

using halvane::DatasetSequenceDetailPageMode;
using halvane::sequences::SequenceSidePanelTab;
using kestrum::common::LidarFrameKey;

LidarFrameKey primaryFrameKey(int index)
{
    return {QStringLiteral("p%1").arg(index), index};
}

kestrum::common::LabelsLoaderState failedFrames(std::vector<int> indices)
{
    kestrum::common::LabelsLoaderState state;
    for (int index : indices)
        state.errorsByFrameKey[primaryFrameKey(index)] = {
            QUrl(QStringLiteral("https://h/%1").arg(index))};
    return state;
}

TEST(SequencePrimaryListeners, LabelFailuresTellOnlyNewlyFailedFrames)
{
    halvane::S texts;
    halvane::sequences::SequenceLabelLoadFailures failures;
    const auto first = failures.onLabelsState(failedFrames({7, 3}), texts);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->title, QStringLiteral("Labels failed to load"));
    EXPECT_EQ(
        first->message,
        QStringLiteral("Frames 3, 7 failed to load. Hover the frame in the timeline to retry."));
    EXPECT_FALSE(failures.onLabelsState(failedFrames({3, 7}), texts).has_value());
    EXPECT_FALSE(failures.onLabelsState(failedFrames({7}), texts).has_value()) << "shrinking";
    const auto again = failures.onLabelsState(failedFrames({3, 7}), texts);
    ASSERT_TRUE(again.has_value()) << "frame 3 failed anew";
    EXPECT_EQ(again->message,
              QStringLiteral("Frame 3 failed to load. Hover the frame in the timeline to retry."));
}

TEST(SequencePrimaryListeners, SidePanelTabByPageModeAndDataset)
{
    const struct
    {
        const char *name;
        DatasetSequenceDetailPageMode mode;
        const char *slug;
        SequenceSidePanelTab tab;
    } cases[] = {
        {"polylines editor", DatasetSequenceDetailPageMode::polylinesEditor, "sf-bev",
         SequenceSidePanelTab::polyline},
        {"cuboid editor", DatasetSequenceDetailPageMode::editorCuboid, "lane-bev",
         SequenceSidePanelTab::cuboid},
        {"cuboid viewer", DatasetSequenceDetailPageMode::viewerCuboid, "",
         SequenceSidePanelTab::cuboid},
        {"both slugs in the viewer", DatasetSequenceDetailPageMode::viewer, "x-lane-bev-sf-bev",
         SequenceSidePanelTab::cuboid},
        {"lane dataset", DatasetSequenceDetailPageMode::viewer, "city-lane-bev",
         SequenceSidePanelTab::polyline},
        {"other dataset", DatasetSequenceDetailPageMode::editorSegmentation, "city",
         SequenceSidePanelTab::segmentation},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(halvane::sequences::sequenceSidePanelTabForPageMode(c.mode,
                                                                      QString::fromLatin1(c.slug)),
                  c.tab);
    }
}

TEST(SequencePrimaryListeners, CamerasOfAFrame)
{
    halvane::sequences::LidarSequenceDataLoaderState state;
    auto frame = kestrum::common::LidarFrame::withKey(primaryFrameKey(1));
    kestrum::common::LidarCameraImage image;
    image.imageUrl = QStringLiteral("https://h/front.jpg");
    frame.data.cameraImages = {image};
    state.lidarSequenceData = kestrum::common::LidarSequence({frame});

    std::vector<QString> reports;
    const auto report = [&reports](const QString &line) { reports.push_back(line); };
    const auto cameras =
        halvane::sequences::camerasForSequenceFrame(primaryFrameKey(1), state, report);
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_EQ(cameras[0].imageUrl, image.imageUrl);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(
        halvane::sequences::camerasForSequenceFrame(primaryFrameKey(2), state, report).empty());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0],
              QStringLiteral("getCamerasForFrame: frame not found for key p2 (loaded: 1 frames)"));
}

} // namespace
