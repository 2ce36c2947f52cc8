#pragma once

#include "scene/core/buffer_geometry.h"
#include "scene/core/object3d.h"
#include "scene/materials/material.h"

namespace scene {

// An object the renderer draws: one geometry with one material.
class Renderable : public Object3D
{
public:
    Renderable(std::shared_ptr<BufferGeometry> geometry, std::shared_ptr<Material> material)
        : geometry(std::move(geometry)), material(std::move(material))
    {}

    std::shared_ptr<BufferGeometry> geometry;
    std::shared_ptr<Material> material;
};

} // namespace scene
