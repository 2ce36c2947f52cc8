// The segmentation figure the segmentation editor screen opens: labelled frames kept as they
// are, every other loaded frame given zero labels of its point count.

#include "halvane/datasets/sequences/view/annotations/sequence_labels_to_figures.h"
#include "halvane/datasets/sequences/view/editors/sequence_segmentation_editor_figure.h"

#include <kestrum_binary/typed_array.h>
#include <kestrum_common/lidar/lidar_frame.h>
#include <kestrum_common/lidar/lidar_sequence.h>

#include <gtest/gtest.h>

namespace halvane::sequences {
namespace {

kestrum::common::LidarFrame segmentationFigureTestFrame(int index, qint64 points)
{
    auto frame = kestrum::common::LidarFrame::withKey({QStringLiteral("f%1").arg(index), index});
    frame.data.points = kestrum::binary::TypedArray::create(
        kestrum::binary::KestrumBinaryType::float16LikeArray, points * 3);
    return frame;
}

TEST(SequenceSegmentationEditorFigure, FramesWithoutLabelsGetZeroLabelsOfTheirPointCount)
{
    const kestrum::common::LidarSequence loaded(
        {segmentationFigureTestFrame(0, 2), segmentationFigureTestFrame(1, 3)});
    SequenceSegmentationFigure labelled{QUuid::createUuid(), {}};
    labelled.frames.push_back(
        {loaded.frames()[0].frameKey,
         kestrum::common::ListBasedSegmentationData(
             std::make_shared<kestrum::common::ListBasedSegmentationData::LabelArray>(
                 std::vector<std::uint8_t>{7, 9}))});
    const auto figure = SequenceSegmentationEditorFigure::fromSequenceFigure(labelled);
    const auto *data =
        dynamic_cast<const annotation_editor::LidarSegmentationFigureData *>(figure.get());
    ASSERT_TRUE(data);

    const auto complete = data->withDataForAllFrames(loaded);
    const auto *kind =
        dynamic_cast<const annotation_editor::LidarSegmentationFigureKind *>(complete.get());
    ASSERT_TRUE(kind);
    const auto frames = kind->frameSegmentations();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].frameKey, loaded.frames()[0].frameKey);
    EXPECT_EQ(frames[0].data->labelAt(1), 9);
    EXPECT_EQ(frames[1].frameKey, loaded.frames()[1].frameKey);
    EXPECT_EQ(frames[1].data->labels().array->size(), 3u);
    EXPECT_EQ(frames[1].data->labelAt(2), 0);
    EXPECT_EQ(complete->uid(), figure->uid());
    EXPECT_FALSE(complete->equals(*figure));

    // Nothing missing: an equal figure.
    EXPECT_TRUE(data->withDataForAllFrames(kestrum::common::LidarSequence({loaded.frames()[0]}))
                    ->equals(*figure));
}

} // namespace
} // namespace halvane::sequences
