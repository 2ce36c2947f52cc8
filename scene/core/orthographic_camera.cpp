#include "scene/core/orthographic_camera.h"

namespace scene {

OrthographicCamera::OrthographicCamera(float l, float r, float t, float b, float nearPlane,
                                       float farPlane)
    : left(l), right(r), top(t), bottom(b)
{
    near = nearPlane;
    far = farPlane;
    updateProjectionMatrix();
}

void OrthographicCamera::updateProjectionMatrix()
{
    const float halfWidth = (right - left) / (2 * zoom);
    const float halfHeight = (top - bottom) / (2 * zoom);
    const float centerX = (right + left) / 2;
    const float centerY = (top + bottom) / 2;
    float l = centerX - halfWidth;
    float r = centerX + halfWidth;
    float t = centerY + halfHeight;
    float b = centerY - halfHeight;
    // A view offset without a positive full size is ignored rather than dividing by zero.
    if (m_viewOffset && m_viewOffset->fullWidth > 0 && m_viewOffset->fullHeight > 0) {
        const ViewOffset &v = *m_viewOffset;
        const float unitX = (r - l) / v.fullWidth;
        const float unitY = (t - b) / v.fullHeight;
        l += unitX * v.offsetX;
        r = l + unitX * v.width;
        t -= unitY * v.offsetY;
        b = t - unitY * v.height;
    }
    setProjectionMatrix(makeOrthographic(l, r, t, b, near, far));
}

} // namespace scene
