#pragma once

#include "scene/materials/material.h"

namespace scene {

// Unlit one-pixel lines.
class LineBasicMaterial final : public Material
{
public:
    [[nodiscard]] MaterialKind kind() const override { return MaterialKind::LineBasic; }

    Color color;
};

} // namespace scene
