// What the sequence page hands its viewer besides the configuration: the label files its first
// build starts the page's labels loader on, and the segmentation figures a save uploads.

#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/page/routed/sequence_viewer_page_labels.h"
#include "halvane/datasets/sequences/page/routed/sequence_viewer_page_regions.h"
#include "halvane/datasets/sequences/view/config/sequence_viewer_configuration.h"

#include <annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h>
#include <kestrum_common/mask/list_based_segmentation_data.h>

#include <gtest/gtest.h>

namespace halvane::sequences {
namespace {

using kestrum::common::Box3;
using kestrum::common::LidarFrameKey;

LidarFrameKey pageInputsKey(int index)
{
    return {QStringLiteral("f%1").arg(index), index};
}

// Frames 0..n-1; frame i has a label file unless listed, and the given crop box.
std::shared_ptr<const SequenceDetail>
pageInputsSequence(const std::vector<std::pair<bool, std::optional<Box3>>> &frames)
{
    std::vector<Frame> made;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Frame::Fields fields;
        fields.uid = QUuid::createUuid();
        fields.index = static_cast<int>(i);
        fields.frameKey = pageInputsKey(static_cast<int>(i));
        fields.assetUrl = QStringLiteral("http://127.0.0.1/points/%1.bin").arg(i);
        if (frames[i].first) {
            fields.phase1LabelsUrl = QStringLiteral("http://127.0.0.1/labels/%1.kll?sig=x").arg(i);
            fields.phase1LabelsVersion = QStringLiteral("v%1").arg(i);
        }
        fields.frameBox = frames[i].second;
        made.emplace_back(std::move(fields), std::nullopt, std::nullopt);
    }
    SequenceDetail::Fields fields;
    fields.uid = QUuid::createUuid();
    fields.allFrames = std::make_shared<const std::vector<Frame>>(made);
    fields.frames = made;
    return std::make_shared<const SequenceDetail>(std::move(fields));
}

std::vector<LidarFrameKey> pageInputsLinkKeys(const SequenceViewerLabelFiles &files)
{
    std::vector<LidarFrameKey> keys;
    for (const auto &[key, link] : files.links)
        keys.push_back(key);
    return keys;
}

TEST(SequencePageLabelFiles, TheUsedFramesWithALabelFileForAUserWhoMaySeeLabels)
{
    const Box3 near = Box3::fromCorners({0, 0, 0}, {1, 1, 1});
    const Box3 far = Box3::fromCorners({5, 5, 5}, {6, 6, 6});
    const auto sequence = pageInputsSequence({{true, near}, {false, near}, {true, far}});
    struct Case
    {
        const char *name;
        std::optional<Box3> chunk;
        int synthFrames;
        bool mayDisplay;
        std::vector<LidarFrameKey> expected;
    };
    const std::vector<Case> cases{
        {"every frame with a label file",
         std::nullopt,
         0,
         true,
         {pageInputsKey(0), pageInputsKey(2)}},
        {"only frames inside the chunk",
         Box3::fromCorners({5.5, 5.5, 5.5}, {9, 9, 9}),
         0,
         true,
         {pageInputsKey(2)}},
        {"no frame inside the chunk: all",
         Box3::fromCorners({50, 50, 50}, {51, 51, 51}),
         0,
         true,
         {pageInputsKey(0), pageInputsKey(2)}},
        {"synthetic frames: the first only", std::nullopt, 3, true, {pageInputsKey(0)}},
        {"labels not shown to the user", std::nullopt, 0, false, {}},
    };
    for (const auto &c : cases) {
        SequenceViewerConfiguration configuration;
        configuration.data.pointsChunkBox = c.chunk;
        configuration.config.synthFramesCount = c.synthFrames;
        const auto files = sequenceViewerLabelFiles(*sequence, configuration, c.mayDisplay);
        EXPECT_EQ(pageInputsLinkKeys(files), c.expected) << c.name;
        EXPECT_EQ(files.versionsByPath.size(), c.expected.size()) << c.name;
    }
    const auto files = sequenceViewerLabelFiles(*sequence, SequenceViewerConfiguration{}, true);
    EXPECT_EQ(files.versionsByPath.value(QStringLiteral("/labels/2.kll")), "v2")
        << "the cache key is the label version by the link's path, without its query";
}

class PageInputsSegmentationFigure final : public annotation_editor::Figure,
                                           public annotation_editor::LidarSegmentationFigureKind
{
public:
    PageInputsSegmentationFigure(
        QString uid, std::vector<annotation_editor::LidarFrameSegmentationEntry> entries)
        : Figure(std::move(uid)), m_entries(std::move(entries))
    {}
    [[nodiscard]] std::vector<annotation_editor::LidarFrameSegmentationEntry>
    frameSegmentations() const override
    {
        return m_entries;
    }

private:
    std::vector<annotation_editor::LidarFrameSegmentationEntry> m_entries;
};

std::shared_ptr<const kestrum::common::ListBasedSegmentationData>
pageInputsLabels(std::vector<quint8> categories)
{
    return std::make_shared<const kestrum::common::ListBasedSegmentationData>(
        std::make_shared<std::vector<quint8>>(std::move(categories)));
}

TEST(SequencePageSegmentationSave, UploadsTheFramesOfTheSegmentationFiguresOnly)
{
    using annotation_editor::FigurePtr;
    std::vector<FigurePtr> figures;
    figures.emplace_back(std::make_shared<annotation_editor::Figure>(QStringLiteral("cuboid")));
    figures.emplace_back(std::make_shared<PageInputsSegmentationFigure>(
        QStringLiteral("segmentation"), std::vector<annotation_editor::LidarFrameSegmentationEntry>{
                                            {pageInputsKey(1), pageInputsLabels({1, 2, 3})},
                                            {pageInputsKey(2), nullptr},
                                            {pageInputsKey(4), pageInputsLabels({7})}}));

    const auto data = segmentationFigureDataOf(figures);
    ASSERT_EQ(data.size(), 1u) << "figures of other kinds carry no segmentation";
    ASSERT_EQ(data.front().frames.size(), 2u) << "a frame without data is left out";
    EXPECT_EQ(data.front().frames[0].first, pageInputsKey(1));
    EXPECT_EQ(*data.front().frames[0].second.labels().array, (std::vector<quint8>{1, 2, 3}));
    EXPECT_EQ(data.front().frames[1].first, pageInputsKey(4));
    EXPECT_TRUE(segmentationFigureDataOf({}).empty());
}

} // namespace
} // namespace halvane::sequences
