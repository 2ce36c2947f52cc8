#include "annotation_editor/lidar/cuboid_grouping/cuboid_grouping_cubit.h"
#include "annotation_editor/lidar/utils/cuboid_annotations_mesh_manager.h"
#include "annotation_editor/tests/lidar_cuboid_test_support.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace lidar_cuboid_grouping_tests {

using annotation_editor::CuboidGroupByClassification;
using annotation_editor::CuboidGroupByLabel;
using annotation_editor::CuboidGroupingCubit;
using annotation_editor::CuboidGroupingState;
using annotation_editor::LidarCuboidTrack;
using cuboid_testing::CuboidSpec;
using cuboid_testing::frame;
using cuboid_testing::LidarFrameKey;
using cuboid_testing::makeAnswer;
using cuboid_testing::makeCuboid;
using cuboid_testing::makeStation;
using cuboid_testing::makeTrack;
using cuboid_testing::objectId;
using cuboid_testing::PointCloudCuboid;

namespace {

std::vector<QString> groupKeysOf(const std::vector<annotation_editor::CuboidGroup> &groups)
{
    std::vector<QString> keys;
    for (const auto &group : groups)
        keys.push_back(group.key);
    return keys;
}

// A manager holding one cuboid per track in frame 0, and a holder over it that records every
// published state.
struct CuboidGroupingFixture
{
    explicit CuboidGroupingFixture(std::vector<LidarCuboidTrack> tracks)
        : manager({frame(0)}, true, false, std::nullopt, {}, {}), cubit(manager), cuboids(tracks)
    {
        annotation_editor::CuboidsPerFrame stored;
        for (const auto &track : tracks)
            stored[frame(0)].push_back(track.frames.front().cuboid);
        manager.onLoadFrameCuboids(stored);
        cubit.updateCuboids(std::move(tracks));
        QObject::connect(&cubit, &CuboidGroupingCubit::stateChanged, &context,
                         [this] { published.push_back(cubit.state()); });
    }

    annotation_editor::CuboidAnnotationsMeshManager manager;
    CuboidGroupingCubit cubit;
    std::vector<LidarCuboidTrack> cuboids;
    QObject context;
    std::vector<CuboidGroupingState> published;
};

} // namespace

TEST(CuboidGrouping, KeysSortByCharacterCodeWithFallbacksLast)
{
    const auto kind = makeStation(QStringLiteral("Kind"));
    const auto parent = makeStation(QStringLiteral("Parent"));
    const std::vector<LidarCuboidTrack> tracks{
        makeTrack(QStringLiteral("bus"), {{frame(0), {.id = 1}}}),
        makeTrack(std::nullopt, {{frame(0), {.id = 2}}}),
        makeTrack(
            QStringLiteral("Car"), {{frame(0), {.id = 3}}},
            {makeAnswer(parent, QStringLiteral("x"), {makeAnswer(kind, QStringLiteral("van"))}),
             makeAnswer(kind, QStringLiteral("later"))}),
        makeTrack(QStringLiteral("Unlabeled"), {{frame(0), {.id = 4}}}),
        makeTrack(QStringLiteral("Car"), {{frame(0), {.id = 5}}}),
    };
    const auto byLabel =
        annotation_editor::groupCuboids(tracks, {objectId(3)}, CuboidGroupByLabel{});
    EXPECT_EQ(groupKeysOf(byLabel), (std::vector<QString>{"Car", "bus", "Unlabeled"}));
    EXPECT_EQ(byLabel[0].cuboids.size(), 2u);
    EXPECT_EQ(byLabel[0].hiddenCount, 1);
    EXPECT_EQ(byLabel[0].visibleCount, 1);
    EXPECT_EQ(byLabel[2].cuboids.size(), 2u);

    // The first answer depth first (a child before the next sibling); each mode its own
    // fallback.
    const auto byKind = annotation_editor::groupCuboids(
        tracks, {}, CuboidGroupByClassification{QStringLiteral("Kind")});
    EXPECT_EQ(groupKeysOf(byKind), (std::vector<QString>{"van", "Unclassified"}));
    EXPECT_TRUE(annotation_editor::groupCuboids({}, {}, CuboidGroupByLabel{}).empty());
}

