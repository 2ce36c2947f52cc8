#include "scene/core/perspective_camera.h"

#include <cmath>
#include <numbers>

namespace scene {

PerspectiveCamera::PerspectiveCamera(float fovDegrees, float aspectRatio, float nearPlane,
                                     float farPlane)
    : fov(fovDegrees), aspect(aspectRatio)
{
    near = nearPlane;
    far = farPlane;
    updateProjectionMatrix();
}

void PerspectiveCamera::updateProjectionMatrix()
{
    const float halfFov = fov * std::numbers::pi_v<float> / 360.0f;
    float top = near * std::tan(halfFov) / zoom;
    float height = 2 * top;
    float width = aspect * height;
    float left = -0.5f * width;
    // A view offset without a positive full size is ignored rather than dividing by zero.
    if (m_viewOffset && m_viewOffset->fullWidth > 0 && m_viewOffset->fullHeight > 0) {
        const ViewOffset &v = *m_viewOffset;
        left += v.offsetX * width / v.fullWidth;
        top -= v.offsetY * height / v.fullHeight;
        width *= v.width / v.fullWidth;
        height *= v.height / v.fullHeight;
    }
    setProjectionMatrix(makePerspective(left, left + width, top, top - height, near, far));
}

} // namespace scene
