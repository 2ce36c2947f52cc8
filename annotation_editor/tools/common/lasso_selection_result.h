#pragma once

#include "kestrum_common/lidar/box3.h"
#include "kestrum_common/lidar/lidar_frame_key.h"

#include <limits>
#include <map>
#include <vector>

namespace annotation_editor {

// The lidar points a confirmed lasso selected: their indices per frame (only frames with at
// least one point, in frame order) and the world-space box around them.
struct SelectionResult
{
    std::map<kestrum::common::LidarFrameKey, std::vector<int>> pointIndicesByFrame;
    kestrum::common::Box3 boundingBox = emptyBox();

    // The box around nothing: minimum +infinity and maximum -infinity on every axis.
    [[nodiscard]] static kestrum::common::Box3 emptyBox()
    {
        constexpr double infinity = std::numeric_limits<double>::infinity();
        return kestrum::common::Box3{{infinity, infinity, infinity},
                                     {-infinity, -infinity, -infinity}};
    }

    bool operator==(const SelectionResult &) const = default;
};

} // namespace annotation_editor
