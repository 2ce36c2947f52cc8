#include "kestrum_common/utils/debug_cubit.h"

#include "testing/test_helpers.h"

#include <gtest/gtest.h>

#include <vector>

using kestrum::common::DebugCubit;
using kestrum::common::DebugCubitState;
namespace debug_switches = kestrum::common::debug_switches;

namespace {

int differingSwitches(const DebugCubitState &a, const DebugCubitState &b)
{
    const std::vector<bool DebugCubitState::*> fields{
        &DebugCubitState::allTrainingsPassed, &DebugCubitState::cuboidGridShowImages,
        &DebugCubitState::enable2DImageRoll, &DebugCubitState::enableCameraImagesCacheLogs,
        &DebugCubitState::multiWindowConfigShowAddToEdgeAreas, &DebugCubitState::multiWindowConfigShowFullLengthAreas,
        &DebugCubitState::multiWindowConfigShowSplitHalfAreas, &DebugCubitState::priceEstimationEnabled,
        &DebugCubitState::showAllLearningModules, &DebugCubitState::showCameraFocusAreaIn3d,
        &DebugCubitState::showMapOnItemDetail, &DebugCubitState::showNotifications,
        &DebugCubitState::showPointCloudApproximation, &DebugCubitState::showProjectBuilderV2,
        &DebugCubitState::showProjectOverviewV2, &DebugCubitState::showStaffBanner,
        &DebugCubitState::stationsShowInputCount, &DebugCubitState::showPerformanceOverlay,
        &DebugCubitState::multiWindowConfigShowResizeAreas};
    int count = 0;
    for (auto field : fields)
        count += (a.*field != b.*field) ? 1 : 0;
    return count;
}

} // namespace

TEST(DebugCubit, EachToggleFlipsExactlyOneSwitchAndTwiceRestores)
{
    using Toggle = void (DebugCubit::*)();
    const Toggle toggles[] = {
        &DebugCubit::toggleAllTrainingsPassed, &DebugCubit::toggleCuboidGridShowImages,
        &DebugCubit::toggleEnable2DImageRoll, &DebugCubit::toggleEnableCameraImagesCacheLogs,
        &DebugCubit::toggleMultiWindowConfigShowAddToEdgeAreas, &DebugCubit::toggleMultiWindowConfigShowFullLengthAreas,
        &DebugCubit::toggleMultiWindowConfigShowSplitHalfAreas, &DebugCubit::togglePriceEstimationEnabled,
        &DebugCubit::toggleShowAllLearningModules, &DebugCubit::toggleShowCameraFocusAreaIn3d,
        &DebugCubit::toggleShowMapOnItemDetail, &DebugCubit::toggleShowNotifications,
        &DebugCubit::toggleShowPointCloudApproximation, &DebugCubit::toggleShowProjectBuilderV2,
        &DebugCubit::toggleShowProjectOverviewV2, &DebugCubit::toggleShowStaffBanner,
        &DebugCubit::toggleStationsShowInputCount, &DebugCubit::toggleShowPerformanceOverlay,
        &DebugCubit::toggleMultiWindowConfigShowResizeAreas};
    DebugCubit cubit;
    for (std::size_t i = 0; i < std::size(toggles); ++i) {
        SCOPED_TRACE(i);
        const DebugCubitState before = cubit.state();
        (cubit.*toggles[i])();
        EXPECT_EQ(differingSwitches(before, cubit.state()), 1);
        (cubit.*toggles[i])();
        EXPECT_EQ(cubit.state(), before);
    }
    EXPECT_FALSE(debug_switches::showResizeAreas());
}

TEST(DebugCubit, DefaultsMatchTheStaffMenu)
{
    const auto state = DebugCubitState::initial();
    EXPECT_TRUE(state.showStaffBanner);
    EXPECT_TRUE(state.enable2DImageRoll);
    EXPECT_TRUE(state.showMapOnItemDetail);
    EXPECT_TRUE(state.showNotifications);
    EXPECT_TRUE(state.showProjectBuilderV2);
    EXPECT_TRUE(state.showProjectOverviewV2);
    EXPECT_FALSE(state.showPerformanceOverlay);
    EXPECT_FALSE(state.allTrainingsPassed);
}

TEST(DebugCubit, LosingDebugAccessRestoresDefaultsButKeepsTheResizeSwitch)
{
    DebugCubit cubit;
    QObject context;
    int published = 0;
    cubit.listen(&context, [&](const DebugCubitState &) { ++published; });

    cubit.onDebugAccessChanged(false); // already at the defaults: nothing changes
    testing_support::processEvents();
    EXPECT_EQ(published, 0);

    cubit.toggleShowPerformanceOverlay();
    cubit.toggleMultiWindowConfigShowResizeAreas();
    cubit.onDebugAccessChanged(true);
    EXPECT_TRUE(cubit.state().showPerformanceOverlay);

    cubit.onDebugAccessChanged(false);
    EXPECT_FALSE(cubit.state().showPerformanceOverlay);
    EXPECT_TRUE(cubit.state().multiWindowConfigShowResizeAreas);
    EXPECT_TRUE(debug_switches::showResizeAreas());
    cubit.toggleMultiWindowConfigShowResizeAreas();
}

TEST(DebugCubit, TheCacheLogSwitchFollowsOnlyTheMenuAndTheDefaults)
{
    DebugCubit cubit;
    cubit.toggleEnableCameraImagesCacheLogs();
    EXPECT_TRUE(cubit.state().enableCameraImagesCacheLogs);
    EXPECT_FALSE(debug_switches::cameraImagesCacheLogs());
    debug_switches::setCameraImagesCacheLogs(true); // what the debug menu does
    (void)DebugCubitState::initial();
    EXPECT_FALSE(debug_switches::cameraImagesCacheLogs());
}
