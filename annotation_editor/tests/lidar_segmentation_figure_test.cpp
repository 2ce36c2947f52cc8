#include "annotation_editor/tools/lidar_segmentation/lidar_object_instance_segmentation_figure.h"

#include <kestrum_binary/typed_array.h>
#include <kestrum_common/lidar/lidar_sequence.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>

namespace annotation_editor {
namespace {

using kestrum::common::LidarFrame;
using kestrum::common::LidarFrameKey;
using kestrum::common::LidarSequence;
using kestrum::common::ListBasedSegmentationData;

LidarFrame frameWithPositionValues(int index, qint64 positionValues)
{
    auto frame = LidarFrame::withKey({QStringLiteral("f%1").arg(index), index});
    frame.data.points = kestrum::binary::TypedArray::create(
        kestrum::binary::KestrumBinaryType::float16LikeArray, positionValues);
    return frame;
}

FrameObjectInstanceSegmentationData labelledFrame(int index, std::vector<std::uint8_t> categories,
                                                  std::vector<std::uint16_t> instanceIds)
{
    return {
        {QStringLiteral("f%1").arg(index), index},
        ListBasedSegmentationData(
            std::make_shared<ListBasedSegmentationData::LabelArray>(std::move(categories)),
            std::make_shared<ListBasedSegmentationData::InstanceIdArray>(std::move(instanceIds)))};
}

TEST(LidarObjectInstanceSegmentationFigureData, AddsZeroedEntriesOnlyForMissingFrames)
{
    const LidarSequence sequence({frameWithPositionValues(0, 30'001), frameWithPositionValues(1, 9),
                                  frameWithPositionValues(2, 0)});
    const auto existing = labelledFrame(1, {3, 3, 3}, {7, 7, 7});
    LidarObjectInstanceSegmentationFigureData data({existing});

    EXPECT_EQ(data.ensureDataForAllFramesPresent(sequence), 2);
    ASSERT_EQ(data.frameSegmentations().size(), 3u);
    EXPECT_EQ(data.frameSegmentations()[0], existing); // untouched, same array versions
    const auto &first = data.frameSegmentations()[1];
    EXPECT_EQ(first.frameKey.index, 0);
    ASSERT_EQ(first.pointCount(), 10'000u);
    EXPECT_EQ(first.segmentationData.instanceIds().array->size(), 10'000u);
    EXPECT_EQ(std::count(first.segmentationData.labels().array->begin(),
                         first.segmentationData.labels().array->end(), 0),
              10'000);
    EXPECT_EQ(data.frameSegmentations()[2].pointCount(), 0u);

    const auto before = data;
    EXPECT_EQ(data.ensureDataForAllFramesPresent(sequence), 0);
    EXPECT_EQ(data, before);
}

TEST(LidarObjectInstanceSegmentationFigure, WithDataForAllFramesKeepsUidAndOriginalFigure)
{
    const LidarSequence sequence({frameWithPositionValues(0, 6)});
    const LidarObjectInstanceSegmentationFigure figure(QStringLiteral("seg"), {});
    const auto extended = figure.withDataForAllFrames(sequence);
    const auto *extendedFigure =
        dynamic_cast<const LidarObjectInstanceSegmentationFigure *>(extended.get());
    ASSERT_NE(extendedFigure, nullptr);
    EXPECT_EQ(extendedFigure->uid(), QStringLiteral("seg"));
    EXPECT_EQ(extendedFigure->frameSegmentations().size(), 1u);
    EXPECT_TRUE(figure.data().frameSegmentations().empty());
    EXPECT_TRUE(extendedFigure->withDataForAllFrames(sequence)->equals(*extendedFigure));
    EXPECT_FALSE(figure.equals(*extendedFigure));
}

TEST(LidarObjectInstanceSegmentationFigureData, GetPointIndicesMatchesCategoryAndInstance)
{
    const LidarObjectInstanceSegmentationFigureData data(
        {labelledFrame(0, {5, 5, 6, 5}, {2, 3, 2, 2}), labelledFrame(1, {0, 0}, {0, 0}),
         labelledFrame(2, {5}, {2})});

    const auto found = data.getPointIndices(5, 2);
    const LidarPointIndicesPerFrame expected{{{QStringLiteral("f0"), 0}, {0, 3}},
                                             {{QStringLiteral("f2"), 2}, {0}}};
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(data.getPointIndices(9, 9).empty());
    EXPECT_TRUE(data.getPointIndices(5, 70'000).empty());
}

TEST(CrossFrameInstanceTracker, FramePresenceSkipsNoInstanceAndPendingSelection)
{
    const LidarObjectInstanceSegmentationFigureData data(
        {labelledFrame(0, {1, 254, 1, 1}, {4, 8, 0, 4}), labelledFrame(1, {254, 2, 1}, {9, 8, 4}),
         labelledFrame(2, {1}, {4})});

    const auto presence = CrossFrameInstanceTracker::computeFramePresence(data);
    const LidarFrameKey f0{QStringLiteral("f0"), 0};
    const LidarFrameKey f1{QStringLiteral("f1"), 1};
    const LidarFrameKey f2{QStringLiteral("f2"), 2};
    // Id 8 is first met in frame 1 (its point in frame 0 is a pending selection); 9 never.
    const std::vector<InstanceFramePresence> expected{{4, {f0, f1, f2}}, {8, {f1}}};
    EXPECT_EQ(presence, expected);
}

// Frames long enough for the block-wise scans, of lengths that leave partial blocks, with
// matches, pending selections and instances on block edges; checked against plain loops.
TEST(LidarObjectInstanceSegmentationFigureData, BlockScansAgreeWithPlainLoops)
{
    std::mt19937 random(3);
    std::vector<FrameObjectInstanceSegmentationData> frames;
    for (const std::size_t count : {0u, 31u, 32u, 33u, 1000u, 4099u}) {
        std::vector<std::uint8_t> categories(count);
        std::vector<std::uint16_t> ids(count);
        for (std::size_t i = 0; i < count; ++i) {
            const auto roll = random() % 8;
            categories[i] = roll == 0 ? 254 : std::uint8_t(random() % 3);
            ids[i] = roll < 5 ? std::uint16_t(random() % 4) : std::uint16_t(0);
        }
        for (const std::size_t edge :
             {std::size_t(0), std::size_t(15), std::size_t(16), std::size_t(31), count - 1}) {
            if (edge < count) {
                categories[edge] = 2;
                ids[edge] = std::uint16_t(60'000 + edge % 7);
            }
        }
        frames.push_back(labelledFrame(int(frames.size()), std::move(categories), std::move(ids)));
    }
    const LidarObjectInstanceSegmentationFigureData data(frames);

    for (const auto &[category, instanceId] :
         {std::pair{2, 3}, std::pair{254, 1}, std::pair{0, 0}, std::pair{2, 60'003}}) {
        SCOPED_TRACE(testing::Message() << category << "/" << instanceId);
        LidarPointIndicesPerFrame expected;
        for (const auto &frame : frames) {
            const auto &labels = *frame.segmentationData.labels().array;
            const auto &ids = *frame.segmentationData.instanceIds().array;
            std::vector<std::int64_t> indices;
            for (std::size_t i = 0; i < labels.size(); ++i) {
                if (labels[i] == category && ids[i] == instanceId)
                    indices.push_back(std::int64_t(i));
            }
            if (!indices.empty())
                expected.emplace(frame.frameKey, std::move(indices));
        }
        EXPECT_EQ(data.getPointIndices(category, instanceId), expected);
    }

    std::vector<InstanceFramePresence> expected;
    for (const auto &frame : frames) {
        const auto &labels = *frame.segmentationData.labels().array;
        const auto &ids = *frame.segmentationData.instanceIds().array;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (ids[i] == kNoInstance || labels[i] == kSelectedWithoutCategory)
                continue;
            auto found = std::find_if(expected.begin(), expected.end(), [&](const auto &entry) {
                return entry.instanceId == ids[i];
            });
            if (found == expected.end()) {
                expected.push_back({ids[i], {}});
                found = expected.end() - 1;
            }
            if (found->frames.empty() || found->frames.back() != frame.frameKey)
                found->frames.push_back(frame.frameKey);
        }
    }
    EXPECT_EQ(CrossFrameInstanceTracker::computeFramePresence(data), expected);
}

TEST(CrossFrameInstanceTracker, FormatFrameRangeJoinsRuns)
{
    struct Case
    {
        const char *name;
        std::vector<int> indices;
        QString expected;
    };
    const Case cases[] = {
        {"no frames", {}, QString()},
        {"one frame", {4}, QStringLiteral("4")},
        {"runs and singles", {0, 1, 2, 5, 7, 8}, QStringLiteral("0-2, 5, 7-8")},
        {"unsorted with a repeat", {9, 3, 5, 4, 7, 6, 9}, QStringLiteral("3-7, 9")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LidarFrameKey> frames;
        for (const int index : c.indices)
            frames.push_back({QStringLiteral("k%1").arg(index), index});
        EXPECT_EQ(CrossFrameInstanceTracker::formatFrameRange(frames), c.expected);
    }
}

} // namespace
} // namespace annotation_editor
