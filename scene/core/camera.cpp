#include "scene/core/camera.h"

namespace scene {

void Camera::updateMatrixWorld()
{
    Object3D::updateMatrixWorld();
    m_matrixWorldInverse = matrixWorld().inverse();
}

Vec3 Camera::worldDirection() const
{
    return -matrixWorld().block<3, 1>(0, 2).normalized();
}

Vec3 Camera::project(const Vec3 &world) const
{
    return transformPoint(m_projectionMatrix * m_matrixWorldInverse, world);
}

Vec3 Camera::unproject(const Vec3 &ndc) const
{
    return transformPoint(matrixWorld() * m_projectionMatrixInverse, ndc);
}

void Camera::setViewOffset(const ViewOffset &offset)
{
    m_viewOffset = offset;
    updateProjectionMatrix();
}

void Camera::clearViewOffset()
{
    m_viewOffset.reset();
    updateProjectionMatrix();
}

void Camera::setProjectionMatrix(const Mat4 &m)
{
    m_projectionMatrix = m;
    m_projectionMatrixInverse = m.inverse();
}

} // namespace scene
