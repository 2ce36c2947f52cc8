#pragma once

#include "scene/objects/renderable.h"

namespace scene {

// Point sprites, one per vertex; hit when within the caster's points threshold of the ray.
class Points final : public Renderable
{
public:
    using Renderable::Renderable;

    [[nodiscard]] ObjectKind kind() const override { return ObjectKind::Points; }
    void raycast(const Raycaster &raycaster, std::vector<Intersection> &out) const override;
};

} // namespace scene
