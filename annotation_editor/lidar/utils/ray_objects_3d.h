#pragma once

#include "scene/core/object3d.h"
#include "scene/math/ray.h"

#include <memory>

namespace scene {
class BufferAttribute;
class Line;
} // namespace scene

namespace annotation_editor {

// Rays are drawn this far from their origin (scene units).
inline constexpr float kDrawnRayLength = 500.0f;

// The ray of the image pixel under the mouse: a white line from the ray's origin along its
// direction. It reads the ray it was made on (owned by the cursor-ray notifier, which updates
// it in place and must outlive this object) whenever it is told the ray changed.
class RayObject3d final : public scene::Object3D
{
public:
    RayObject3d(const scene::Ray &ray, bool visible);

    [[nodiscard]] scene::ObjectKind kind() const override { return scene::ObjectKind::Group; }
    // Sets the visibility; when visible, moves the line's two vertices to the current ray.
    void onRayChanged(bool visible);
    [[nodiscard]] const std::shared_ptr<scene::Line> &line() const { return m_line; }

private:
    void moveLineToRay();

    const scene::Ray &m_ray;
    scene::Vec3 m_endPoint = scene::Vec3::Zero();
    std::shared_ptr<scene::Line> m_line;
    scene::BufferAttribute *m_positions = nullptr;
};

// A ray the user pinned: a yellow line that never changes.
class PersistentRayObject3d final : public scene::Object3D
{
public:
    PersistentRayObject3d(const scene::Vec3 &origin, const scene::Vec3 &direction);

    [[nodiscard]] scene::ObjectKind kind() const override { return scene::ObjectKind::Group; }
    [[nodiscard]] const std::shared_ptr<scene::Line> &line() const { return m_line; }

private:
    std::shared_ptr<scene::Line> m_line;
};

} // namespace annotation_editor
