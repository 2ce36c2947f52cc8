#pragma once

#include "scene/math/scene_math.h"

namespace annotation_editor::gpu_canvas {

// The perspective camera of a shared GPU canvas client: a look-at view and a fixed vertical
// field of view of 0.8 rad, near 0.1 and far 100. Only the projection is computed at
// construction; the view and combined matrices stay identity until the first setPosition,
// setTarget or updateAspect.
class PerspectiveCamera
{
public:
    static constexpr float kFovY = 0.8f;
    static constexpr float kNear = 0.1f;
    static constexpr float kFar = 100.0f;

    PerspectiveCamera();

    void setPosition(const scene::Vec3 &position);
    void setTarget(const scene::Vec3 &target);
    void updateAspect(float aspect);

    [[nodiscard]] const scene::Mat4 &viewMatrix() const { return m_view; }
    [[nodiscard]] const scene::Mat4 &projectionMatrix() const { return m_projection; }
    [[nodiscard]] const scene::Mat4 &combinedMatrix() const { return m_combined; }
    [[nodiscard]] const scene::Vec3 &position() const { return m_position; }
    [[nodiscard]] const scene::Vec3 &target() const { return m_target; }
    [[nodiscard]] const scene::Vec3 &up() const { return m_up; }
    [[nodiscard]] float aspect() const { return m_aspect; }

private:
    void updateViewAndCombined();

    scene::Mat4 m_view = scene::Mat4::Identity();
    scene::Mat4 m_projection = scene::Mat4::Identity();
    scene::Mat4 m_combined = scene::Mat4::Identity();
    scene::Vec3 m_position{0, 0, 10};
    scene::Vec3 m_target{0, 0, 0};
    scene::Vec3 m_up{0, 1, 0};
    float m_aspect = 1;
};

// The orthographic camera of a shared GPU canvas client: it never turns, looks along -Z and
// shows a fixed width of 4 world units; the height follows the viewport's aspect. Nothing is
// computed before the first updateViewport.
class OrthographicCamera
{
public:
    static constexpr float kViewWidth = 4.0f;
    static constexpr float kFar = 10.0f;

    explicit OrthographicCamera(float near) : m_near(near) {}

    // Width and height in device pixels.
    void updateViewport(int width, int height);

    [[nodiscard]] const scene::Mat4 &viewMatrix() const { return m_view; }
    [[nodiscard]] const scene::Mat4 &projectionMatrix() const { return m_projection; }
    [[nodiscard]] const scene::Mat4 &combinedMatrix() const { return m_combined; }
    [[nodiscard]] const scene::Vec3 &position() const { return m_position; }
    [[nodiscard]] float left() const { return m_left; }
    [[nodiscard]] float right() const { return m_right; }
    [[nodiscard]] float top() const { return m_top; }
    [[nodiscard]] float bottom() const { return m_bottom; }
    [[nodiscard]] float near() const { return m_near; }

private:
    scene::Mat4 m_view = scene::Mat4::Identity();
    scene::Mat4 m_projection = scene::Mat4::Identity();
    scene::Mat4 m_combined = scene::Mat4::Identity();
    scene::Vec3 m_position{0, 0, 10};
    float m_left = -2;
    float m_right = 2;
    float m_top = 1.5f;
    float m_bottom = -1.5f;
    float m_near;
};

// Matrix builders shared by the two cameras (rows and columns as written in the header).
void setLookAtViewMatrix(scene::Mat4 &matrix, const scene::Vec3 &position,
                         const scene::Vec3 &target, const scene::Vec3 &up);
void setPerspectiveMatrix(scene::Mat4 &matrix, float fovY, float aspect, float near, float far);
void setOrthographicMatrix(scene::Mat4 &matrix, float left, float right, float bottom, float top,
                           float near, float far);

} // namespace annotation_editor::gpu_canvas
