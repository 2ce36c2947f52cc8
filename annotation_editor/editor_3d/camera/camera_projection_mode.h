#pragma once

#include "scene/math/scene_math.h"

#include <variant>

namespace kestrum::common::pointcloud {
class PointCloudCuboid;
}

namespace annotation_editor {

// The usual perspective view; every instance equals every other.
struct PerspectiveCameraProjectionMode
{
    bool operator==(const PerspectiveCameraProjectionMode &) const = default;
};

// An orthographic view of one point of interest (a selected cuboid): its position and
// orientation, how far it extends (widens the depth range) and the zoom.
struct OrthographicCameraProjectionModeWithPoi
{
    scene::Vec3 poiPosition = scene::Vec3::Zero();
    scene::Quat poiQuaternion = scene::Quat::Identity();
    double poiSize = 0;
    double zoom = 1;

    // The cuboid's world position and orientation, its biggest diagonal as the size, zoom 1.
    [[nodiscard]] static OrthographicCameraProjectionModeWithPoi
    forCuboid(const kestrum::common::pointcloud::PointCloudCuboid &cuboid);

    // The object's axes (1, 0, 0), (0, 1, 0) and (0, 0, 1) turned by its orientation.
    [[nodiscard]] scene::Vec3 poiForwardVector() const;
    [[nodiscard]] scene::Vec3 poiLeftVector() const;
    [[nodiscard]] scene::Vec3 poiUpVector() const;

    [[nodiscard]] OrthographicCameraProjectionModeWithPoi copyWith(double newZoom) const
    {
        auto copy = *this;
        copy.zoom = newZoom;
        return copy;
    }

    bool operator==(const OrthographicCameraProjectionModeWithPoi &other) const;
};

// An orthographic view straight down; topPoi and bottomPoi are the ground points seen at the
// top and bottom edge of the view when the mode was made.
struct TopDownOrthographicCameraProjectionMode
{
    double zoom = 1;
    scene::Vec3 topPoi = scene::Vec3::Zero();
    scene::Vec3 bottomPoi = scene::Vec3::Zero();

    [[nodiscard]] TopDownOrthographicCameraProjectionMode copyWith(double newZoom) const
    {
        auto copy = *this;
        copy.zoom = newZoom;
        return copy;
    }

    bool operator==(const TopDownOrthographicCameraProjectionMode &other) const
    {
        return zoom == other.zoom && topPoi == other.topPoi && bottomPoi == other.bottomPoi;
    }
};

using CameraProjectionMode =
    std::variant<PerspectiveCameraProjectionMode, OrthographicCameraProjectionModeWithPoi,
                 TopDownOrthographicCameraProjectionMode>;

} // namespace annotation_editor
