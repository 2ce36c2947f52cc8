#pragma once

#include "scene/objects/renderable.h"

namespace scene {

// Triangles (indexed or not); ray casting respects the material's side.
class Mesh : public Renderable
{
public:
    using Renderable::Renderable;

    [[nodiscard]] ObjectKind kind() const override { return ObjectKind::Mesh; }
    void raycast(const Raycaster &raycaster, std::vector<Intersection> &out) const override;

protected:
    // Hits of the triangles under the given world matrix, tagged with instanceId.
    void raycastTriangles(const Raycaster &raycaster, const Mat4 &world, int instanceId,
                          std::vector<Intersection> &out) const;
};

} // namespace scene
