#pragma once

#include "scene/materials/material.h"

namespace scene {

// Square points of `size` pixels, or world units scaled by distance with sizeAttenuation.
class PointsMaterial final : public Material
{
public:
    [[nodiscard]] MaterialKind kind() const override { return MaterialKind::Points; }

    Color color;
    float size = 1.0f;
    bool sizeAttenuation = true;
    std::shared_ptr<Texture> map;
};

} // namespace scene
