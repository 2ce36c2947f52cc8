#include "kestrum_common/utils/debug_cubit.h"

#include <atomic>

namespace kestrum::common {
namespace debug_switches {
namespace {
std::atomic<bool> g_showResizeAreas{false};
std::atomic<bool> g_cameraImagesCacheLogs{false};
} // namespace

bool showResizeAreas() { return g_showResizeAreas; }
void setShowResizeAreas(bool value) { g_showResizeAreas = value; }
bool cameraImagesCacheLogs() { return g_cameraImagesCacheLogs; }
void setCameraImagesCacheLogs(bool value) { g_cameraImagesCacheLogs = value; }
} // namespace debug_switches

DebugCubitState DebugCubitState::initial()
{
    DebugCubitState state;
    debug_switches::setCameraImagesCacheLogs(state.enableCameraImagesCacheLogs);
    return state;
}

DebugCubit::DebugCubit(QObject *parent)
    : core::Cubit<DebugCubitState>(DebugCubitState::initial(), parent)
{
}

void DebugCubit::toggle(bool DebugCubitState::*field)
{
    DebugCubitState next = state();
    next.*field = !(next.*field);
    next.multiWindowConfigShowResizeAreas = debug_switches::showResizeAreas();
    emit(next);
}

void DebugCubit::toggleAllTrainingsPassed() { toggle(&DebugCubitState::allTrainingsPassed); }
void DebugCubit::toggleCuboidGridShowImages() { toggle(&DebugCubitState::cuboidGridShowImages); }
void DebugCubit::toggleEnable2DImageRoll() { toggle(&DebugCubitState::enable2DImageRoll); }
void DebugCubit::toggleEnableCameraImagesCacheLogs() { toggle(&DebugCubitState::enableCameraImagesCacheLogs); }
void DebugCubit::toggleMultiWindowConfigShowAddToEdgeAreas() { toggle(&DebugCubitState::multiWindowConfigShowAddToEdgeAreas); }
void DebugCubit::toggleMultiWindowConfigShowFullLengthAreas() { toggle(&DebugCubitState::multiWindowConfigShowFullLengthAreas); }
void DebugCubit::toggleMultiWindowConfigShowSplitHalfAreas() { toggle(&DebugCubitState::multiWindowConfigShowSplitHalfAreas); }
void DebugCubit::togglePriceEstimationEnabled() { toggle(&DebugCubitState::priceEstimationEnabled); }
void DebugCubit::toggleShowAllLearningModules() { toggle(&DebugCubitState::showAllLearningModules); }
void DebugCubit::toggleShowCameraFocusAreaIn3d() { toggle(&DebugCubitState::showCameraFocusAreaIn3d); }
void DebugCubit::toggleShowMapOnItemDetail() { toggle(&DebugCubitState::showMapOnItemDetail); }
void DebugCubit::toggleShowNotifications() { toggle(&DebugCubitState::showNotifications); }
void DebugCubit::toggleShowPointCloudApproximation() { toggle(&DebugCubitState::showPointCloudApproximation); }
void DebugCubit::toggleShowProjectBuilderV2() { toggle(&DebugCubitState::showProjectBuilderV2); }
void DebugCubit::toggleShowProjectOverviewV2() { toggle(&DebugCubitState::showProjectOverviewV2); }
void DebugCubit::toggleShowStaffBanner() { toggle(&DebugCubitState::showStaffBanner); }
void DebugCubit::toggleStationsShowInputCount() { toggle(&DebugCubitState::stationsShowInputCount); }
void DebugCubit::toggleShowPerformanceOverlay() { toggle(&DebugCubitState::showPerformanceOverlay); }

void DebugCubit::toggleMultiWindowConfigShowResizeAreas()
{
    debug_switches::setShowResizeAreas(!debug_switches::showResizeAreas());
    DebugCubitState next = state();
    next.multiWindowConfigShowResizeAreas = debug_switches::showResizeAreas();
    emit(next);
}

void DebugCubit::onDebugAccessChanged(bool hasAccess)
{
    if (!hasAccess)
        emit(DebugCubitState::initial());
}

} // namespace kestrum::common
