// The distance-from-ego ruler: barriers in distance order, the effective filter distance and
// the palette of new barriers.

#include "annotation_editor/editor_3d/ruler/distance_from_ego_ruler_cubit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace annotation_editor;

namespace {

std::vector<double> barrierDistances(const DistanceFromEgoRulerCubitState &state)
{
    std::vector<double> distances;
    for (const auto &barrier : state.barriers)
        distances.push_back(barrier.distance);
    return distances;
}

} // namespace

TEST(DistanceFromEgoRuler, StartsWithOneDisabledBarrierAndShowsAllPoints)
{
    DistanceFromEgoRulerCubit ruler;
    const auto &state = ruler.state();
    EXPECT_FALSE(state.globalBarriersEnabled);
    EXPECT_TRUE(state.showPointsOutside);
    ASSERT_EQ(state.barriers.size(), 1u);
    EXPECT_EQ(state.barriers[0].distance, 250);
    EXPECT_FALSE(state.barriers[0].enabled);
    EXPECT_EQ(state.barriers[0].color, 0xFF00FF00u);
    EXPECT_EQ(state.barriers[0].id.size(), 36);
    EXPECT_FALSE(state.effectiveFilterDistance());
    EXPECT_EQ(state.distance(), 250);

    ruler.toggleBarrierEnabled();
    EXPECT_TRUE(ruler.state().globalBarriersEnabled);
    EXPECT_FALSE(ruler.state().effectiveFilterDistance()) << "the global switch is not consulted";
    ruler.toggleShowPointsOutside();
    EXPECT_FALSE(ruler.state().showPointsOutside);
}

TEST(DistanceFromEgoRuler, AddsBarriersInDistanceOrderWithThePaletteWrapping)
{
    DistanceFromEgoRulerCubit ruler;
    ruler.addBarrier(150);
    EXPECT_EQ(barrierDistances(ruler.state()), (std::vector<double>{150, 250}));
    EXPECT_EQ(ruler.state().barriers[0].color, 0xFF00FFFFu);
    EXPECT_TRUE(ruler.state().barriers[0].enabled);
    EXPECT_EQ(ruler.state().effectiveFilterDistance(), 150);

    ruler.addBarrier(75);
    ruler.addBarrier(200);
    EXPECT_EQ(ruler.state().effectiveFilterDistance(), 200)
        << "the largest enabled, not the nearest";
    ruler.addBarrier(300);
    ruler.addBarrier(50);
    // The fifth barrier added (the sixth in the list) takes the first colour again.
    const auto fifth = ruler.findBarrierByDistance(50);
    ASSERT_TRUE(fifth);
    EXPECT_EQ(fifth->color, 0xFF00FF00u);
    EXPECT_EQ(ruler.findBarrierByDistance(300)->color, 0xFFFF8800u);
    EXPECT_EQ(barrierDistances(ruler.state()), (std::vector<double>{50, 75, 150, 200, 250, 300}));
}

TEST(DistanceFromEgoRuler, ExactDistancesAreAddedOnceAndBadDistancesRefused)
{
    DistanceFromEgoRulerCubit ruler;
    ruler.addBarrier(100.0);
    ruler.addBarrier(100);
    ruler.addBarrier(250);
    EXPECT_EQ(barrierDistances(ruler.state()), (std::vector<double>{100, 250}));
    EXPECT_FALSE(ruler.findBarrierByDistance(250)->enabled) << "an existing disabled barrier stays";
    ruler.addBarrier(100.5);
    EXPECT_EQ(barrierDistances(ruler.state()), (std::vector<double>{100, 100.5, 250}));

    for (const double bad : {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(), 0.0, -5.0}) {
        ruler.addBarrier(bad);
        ruler.toggleOrAddBarrier(bad);
    }
    EXPECT_EQ(barrierDistances(ruler.state()), (std::vector<double>{100, 100.5, 250}));
}

TEST(DistanceFromEgoRuler, ToggleOrAddAndRemoveByIdKeepTheOrder)
{
    DistanceFromEgoRulerCubit ruler;
    ruler.toggleOrAddBarrier(250);
    ASSERT_EQ(ruler.state().barriers.size(), 1u);
    EXPECT_TRUE(ruler.state().barriers[0].enabled) << "the existing barrier is switched on";
    ruler.toggleOrAddBarrier(75);
    EXPECT_EQ(barrierDistances(ruler.state()), (std::vector<double>{75, 250}));

    const QString nearId = ruler.state().barriers[0].id;
    ruler.toggleBarrierEnabledById(nearId);
    EXPECT_FALSE(ruler.state().barriers[0].enabled);
    EXPECT_TRUE(ruler.state().barriers[1].enabled);

    const auto before = ruler.state();
    ruler.toggleBarrierEnabledById(QStringLiteral("no such id"));
    ruler.removeBarrier(QStringLiteral("no such id"));
    EXPECT_EQ(ruler.state(), before);

    ruler.removeBarrier(nearId);
    EXPECT_EQ(barrierDistances(ruler.state()), (std::vector<double>{250}));
}
