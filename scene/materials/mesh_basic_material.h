#pragma once

#include "scene/materials/material.h"

namespace scene {

// Unlit surfaces in one colour, optionally textured (uv attribute) or drawn as triangle edges.
class MeshBasicMaterial final : public Material
{
public:
    [[nodiscard]] MaterialKind kind() const override { return MaterialKind::MeshBasic; }

    Color color;
    std::shared_ptr<Texture> map;
    bool wireframe = false;
};

} // namespace scene
