#include "halvane/datasets/sequences/models/sequence_known_label.h"
#include "halvane/datasets/sequences/view/annotations/sequence_labels_to_figures.h"
#include "halvane/datasets/sequences/view/saving/segmentation_submission.h"

#include <annotation_editor/tools/lidar_segmentation/lidar_object_instance_segmentation_figure.h>
#include <annotation_editor/tools/lidar_segmentation/persistent_instance_registry.h>

#include <kestrum_binary/typed_array.h>
#include <kestrum_common/lidar/lidar_sequence.h>
#include <kestrum_common/segmentation/labels_loader_state.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using halvane::sequences::SequenceKnownLabel;
using halvane::sequences::SequenceLabelsToFigures;
using kestrum::common::LabelsLoaderState;
using kestrum::common::LidarFrameKey;
using kestrum::common::ListBasedSegmentationData;

constexpr int kRoad = 1; // stuff
constexpr int kCar = 2;  // countable
constexpr int kPending = 254;

// Instance UUID texts of the saved instance maps.
const QString kRoadAUuid = QStringLiteral("1b4e28ba-2fa1-11d2-883f-0016d3cca427");
const QString kCarUuid = QStringLiteral("2c5f39cb-2fa1-11d2-883f-0016d3cca427");
const QString kRoadBUuid = QStringLiteral("3d6a4adc-2fa1-11d2-883f-0016d3cca427");
const QString kCarLaterUuid = QStringLiteral("4e7b5bed-2fa1-11d2-883f-0016d3cca427");
const QString kPendingUuid = QStringLiteral("5f8c6cfe-2fa1-11d2-883f-0016d3cca427");

LidarFrameKey labelsFrameKey(int index)
{
    return {QStringLiteral("f%1").arg(index), index};
}

ListBasedSegmentationData segmentationOf(std::vector<std::uint8_t> categories,
                                         std::vector<std::uint16_t> ids)
{
    return ListBasedSegmentationData(
        std::make_shared<ListBasedSegmentationData::LabelArray>(std::move(categories)),
        std::make_shared<ListBasedSegmentationData::InstanceIdArray>(std::move(ids)));
}

kestrum::common::LidarFrame loadedFrameWithPoints(int index, qint64 points)
{
    auto frame = kestrum::common::LidarFrame::withKey(labelsFrameKey(index));
    frame.data.points = kestrum::binary::TypedArray::create(
        kestrum::binary::KestrumBinaryType::float16LikeArray, points * 3);
    return frame;
}

std::vector<SequenceKnownLabel> roadAndCar()
{
    SequenceKnownLabel road;
    road.code = kRoad;
    road.isCountable = false;
    SequenceKnownLabel car;
    car.code = kCar;
    car.isCountable = true;
    return {road, car};
}

// Frame 0: road instance 5, car 7. Frame 1: road instance 9 (a second road), car 7, a
// pending selection on instance 11.
LabelsLoaderState twoFrameLabels()
{
    LabelsLoaderState state;
    state.labels.data = kestrum::common::LabelsByFrameKey{
        {labelsFrameKey(0), segmentationOf({kRoad, kCar, 0}, {5, 7, 0})},
        {labelsFrameKey(1), segmentationOf({kRoad, kCar, kPending}, {9, 7, 11})},
    };
    state.instanceMapByFrameKey = {
        {labelsFrameKey(0), {{5, kRoadAUuid}, {7, kCarUuid}, {0, kCarUuid}, {65535, kCarUuid}}},
        {labelsFrameKey(1), {{9, kRoadBUuid}, {7, kCarLaterUuid}, {11, kPendingUuid}}},
    };
    return state;
}

TEST(SequenceLabelsToFigures, StuffInstancesCollapseAcrossFramesAndOddIdsStayOut)
{
    SequenceLabelsToFigures converter;
    const auto input = converter.buildInstanceRegistry(twoFrameLabels(), roadAndCar());
    ASSERT_TRUE(input.has_value());
    EXPECT_EQ(input->objectUidOfInstance,
              (std::map<int, QString>{{5, kRoadAUuid}, {7, kCarLaterUuid}, {11, kPendingUuid}}));
    EXPECT_EQ(input->categoryOfInstance.at(5), kRoad);
    EXPECT_EQ(input->categoryOfInstance.at(7), kCar);
    EXPECT_EQ(input->stuffCategories, (std::set<int>{kRoad}));
    EXPECT_EQ(converter.stuffRemapTable(), (std::map<int, int>{{9, 5}}));
}

TEST(SequenceLabelsToFigures, TheSaveReadsTheRegistryTheLabelsLoaded)
{
    SequenceLabelsToFigures converter;
    const auto registry = converter.buildPersistentInstanceRegistry(twoFrameLabels(), roadAndCar());
    ASSERT_TRUE(registry);
    // What the segmentation save sees.
    halvane::sequences::SegmentationInstanceRegistry &saved = *registry;
    EXPECT_FALSE(saved.isMapDirty()) << "freshly loaded";
    EXPECT_EQ(
        saved.toMetadataMap(),
        (QMap<QString, QString>{{"5", kRoadAUuid}, {"7", kCarLaterUuid}, {"11", kPendingUuid}}));
    EXPECT_EQ(registry->stuffInstanceOf(kRoad), 5);
    EXPECT_EQ(registry->categoryForLocalId(7), kCar);
    EXPECT_EQ(registry->nextLocalIdCandidate(), 12);

    // A new instance is saved with the map.
    const int added = registry->createNewInstance(kCar);
    EXPECT_TRUE(saved.isMapDirty());
    EXPECT_TRUE(saved.toMetadataMap().contains(QString::number(added)));
    saved.clearMapDirty();
    EXPECT_FALSE(saved.isMapDirty());
}

