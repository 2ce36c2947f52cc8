#pragma once

#include "kestrum_common/lidar/frame_index_in_sequence_based_list.h"
#include "kestrum_common/lidar/frame_visibility.h"

#include <vector>

namespace kestrum::common {

// The visibility of every frame of a sequence range, with its visible count and whether
// any frame is hidden, both computed once when the state is built.
class LidarFrameVisibilityControllerState
{
public:
    using List = FrameIndexInSequenceBasedList<FrameVisibility>;

    explicit LidarFrameVisibilityControllerState(List list);

    [[nodiscard]] const List &list() const { return m_list; }
    [[nodiscard]] int visibleFramesCount() const { return m_visibleFramesCount; }
    [[nodiscard]] bool hasHiddenFrames() const { return m_hasHiddenFrames; }
    [[nodiscard]] std::vector<int> hiddenFramesSequenceIndices() const;
    [[nodiscard]] LidarFrameVisibilityControllerState copyWith(List list) const
    {
        return LidarFrameVisibilityControllerState(std::move(list));
    }

    bool operator==(const LidarFrameVisibilityControllerState &) const = default;

private:
    List m_list;
    int m_visibleFramesCount = 0;
    bool m_hasHiddenFrames = false;
};

} // namespace kestrum::common
