#pragma once

#include "kestrum_common/utils/geometry_point.h"

#include <optional>
#include <vector>

namespace kestrum::common {

// The vertex the polygon tool is about to add, kept on the figure while the user aims.
struct PendingVertexConfig
{
    // Existing vertex the new one connects from.
    std::optional<int> firstConnectionVertexIndex;
    // Existing vertex it connects to (splitting the side between the two).
    std::optional<int> secondConnectionVertexIndex;
    // Screen alignment of the aiming handle, each axis -1 to 1.
    Point2d aimAlignment;
    std::optional<std::vector<Point2d>> previewPath;

    // Keeps both indices. The preview path is dropped when `clearPreviewPath` is set or the
    // alignment changes; otherwise it becomes the given one or stays.
    [[nodiscard]] PendingVertexConfig
    copyWith(std::optional<Point2d> newAimAlignment = std::nullopt,
             std::optional<std::vector<Point2d>> newPreviewPath = std::nullopt,
             bool clearPreviewPath = false) const
    {
        PendingVertexConfig copy = *this;
        if (newAimAlignment)
            copy.aimAlignment = *newAimAlignment;
        if (clearPreviewPath || (newAimAlignment && *newAimAlignment != aimAlignment))
            copy.previewPath = std::nullopt;
        else if (newPreviewPath)
            copy.previewPath = std::move(newPreviewPath);
        return copy;
    }

    bool operator==(const PendingVertexConfig &) const = default;
};

} // namespace kestrum::common
