#include "scene/core/pinhole_camera.h"

#include <cmath>

namespace scene {

namespace {

bool pinholePositiveFinite(double value)
{
    return std::isfinite(value) && value > 0.0;
}

// The whole image's projection: the pixel rectangle (origin top-left, y down) mapped onto
// device coordinates, after the intrinsics' perspective matrix.
Eigen::Matrix4d pinholeEntireProjection(double width, double height, double cx, double cy,
                                        double fx, double fy)
{
    const double n = PinholeCamera::kNear;
    const double f = PinholeCamera::kFar;
    Eigen::Matrix4d perspective;
    perspective << fx, 0, cx, 0, //
        0, fy, cy, 0,            //
        0, 0, -(n + f), n * f,   //
        0, 0, 1, 0;
    Eigen::Matrix4d ndc;
    ndc << 2.0 / width, 0, 0, -1,                 //
        0, -2.0 / height, 0, 1,                   //
        0, 0, -2.0 / (f - n), -(f + n) / (f - n), //
        0, 0, 0, 1;
    return ndc * perspective;
}

} // namespace

PinholeCamera::PinholeCamera(double imageWidth, double imageHeight, double cx, double cy, double fx,
                             double fy)
    : PerspectiveCamera(50.0f, static_cast<float>(imageWidth / imageHeight), kNear, kFar),
      m_imageWidth(imageWidth), m_imageHeight(imageHeight), m_cx(cx), m_cy(cy), m_fx(fx), m_fy(fy)
{
    fov = 0.0f;
    updateProjectionMatrix();
}

bool PinholeCamera::viewOffsetEnabled() const
{
    if (!m_viewOffset)
        return false;
    const ViewOffset &v = *m_viewOffset;
    return pinholePositiveFinite(v.fullWidth) && pinholePositiveFinite(v.fullHeight) &&
           pinholePositiveFinite(v.width) && pinholePositiveFinite(v.height) &&
           std::isfinite(v.offsetX) && std::isfinite(v.offsetY);
}

void PinholeCamera::updateProjectionMatrix()
{
    Eigen::Matrix4d m =
        pinholeEntireProjection(m_imageWidth, m_imageHeight, m_cx, m_cy, m_fx, m_fy);
    // A view offset without area is ignored rather than making the scale infinite.
    if (viewOffsetEnabled()) {
        const auto params = getViewportTransformParams();
        Eigen::Matrix4d translate = Eigen::Matrix4d::Identity();
        translate(0, 3) = params[2];
        translate(1, 3) = params[3];
        Eigen::Matrix4d scale = Eigen::Matrix4d::Identity();
        scale(0, 0) = params[0];
        scale(1, 1) = params[1];
        m = scale * (translate * m);
    }
    setProjectionMatrix(m.cast<float>());
}

void PinholeCamera::setExtrinsicParameters(const Vec3 &position, const Quat &orientation)
{
    setPosition(position);
    Quat rotation(orientation.toRotationMatrix());
    rotation.normalize();
    setQuaternion(rotation);
}

Mat4 PinholeCamera::getEntireViewportProjectionMatrix() const
{
    return pinholeEntireProjection(m_imageWidth, m_imageHeight, m_cx, m_cy, m_fx, m_fy)
        .cast<float>();
}

Vec3 PinholeCamera::unproject(const Vec3 &ndc) const
{
    const Eigen::Matrix4d inverse =
        pinholeEntireProjection(m_imageWidth, m_imageHeight, m_cx, m_cy, m_fx, m_fy).inverse();
    const Eigen::Vector4d local = inverse * Eigen::Vector4d(ndc.x(), ndc.y(), ndc.z(), 1.0);
    return transformPoint(matrixWorld(), (local.head<3>() / local.w()).cast<float>());
}

std::array<double, 4> PinholeCamera::getViewportPixelRegion() const
{
    if (!viewOffsetEnabled())
        return {0.0, 0.0, m_imageWidth, m_imageHeight};
    const ViewOffset &v = *m_viewOffset;
    const double sx = m_imageWidth / v.fullWidth;
    const double sy = m_imageHeight / v.fullHeight;
    return {v.offsetX * sx, v.offsetY * sy, v.width * sx, v.height * sy};
}

std::array<double, 4> PinholeCamera::getViewportTransformParams() const
{
    if (!viewOffsetEnabled())
        return {1.0, 1.0, 0.0, 0.0};
    const auto [x, y, width, height] = getViewportPixelRegion();
    const double w = m_imageWidth;
    const double h = m_imageHeight;
    return {w / width, h / height, (w - width - 2.0 * x) / w, -(h - height - 2.0 * y) / h};
}

} // namespace scene
