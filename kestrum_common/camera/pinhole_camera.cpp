#include "kestrum_common/camera/pinhole_camera.h"

#include "kestrum_common/utils/numeric_tolerance.h"

#include <cmath>

namespace kestrum::common {

namespace {

constexpr double kOffsetTolerance = 1e-4;

bool nearlySame(double a, double b)
{
    return nearlyEqual(a, b, kOffsetTolerance);
}

bool positiveFinite(double value)
{
    return std::isfinite(value) && value > 0.0;
}

} // namespace

PinholeCamera::PinholeCamera(double imageWidth, double imageHeight, double cx, double cy, double fx,
                             double fy)
    : m_imageWidth(imageWidth), m_imageHeight(imageHeight), m_cx(cx), m_cy(cy), m_fx(fx), m_fy(fy),
      m_viewWidth(imageWidth), m_viewHeight(imageHeight)
{
    setIntrinsicParameters();
}

Eigen::Matrix4d PinholeCamera::makeEntireProjection(double width, double height) const
{
    const double n = kNear;
    const double f = kFar;
    Eigen::Matrix4d perspective;
    perspective << m_fx, 0, m_cx, 0, //
        0, m_fy, m_cy, 0,            //
        0, 0, -(n + f), n * f,       //
        0, 0, 1, 0;
    Eigen::Matrix4d ndc;
    ndc << 2.0 / width, 0, 0, -1,                 //
        0, -2.0 / height, 0, 1,                   //
        0, 0, -2.0 / (f - n), -(f + n) / (f - n), //
        0, 0, 0, 1;
    return ndc * perspective;
}

void PinholeCamera::setIntrinsicParameters()
{
    const double width = m_imageWidth;
    const double height = m_imageHeight;
    Eigen::Matrix4d m = makeEntireProjection(width, height);
    if (m_viewOffsetEnabled) {
        const auto params = getViewportTransformParams();
        Eigen::Matrix4d translate = Eigen::Matrix4d::Identity();
        translate(0, 3) = params[2];
        translate(1, 3) = params[3];
        Eigen::Matrix4d scale = Eigen::Matrix4d::Identity();
        scale(0, 0) = params[0];
        scale(1, 1) = params[1];
        m = scale * (translate * m);
    }
    m_projection = m.cast<float>();
    m_projectionInverse = m_projection.inverse();
    ++m_projectionRevision;
}

void PinholeCamera::setExtrinsicParameters(const Eigen::Vector3f &position,
                                           const Eigen::Quaternionf &orientation)
{
    m_position = position;
    m_quaternion = Eigen::Quaternionf(orientation.toRotationMatrix());
    m_quaternion.normalize();
}

void PinholeCamera::updateMatrixWorld()
{
    Eigen::Affine3f pose = Eigen::Affine3f::Identity();
    pose.translate(m_position);
    pose.rotate(m_quaternion);
    m_matrixWorld = pose.matrix();
    m_matrixWorldInverse = m_matrixWorld.inverse();
}

void PinholeCamera::setViewOffset(double fullWidth, double fullHeight, double x, double y,
                                  double width, double height)
{
    // A view or region without area would make the scale infinite; keep the current state.
    if (!positiveFinite(fullWidth) || !positiveFinite(fullHeight) || !positiveFinite(width) ||
        !positiveFinite(height) || !std::isfinite(x) || !std::isfinite(y)) {
        return;
    }
    const double sx = m_imageWidth / fullWidth;
    const double sy = m_imageHeight / fullHeight;
    applyNewOffsetParams(true, x * sx, y * sy, width * sx, height * sy);
}

void PinholeCamera::clearViewOffset()
{
    applyNewOffsetParams(false, m_offsetX, m_offsetY, 0.0, 0.0);
}

void PinholeCamera::applyNewOffsetParams(bool enabled, double x, double y, double width,
                                         double height)
{
    if (enabled == m_viewOffsetEnabled && nearlySame(x, m_offsetX) && nearlySame(y, m_offsetY) &&
        nearlySame(width, m_viewWidth) && nearlySame(height, m_viewHeight)) {
        return;
    }
    m_viewOffsetEnabled = enabled;
    m_offsetX = x;
    m_offsetY = y;
    m_viewWidth = width;
    m_viewHeight = height;
    setIntrinsicParameters();
}

Eigen::Matrix4f PinholeCamera::getEntireViewportProjectionMatrix() const
{
    return makeEntireProjection(m_imageWidth, m_imageHeight).cast<float>();
}

Eigen::Vector3f PinholeCamera::unproject(const Eigen::Vector3f &ndc) const
{
    const Eigen::Matrix4f inverse = getEntireViewportProjectionMatrix().inverse();
    const Eigen::Vector4f camera = inverse * Eigen::Vector4f(ndc.x(), ndc.y(), ndc.z(), 1.0f);
    const Eigen::Vector4f local(camera.x() / camera.w(), camera.y() / camera.w(),
                                camera.z() / camera.w(), 1.0f);
    const Eigen::Vector4f world = m_matrixWorld * local;
    return world.head<3>();
}

std::array<double, 4> PinholeCamera::getViewportPixelRegion() const
{
    if (m_viewOffsetEnabled) {
        return {m_offsetX, m_offsetY, m_viewWidth, m_viewHeight};
    }
    return {0.0, 0.0, m_imageWidth, m_imageHeight};
}

std::array<double, 4> PinholeCamera::getViewportTransformParams() const
{
    if (!m_viewOffsetEnabled) {
        return {1.0, 1.0, 0.0, 0.0};
    }
    const double w = m_imageWidth;
    const double h = m_imageHeight;
    return {w / m_viewWidth, h / m_viewHeight, (w - m_viewWidth - 2.0 * m_offsetX) / w,
            -(h - m_viewHeight - 2.0 * m_offsetY) / h};
}

} // namespace kestrum::common
