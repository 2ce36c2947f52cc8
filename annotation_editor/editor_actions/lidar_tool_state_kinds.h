#pragma once

#include <memory>

namespace kestrum::common::pointcloud {
class PointCloudCuboid;
}

namespace annotation_editor {

// The cuboid tool's editing state, as the camera actions see it (the tool implements it on
// that state).
class EditingLidarCuboidStateKind
{
public:
    virtual ~EditingLidarCuboidStateKind() = default;
    // The cuboid being edited; null while none is set.
    [[nodiscard]] virtual std::shared_ptr<const kestrum::common::pointcloud::PointCloudCuboid>
    editedCuboid() const = 0;
};

// Marks the point-cloud polyline tool's state with a selected polyline.
class SelectedPointCloudPolylineStateKind
{
public:
    virtual ~SelectedPointCloudPolylineStateKind() = default;
};

// Marks the states of the point-cloud segmentation tool (deactivated included).
class LidarSegmentationToolStateKind
{
public:
    virtual ~LidarSegmentationToolStateKind() = default;
};

} // namespace annotation_editor
