#pragma once

#include "scene/materials/material.h"

namespace scene {

// Diffuse surfaces lit by the scene's ambient and directional lights (normal attribute).
class MeshStandardMaterial final : public Material
{
public:
    [[nodiscard]] MaterialKind kind() const override { return MaterialKind::MeshStandard; }

    Color color;
    Color emissive{0, 0, 0, 1};
    std::shared_ptr<Texture> map;
};

} // namespace scene
