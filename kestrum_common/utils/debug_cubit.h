#pragma once

#include "kestrum_core/state/cubit.h"

namespace kestrum::common {

// Process-wide switches beside the debug state (never stored).
namespace debug_switches {
// Drawing of the resize areas of multi-window frames; only the resize-areas toggle flips it.
bool showResizeAreas();
void setShowResizeAreas(bool value);
// Read by the camera-image cache before it logs.
bool cameraImagesCacheLogs();
void setCameraImagesCacheLogs(bool value);
} // namespace debug_switches

// The staff debug switches.
struct DebugCubitState
{
    bool allTrainingsPassed = false;
    bool cuboidGridShowImages = false;
    bool enable2DImageRoll = true;
    bool enableCameraImagesCacheLogs = false;
    bool multiWindowConfigShowAddToEdgeAreas = false;
    bool multiWindowConfigShowFullLengthAreas = false;
    bool multiWindowConfigShowSplitHalfAreas = false;
    bool priceEstimationEnabled = false;
    bool showAllLearningModules = false;
    bool showCameraFocusAreaIn3d = false;
    bool showMapOnItemDetail = true;
    bool showNotifications = true;
    bool showPointCloudApproximation = false;
    bool showProjectBuilderV2 = true;
    bool showProjectOverviewV2 = true;
    bool showStaffBanner = true;
    bool stationsShowInputCount = false;
    bool showPerformanceOverlay = false;
    // Copied from the process-wide resize-areas switch whenever a state is built.
    bool multiWindowConfigShowResizeAreas = debug_switches::showResizeAreas();

    // The defaults; also resets the camera-image cache logging switch to its default.
    static DebugCubitState initial();

    bool operator==(const DebugCubitState &) const = default;
};

// App-wide holder of the staff debug switches; each toggle flips one switch.
class DebugCubit final : public core::Cubit<DebugCubitState>
{
public:
    explicit DebugCubit(QObject *parent = nullptr);

    void toggleAllTrainingsPassed();
    void toggleCuboidGridShowImages();
    void toggleEnable2DImageRoll();
    void toggleEnableCameraImagesCacheLogs();
    void toggleMultiWindowConfigShowAddToEdgeAreas();
    void toggleMultiWindowConfigShowFullLengthAreas();
    void toggleMultiWindowConfigShowSplitHalfAreas();
    void togglePriceEstimationEnabled();
    void toggleShowAllLearningModules();
    void toggleShowCameraFocusAreaIn3d();
    void toggleShowMapOnItemDetail();
    void toggleShowNotifications();
    void toggleShowPointCloudApproximation();
    void toggleShowProjectBuilderV2();
    void toggleShowProjectOverviewV2();
    void toggleShowStaffBanner();
    void toggleStationsShowInputCount();
    void toggleShowPerformanceOverlay();
    // Flips the process-wide switch and republishes the state, which picks it up.
    void toggleMultiWindowConfigShowResizeAreas();

    // Losing debug access returns every switch to its default; gaining it changes nothing.
    void onDebugAccessChanged(bool hasAccess);

private:
    void toggle(bool DebugCubitState::*field);
};

} // namespace kestrum::common
