#include "annotation_editor/shared_gpu_canvas/canvas_cameras.h"

#include <cmath>

namespace annotation_editor::gpu_canvas {

void setLookAtViewMatrix(scene::Mat4 &matrix, const scene::Vec3 &position,
                         const scene::Vec3 &target, const scene::Vec3 &up)
{
    const scene::Vec3 f = (target - position).normalized();
    const scene::Vec3 s = f.cross(up).normalized();
    const scene::Vec3 u = s.cross(f);
    matrix << s.x(), s.y(), s.z(), -s.dot(position), //
        u.x(), u.y(), u.z(), -u.dot(position),       //
        -f.x(), -f.y(), -f.z(), f.dot(position),     //
        0, 0, 0, 1;
}

void setPerspectiveMatrix(scene::Mat4 &matrix, float fovY, float aspect, float near, float far)
{
    const float t = std::tan(fovY / 2);
    matrix.setZero();
    matrix(0, 0) = 1 / t / aspect;
    matrix(1, 1) = 1 / t;
    matrix(2, 2) = (far + near) / (near - far);
    matrix(2, 3) = 2 * far * near / (near - far);
    matrix(3, 2) = -1;
}

void setOrthographicMatrix(scene::Mat4 &matrix, float left, float right, float bottom, float top,
                           float near, float far)
{
    matrix.setIdentity();
    matrix(0, 0) = 2 / (right - left);
    matrix(1, 1) = 2 / (top - bottom);
    matrix(2, 2) = -2 / (far - near);
    matrix(0, 3) = -(right + left) / (right - left);
    matrix(1, 3) = -(top + bottom) / (top - bottom);
    matrix(2, 3) = -(far + near) / (far - near);
}

PerspectiveCamera::PerspectiveCamera()
{
    setPerspectiveMatrix(m_projection, kFovY, m_aspect, kNear, kFar);
}

void PerspectiveCamera::setPosition(const scene::Vec3 &position)
{
    m_position = position;
    updateViewAndCombined();
}

void PerspectiveCamera::setTarget(const scene::Vec3 &target)
{
    m_target = target;
    updateViewAndCombined();
}

void PerspectiveCamera::updateAspect(float aspect)
{
    m_aspect = aspect;
    setPerspectiveMatrix(m_projection, kFovY, m_aspect, kNear, kFar);
    m_combined = m_projection * m_view;
}

void PerspectiveCamera::updateViewAndCombined()
{
    setLookAtViewMatrix(m_view, m_position, m_target, m_up);
    m_combined = m_projection * m_view;
}

void OrthographicCamera::updateViewport(int width, int height)
{
    m_left = -2;
    m_right = 2;
    const float h = kViewWidth / (static_cast<float>(width) / static_cast<float>(height));
    m_top = h / 2;
    m_bottom = -h / 2;
    m_view.setIdentity();
    m_view.block<3, 1>(0, 3) = -m_position;
    setOrthographicMatrix(m_projection, m_left, m_right, m_bottom, m_top, m_near, kFar);
    m_combined = m_projection * m_view;
}

} // namespace annotation_editor::gpu_canvas
