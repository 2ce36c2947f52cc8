#pragma once

#include "kestrum_common/lidar/frames_navigation_strategy.h"
#include "kestrum_common/lidar/lidar_frame_visibility_controller_state.h"
#include "kestrum_common/lidar/selected_frame_state.h"

namespace kestrum::common {

struct FrameSelectionAndVisibilityControllerState
{
    LidarFrameVisibilityControllerState frameVisibilityState;
    SelectedFrameState selectedFrameState;
    FramesNavigationStrategy strategy;
    bool isMapMode = false;

    bool operator==(const FrameSelectionAndVisibilityControllerState &) const = default;
};

} // namespace kestrum::common