TEST(CuboidGrouping, ToggleShowsAPartlyHiddenGroupWholeAndHidesAVisibleOne)
{
    CuboidGroupingFixture fixture({makeTrack(QStringLiteral("car"), {{frame(0), {.id = 1}}}),
                                   makeTrack(QStringLiteral("car"), {{frame(0), {.id = 2}}}),
                                   makeTrack(QStringLiteral("car"), {{frame(0), {.id = 3}}}),
                                   makeTrack(QStringLiteral("bus"), {{frame(0), {.id = 4}}})});
    fixture.manager.changeCuboidVisibility(objectId(2), false);
    fixture.cubit.updateHiddenCuboidUids(fixture.manager.hiddenCuboidUids());
    const auto &car = fixture.cubit.state().groups[1];
    ASSERT_EQ(car.key, "car");
    EXPECT_EQ(car.visibleCount, 2);
    EXPECT_EQ(car.hiddenCount, 1);

    fixture.cubit.toggleGroupVisibility(QStringLiteral("car"));
    EXPECT_TRUE(fixture.manager.hiddenCuboidUids().isEmpty());
    EXPECT_FALSE(fixture.cubit.state().hasHiddenCuboids());
    fixture.cubit.toggleGroupVisibility(QStringLiteral("car"));
    EXPECT_EQ(fixture.cubit.state().hiddenCuboidUids,
              (QSet<QUuid>{objectId(1), objectId(2), objectId(3)}));
    EXPECT_EQ(fixture.cubit.state().groups[1].hiddenCount, 3);

    fixture.cubit.isolateGroup(QStringLiteral("bus"));
    EXPECT_EQ(fixture.cubit.state().hiddenCuboidUids,
              (QSet<QUuid>{objectId(1), objectId(2), objectId(3)}));
    fixture.cubit.showAll();
    EXPECT_TRUE(fixture.cubit.state().hiddenCuboidUids.isEmpty());
}

TEST(CuboidGrouping, UnknownKeysAndEqualHiddenSetsPublishNothing)
{
    CuboidGroupingFixture fixture({makeTrack(QStringLiteral("car"), {{frame(0), {.id = 1}}})});
    fixture.cubit.toggleGroupVisibility(QStringLiteral("tram"));
    fixture.cubit.isolateGroup(QStringLiteral("tram"));
    fixture.cubit.updateHiddenCuboidUids(QSet<QUuid>{});
    EXPECT_TRUE(fixture.published.empty());
    EXPECT_TRUE(fixture.manager.hiddenCuboidUids().isEmpty());

    fixture.cubit.updateHiddenCuboidUids({objectId(1)});
    fixture.cubit.updateHiddenCuboidUids(QSet<QUuid>{objectId(1)});
    ASSERT_EQ(fixture.published.size(), 1u);
    EXPECT_EQ(fixture.published.back().groups.front().hiddenCount, 1);
}

TEST(CuboidGrouping, ChangingTheModeCollapsesEveryGroup)
{
    CuboidGroupingFixture fixture({makeTrack(QStringLiteral("car"), {{frame(0), {.id = 1}}})});
    fixture.cubit.toggleGroupExpanded(QStringLiteral("car"));
    EXPECT_TRUE(fixture.cubit.state().expandedGroupKeys.contains(QStringLiteral("car")));
    fixture.cubit.changeGroupMode(CuboidGroupByClassification{QStringLiteral("Kind")});
    EXPECT_TRUE(fixture.cubit.state().expandedGroupKeys.isEmpty());
    EXPECT_EQ(groupKeysOf(fixture.cubit.state().groups), (std::vector<QString>{"Unclassified"}));
    fixture.cubit.toggleGroupExpanded(QStringLiteral("Unclassified"));
    fixture.cubit.toggleGroupExpanded(QStringLiteral("Unclassified"));
    EXPECT_TRUE(fixture.cubit.state().expandedGroupKeys.isEmpty());
}

} // namespace lidar_cuboid_grouping_tests