TEST(SequenceLabelsToFigures, AMalformedInstanceUuidGivesNoRegistry)
{
    SequenceLabelsToFigures converter;
    auto state = twoFrameLabels();
    state.instanceMapByFrameKey[labelsFrameKey(1)][7] = QStringLiteral("car-later");
    EXPECT_FALSE(converter.buildPersistentInstanceRegistry(state, roadAndCar()));
}

TEST(SequenceLabelsToFigures, NoInstanceMapsGiveNoRegistry)
{
    SequenceLabelsToFigures converter;
    auto state = twoFrameLabels();
    state.instanceMapByFrameKey = {{labelsFrameKey(0), {}}};
    EXPECT_FALSE(converter.buildInstanceRegistry(state, roadAndCar()).has_value());
    EXPECT_FALSE(converter.buildPersistentInstanceRegistry(state, roadAndCar()));
    EXPECT_TRUE(converter.stuffRemapTable().empty());
}

TEST(SequenceLabelsToFigures, FigureRemapsStuffIdsInCopiesOfTheLoadedArrays)
{
    SequenceLabelsToFigures converter;
    const auto labels = twoFrameLabels();
    (void)converter.buildInstanceRegistry(labels, roadAndCar());
    const kestrum::common::LidarSequence loaded(
        {loadedFrameWithPoints(0, 3), loadedFrameWithPoints(1, 3)});

    const auto figure = converter.createSegmentationFigure(labels, loaded);
    const auto &frames = figure.data().frameSegmentations();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_FALSE(figure.uid().isEmpty());
    EXPECT_EQ(*frames[1].segmentationData.instanceIds().array,
              (std::vector<std::uint16_t>{5, 7, 11}));
    EXPECT_EQ(*frames[1].segmentationData.labels().array,
              (std::vector<std::uint8_t>{kRoad, kCar, kPending}));
    // The loader and the editor share the loaded arrays: they keep their ids.
    EXPECT_EQ(*labels.labels.data->at(labelsFrameKey(1)).instanceIds().array,
              (std::vector<std::uint16_t>{9, 7, 11}));
    EXPECT_NE(frames[1].segmentationData.labels().array,
              labels.labels.data->at(labelsFrameKey(1)).labels().array);
}

TEST(SequenceLabelsToFigures, FigureFramesFollowTheLoadedFrames)
{
    SequenceLabelsToFigures converter;
    LabelsLoaderState labels;
    labels.labels.data = kestrum::common::LabelsByFrameKey{
        {labelsFrameKey(0), segmentationOf({}, {})},
        {labelsFrameKey(1), segmentationOf({kCar}, {7})},
        {labelsFrameKey(2), segmentationOf({kCar, kCar}, {7, 7})},
    };
    // Frame 1 is not loaded; frame 0 has no labels.
    const auto figure = converter.createSegmentationFigure(
        labels,
        kestrum::common::LidarSequence({loadedFrameWithPoints(0, 4), loadedFrameWithPoints(2, 2)}));
    const auto &frames = figure.data().frameSegmentations();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].frameKey, labelsFrameKey(0));
    EXPECT_EQ(*frames[0].segmentationData.labels().array, std::vector<std::uint8_t>(4, 0));
    EXPECT_EQ(*frames[0].segmentationData.instanceIds().array, std::vector<std::uint16_t>(4, 0));
    EXPECT_EQ(frames[1].frameKey, labelsFrameKey(2));
}

TEST(SequenceLabelsToFigures, FigureFailures)
{
    SequenceLabelsToFigures converter;
    const struct
    {
        const char *name;
        LabelsLoaderState labels;
        const char *message;
    } cases[] = {
        {"labels not loaded", LabelsLoaderState{}, "Labels must be loaded"},
        {"label count differs from point count",
         [] {
             LabelsLoaderState state;
             state.labels.data = kestrum::common::LabelsByFrameKey{
                 {labelsFrameKey(0), segmentationOf({kCar, kCar}, {7, 7})}};
             return state;
         }(),
         "Data integrity issue"},
    };
    const kestrum::common::LidarSequence loaded({loadedFrameWithPoints(0, 3)});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)converter.createSegmentationFigure(c.labels, loaded);
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error &error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(SequenceLabelsToFigures, PresenceSkipsInstanceZeroAndPendingSelections)
{
    const auto presence = SequenceLabelsToFigures::framePresence(twoFrameLabels());
    EXPECT_EQ(presence.size(), 3u);
    EXPECT_EQ(presence.at(7), (std::set<LidarFrameKey>{labelsFrameKey(0), labelsFrameKey(1)}));
    EXPECT_EQ(presence.at(5), (std::set<LidarFrameKey>{labelsFrameKey(0)}));
    EXPECT_EQ(presence.at(9), (std::set<LidarFrameKey>{labelsFrameKey(1)}));
    EXPECT_FALSE(presence.contains(11));
    EXPECT_FALSE(presence.contains(0));
}

} // namespace
