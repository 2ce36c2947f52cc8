#pragma once

#include "scene/objects/renderable.h"

namespace scene {

enum class LineMode : std::uint8_t { Strip, Segments, Loop };

// Lines through the vertices: a strip, separate pairs (Segments) or a closed loop. Hit when
// within the caster's line threshold of the ray.
class Line : public Renderable
{
public:
    Line(std::shared_ptr<BufferGeometry> geometry, std::shared_ptr<Material> material,
         LineMode mode = LineMode::Strip)
        : Renderable(std::move(geometry), std::move(material)), m_mode(mode)
    {}

    [[nodiscard]] ObjectKind kind() const override { return ObjectKind::Line; }
    [[nodiscard]] LineMode mode() const { return m_mode; }
    void raycast(const Raycaster &raycaster, std::vector<Intersection> &out) const override;

private:
    LineMode m_mode;
};

class LineSegments final : public Line
{
public:
    LineSegments(std::shared_ptr<BufferGeometry> geometry, std::shared_ptr<Material> material)
        : Line(std::move(geometry), std::move(material), LineMode::Segments)
    {}
};

class LineLoop final : public Line
{
public:
    LineLoop(std::shared_ptr<BufferGeometry> geometry, std::shared_ptr<Material> material)
        : Line(std::move(geometry), std::move(material), LineMode::Loop)
    {}
};

} // namespace scene
