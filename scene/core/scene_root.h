#pragma once

#include "scene/core/object3d.h"
#include "scene/math/color.h"

#include <optional>

namespace scene {

// Root of a drawable tree. With a background colour the renderer clears to it before drawing
// (within the current viewport/scissor); without one it leaves the target as it is.
class Scene final : public Object3D
{
public:
    [[nodiscard]] ObjectKind kind() const override { return ObjectKind::Scene; }

    std::optional<Color> background;
    // When true the renderer updates the world matrices before each render.
    bool matrixWorldAutoUpdate = true;
};

} // namespace scene
