#pragma once

#include "annotation_editor/tools/common/handle.h"

#include "scene/math/color.h"
#include "scene/math/scene_math.h"

#include <memory>

namespace scene {
class BufferGeometry;
class Material;
class Object3D;
} // namespace scene

namespace annotation_editor {

// The shapes shared by every handle object of one manager, and the builders of the handle
// objects. Every pickable part a builder makes carries the handle in its user data.
struct EditorHandleShapes
{
    // Shaft: closed cylinder of radius 0.05 from z = 0 to z = 1. Head: cone of radius 0.125
    // from z = 0.875 to z = 1.125. Disc: octagon of radius 0.5 in the xy plane. Pick sphere:
    // radius 1 with an invisible material.
    std::shared_ptr<scene::BufferGeometry> shaft;
    std::shared_ptr<scene::BufferGeometry> head;
    std::shared_ptr<scene::BufferGeometry> discShape;
    std::shared_ptr<scene::BufferGeometry> pickSphereShape;
    std::shared_ptr<scene::Material> pickSphereMaterial;

    [[nodiscard]] static EditorHandleShapes create();
    [[nodiscard]] bool isShared(const scene::BufferGeometry &geometry) const;
    [[nodiscard]] bool isShared(const scene::Material &material) const;

    // A group at base whose +z points along direction; it runs 1.125 along it.
    [[nodiscard]] std::shared_ptr<scene::Object3D> arrow(const scene::Vec3 &base,
                                                         const scene::Vec3 &direction,
                                                         const scene::Color &color,
                                                         const HandlePtr &handle) const;
    // A disc at position facing along normal, drawn on both sides without depth writes.
    [[nodiscard]] std::shared_ptr<scene::Object3D> disc(const scene::Vec3 &position,
                                                        const scene::Vec3 &normal,
                                                        const scene::Color &color,
                                                        const HandlePtr &handle) const;
    // A circle of the radius in the local xy plane (129 points, first equal to last).
    [[nodiscard]] std::shared_ptr<scene::Object3D> ring(const scene::Vec3 &position,
                                                        const scene::Quat &rotation, float radius,
                                                        const scene::Color &color,
                                                        const HandlePtr &handle) const;
    // Never drawn, but hit by rays; scale 0.1 until the camera rescales it.
    [[nodiscard]] std::shared_ptr<scene::Object3D> pickSphere(const scene::Vec3 &position,
                                                              const HandlePtr &handle) const;
};

} // namespace annotation_editor
