#include "annotation_editor/tools/lidar_segmentation/persistent_instance_registry.h"
#include "annotation_editor/tools/lidar_segmentation/point_override_registry.h"
#include "annotation_editor/tools/lidar_segmentation/segmentation_figure_changes.h"

#include <gtest/gtest.h>

namespace annotation_editor {
namespace {

using kestrum::common::LidarFrameKey;
using kestrum::common::ListBasedSegmentationData;
using FigureData = LidarObjectInstanceSegmentationFigureData;

const LidarFrameKey kFrame0{QStringLiteral("f0"), 0};
const LidarFrameKey kFrame1{QStringLiteral("f1"), 1};

// Two frames of four points. Frame 0 starts as categories {1, 1, 2, 0} and ids {7, 7, 9, 0};
// frame 1 is untouched by the changes below unless named.
struct SegmentationChangeScene
{
    FigureData data{
        {{kFrame0,
          ListBasedSegmentationData(std::make_shared<ListBasedSegmentationData::LabelArray>(
                                        std::vector<std::uint8_t>{1, 1, 2, 0}),
                                    std::make_shared<ListBasedSegmentationData::InstanceIdArray>(
                                        std::vector<std::uint16_t>{7, 7, 9, 0}))},
         {kFrame1,
          ListBasedSegmentationData(std::make_shared<ListBasedSegmentationData::LabelArray>(
                                        std::vector<std::uint8_t>{5, 5}),
                                    std::make_shared<ListBasedSegmentationData::InstanceIdArray>(
                                        std::vector<std::uint16_t>{5, 5}))}}};
    std::shared_ptr<PointOverrideRegistry> overrides = std::make_shared<PointOverrideRegistry>();
    std::shared_ptr<PersistentInstanceRegistry> registry =
        std::make_shared<PersistentInstanceRegistry>();

    [[nodiscard]] std::vector<std::uint8_t> categories(const FigureData &of, int frame = 0) const
    {
        return *of.frameSegmentations()[std::size_t(frame)].segmentationData.labels().array;
    }
    [[nodiscard]] std::vector<std::uint16_t> ids(const FigureData &of, int frame = 0) const
    {
        return *of.frameSegmentations()[std::size_t(frame)].segmentationData.instanceIds().array;
    }

