#pragma once

#include "scene/core/object3d.h"
#include "scene/math/color.h"

namespace scene {

// Light reaching every surface equally (standard materials only).
class AmbientLight final : public Object3D
{
public:
    [[nodiscard]] ObjectKind kind() const override { return ObjectKind::AmbientLight; }
    Color color;
    float intensity = 1.0f;
};

// Parallel light shining from the light's world position toward target (world point).
class DirectionalLight final : public Object3D
{
public:
    [[nodiscard]] ObjectKind kind() const override { return ObjectKind::DirectionalLight; }
    Color color;
    float intensity = 1.0f;
    Vec3 target = Vec3::Zero();
};

} // namespace scene
