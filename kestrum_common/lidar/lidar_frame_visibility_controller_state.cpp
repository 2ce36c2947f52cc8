#include "kestrum_common/lidar/lidar_frame_visibility_controller_state.h"

namespace kestrum::common {

LidarFrameVisibilityControllerState::LidarFrameVisibilityControllerState(List list)
    : m_list(std::move(list))
{
    m_list.forEach([this](int, FrameVisibility visibility) {
        if (visibility == FrameVisibility::visible)
            ++m_visibleFramesCount;
        else if (visibility == FrameVisibility::hidden)
            m_hasHiddenFrames = true;
    });
}

std::vector<int> LidarFrameVisibilityControllerState::hiddenFramesSequenceIndices() const
{
    return m_list.sequenceIndicesWhere(
        [](FrameVisibility visibility) { return visibility == FrameVisibility::hidden; });
}

} // namespace kestrum::common