    std::shared_ptr<AddToSelectionSegmentationChange> addChange(const FigureData &current,
                                                                int category, int instanceId,
                                                                std::vector<std::int64_t> indices)
    {
        return std::make_shared<AddToSelectionSegmentationChange>(
            category, instanceId, pointLabelsFrameChanges(current, {{kFrame0, std::move(indices)}}),
            overrides);
    }
    std::shared_ptr<SubtractFromSelectionSegmentationChange>
    subtractChange(int category, int instanceId, std::vector<std::int64_t> indices)
    {
        return std::make_shared<SubtractFromSelectionSegmentationChange>(
            category, instanceId,
            std::map<LidarFrameKey, SubtractFromSelectionFrameChangeInfo>{
                {kFrame0, {std::move(indices)}}},
            overrides);
    }
};

class SegmentationFigureChanges : public ::testing::Test, public SegmentationChangeScene
{
};

TEST_F(SegmentationFigureChanges, ApplyingBumpsVersionsOfNamedFramesOnly)
{
    const auto add = addChange(data, 10, 3, {0});
    const auto after = add->redo(data);
    const auto &before0 = data.frameSegmentations()[0].segmentationData;
    const auto &after0 = after.frameSegmentations()[0].segmentationData;
    EXPECT_EQ(after0.labels().array, before0.labels().array); // written in place, not copied
    EXPECT_EQ(after0.labels().version, before0.labels().version + 1);
    EXPECT_EQ(after0.instanceIds().version, before0.instanceIds().version + 1);
    EXPECT_EQ(after.frameSegmentations()[1], data.frameSegmentations()[1]);
    EXPECT_FALSE(after == data);
}

// Every path of add / subtract steps gives the points back the labels from before the first
// add of the flow's activation.
TEST_F(SegmentationFigureChanges, SubtractRestoresLabelsFromBeforeTheFirstAdd)
{
    struct Case
    {
        const char *name;
        // Steps applied after "add to 3 (category 10)"; subtract (from 3) closes each case.
        std::function<FigureData(SegmentationChangeScene &, const FigureData &,
                                 AddToSelectionSegmentationChange &)>
            steps;
    };
    const Case cases[] = {
        {"add then subtract", [](SegmentationChangeScene &, const FigureData &current,
                                 AddToSelectionSegmentationChange &) { return current; }},
        {"add to 3, add to 4",
         [](SegmentationChangeScene &fixture, const FigureData &current,
            AddToSelectionSegmentationChange &) {
             return fixture.addChange(current, 11, 4, {0, 1, 2})->redo(current);
         }},
        {"add, undo, redo",
         [](SegmentationChangeScene &, const FigureData &current,
            AddToSelectionSegmentationChange &add) { return add.redo(add.undo(current)); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SegmentationChangeScene fixture;
        const auto add = fixture.addChange(fixture.data, 10, 3, {0, 1, 2});
        auto current = add->redo(fixture.data);
        EXPECT_EQ(fixture.categories(current), (std::vector<std::uint8_t>{10, 10, 10, 0}));
        current = c.steps(fixture, current, *add);
        current = fixture.subtractChange(10, 3, {0, 1, 2})->redo(current);
        EXPECT_EQ(fixture.categories(current), (std::vector<std::uint8_t>{1, 1, 2, 0}));
        EXPECT_EQ(fixture.ids(current), (std::vector<std::uint16_t>{7, 7, 9, 0}));
    }
}

TEST_F(SegmentationFigureChanges, SubtractLeavesPointsLabelledBeforeActivation)
{
    const auto after = subtractChange(1, 7, {0, 1})->redo(data);
    EXPECT_EQ(categories(after), (std::vector<std::uint8_t>{1, 1, 2, 0}));
    EXPECT_EQ(ids(after), (std::vector<std::uint16_t>{7, 7, 9, 0}));
}

TEST_F(SegmentationFigureChanges, UndoneSubtractReselectsAndKeepsPriorLabels)
{
    auto current = addChange(data, 10, 3, {3})->redo(data);
    const auto subtract = subtractChange(10, 3, {3});
    current = subtract->redo(current);
    EXPECT_EQ(categories(current)[3], 0);

    current = subtract->undo(current);
    EXPECT_EQ(categories(current)[3], 10);
    EXPECT_EQ(ids(current)[3], 3);
    current = subtract->redo(current);
    EXPECT_EQ(categories(current)[3], 0);
    EXPECT_EQ(ids(current)[3], 0);
}

TEST_F(SegmentationFigureChanges, AddUndoGivesBackPreviousLabels)
{
    const auto add = addChange(data, 10, 3, {1, 2, 99}); // 99 lies outside the frame
    auto current = add->redo(data);
    current = add->undo(current);
    EXPECT_EQ(categories(current), (std::vector<std::uint8_t>{1, 1, 2, 0}));
    EXPECT_EQ(ids(current), (std::vector<std::uint16_t>{7, 7, 9, 0}));
}

TEST_F(SegmentationFigureChanges, MergeAndItsUndoRebindTheOldUuids)
{
    const QUuid uuid5 = QUuid::createUuid();
    const QUuid uuid7 = QUuid::createUuid();
    const QUuid uuid9 = QUuid::createUuid();
    registry->loadFromMetadata({{5, uuid5.toString(QUuid::WithoutBraces)},
                                {7, uuid7.toString(QUuid::WithoutBraces)},
                                {9, uuid9.toString(QUuid::WithoutBraces)}},
                               {{5, 5}, {7, 1}}, {});
    // Points of both sources: 0 and 1 carry 7, point 2 carries 9.
    auto frames = pointLabelsFrameChanges(data, {{kFrame0, {0, 1, 2}}});
    const auto mergeAll = std::make_shared<MergeInstancesSegmentationChange>(
        5, 5, std::vector<int>{7, 9}, frames, registry);

    auto current = mergeAll->redo(data);
    EXPECT_EQ(categories(current), (std::vector<std::uint8_t>{5, 5, 5, 0}));
    EXPECT_EQ(ids(current), (std::vector<std::uint16_t>{5, 5, 5, 0}));
    EXPECT_EQ(registry->localIds(), (std::vector<int>{5}));

    current = mergeAll->undo(current);
    EXPECT_EQ(categories(current), (std::vector<std::uint8_t>{1, 1, 2, 0}));
    EXPECT_EQ(ids(current), (std::vector<std::uint16_t>{7, 7, 9, 0}));
    EXPECT_EQ(registry->uuidForLocalId(7), uuid7);
    EXPECT_EQ(registry->uuidForLocalId(9), uuid9);
    EXPECT_EQ(registry->categoryForLocalId(7), 1);
    EXPECT_EQ(registry->categoryForLocalId(9), 254); // none was recorded
    EXPECT_EQ(registry->localIdForUuid(uuid7), 7);
    EXPECT_TRUE(registry->isMapDirty());

    // The second redo keeps the entries saved by the first.
    (void)mergeAll->redo(current);
    EXPECT_EQ(registry->localIds(), (std::vector<int>{5}));
    EXPECT_EQ(mergeAll->savedInstances()->at(7).uuid, uuid7);
    (void)mergeAll->undo(current);
    EXPECT_EQ(registry->uuidForLocalId(9), uuid9);
}

TEST_F(SegmentationFigureChanges, SplitUndoThenRedoReusesTheUuid)
{
    registry->loadFromMetadata({{7, QUuid::createUuid().toString(QUuid::WithoutBraces)}}, {{7, 1}},
                               {});
    const int newId = registry->createNewInstance(1);
    const QUuid newUuid = *registry->uuidForLocalId(newId);
    const auto split = std::make_shared<SplitInstanceSegmentationChange>(
        newId, 1, pointLabelsFrameChanges(data, {{kFrame0, {1}}}), registry);

    auto current = split->redo(data);
    EXPECT_EQ(ids(current), (std::vector<std::uint16_t>{7, std::uint16_t(newId), 9, 0}));
    current = split->undo(current);
    EXPECT_EQ(ids(current), (std::vector<std::uint16_t>{7, 7, 9, 0}));
    EXPECT_FALSE(registry->uuidForLocalId(newId).has_value());

    current = split->redo(current);
    EXPECT_EQ(registry->uuidForLocalId(newId), newUuid);
    EXPECT_EQ(registry->categoryForLocalId(newId), 1);
    EXPECT_EQ(ids(current)[1], newId);
}

} // namespace
} // namespace annotation_editor
