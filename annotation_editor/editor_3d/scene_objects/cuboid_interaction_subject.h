#pragma once

#include "kestrum_common/lidar/lidar_frame_key.h"

#include <QUuid>

#include <optional>

namespace scene {
struct Intersection;
}

namespace annotation_editor {

// The frame and the object behind a ray hit on a cuboid.
struct CuboidRaycastInfo
{
    kestrum::common::LidarFrameKey frameKey;
    QUuid objectId;

    bool operator==(const CuboidRaycastInfo &) const = default;
};

// Implemented by the scene objects that stand for cuboids in picking: a mesh per cuboid, or
// an instanced mesh with one instance per cuboid.
class CuboidInteractionSubject
{
public:
    virtual ~CuboidInteractionSubject() = default;
    // The cuboid behind a hit on this object; none when the hit names no cuboid (an instance
    // index that is missing or out of range).
    [[nodiscard]] virtual std::optional<CuboidRaycastInfo>
    cuboidRaycastInfo(const scene::Intersection &intersection) const = 0;
};

// The cuboid behind a hit, when the hit object is a cuboid interaction subject.
[[nodiscard]] std::optional<CuboidRaycastInfo>
cuboidRaycastInfoFromIntersection(const scene::Intersection &intersection);

} // namespace annotation_editor
