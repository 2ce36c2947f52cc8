#pragma once

#include <Eigen/Core>
#include <Eigen/Geometry>

#include <array>
#include <cstdint>

namespace kestrum::common {

// A perspective camera whose projection comes from pinhole intrinsics (focal lengths and
// principal point in pixels) and the image size, so that a scene point lands on the pixel
// where the real camera saw it. The camera frame is the optical frame of the sensor:
// +X right, +Y down, +Z forward; the projection's w equals the camera-frame Z.
//
// Matrices are single precision, column-vector style, like the scene library's cameras.
// An optional view offset shows only a sub-region of the image while keeping pixel alignment.
class PinholeCamera
{
public:
    static constexpr double kNear = 0.1;
    static constexpr double kFar = 2000.0;

    PinholeCamera(double imageWidth, double imageHeight, double cx, double cy, double fx,
                  double fy);

    // Rebuilds the projection and its inverse from the intrinsics and the view offset state.
    void setIntrinsicParameters();
    // Position and orientation of the camera in the world. The world matrix is not refreshed:
    // call updateMatrixWorld() before projecting.
    void setExtrinsicParameters(const Eigen::Vector3f &position,
                                const Eigen::Quaternionf &orientation);
    void updateMatrixWorld();

    // Shows only the region (x, y, width, height) of a view whose whole extent is
    // fullWidth x fullHeight (any unit). A region or full size without area is ignored.
    void setViewOffset(double fullWidth, double fullHeight, double x, double y, double width,
                       double height);
    void clearViewOffset();

    [[nodiscard]] Eigen::Matrix4f getEntireViewportProjectionMatrix() const;
    // Normalised device coordinates of the whole image -> world coordinates; the view offset
    // is not taken into account.
    [[nodiscard]] Eigen::Vector3f unproject(const Eigen::Vector3f &ndc) const;
    // x offset, y offset, width, height of the visible region in image pixels.
    [[nodiscard]] std::array<double, 4> getViewportPixelRegion() const;
    // scale x, scale y, offset x, offset y: x' = sx * (x + ox), y' = sy * (y + oy).
    [[nodiscard]] std::array<double, 4> getViewportTransformParams() const;

    [[nodiscard]] double imageWidth() const { return m_imageWidth; }
    [[nodiscard]] double imageHeight() const { return m_imageHeight; }
    [[nodiscard]] double fx() const { return m_fx; }
    [[nodiscard]] double fy() const { return m_fy; }
    [[nodiscard]] double cx() const { return m_cx; }
    [[nodiscard]] double cy() const { return m_cy; }
    [[nodiscard]] double aspect() const { return m_imageWidth / m_imageHeight; }
    [[nodiscard]] bool viewOffsetEnabled() const { return m_viewOffsetEnabled; }
    [[nodiscard]] double fullWidth() const { return m_imageWidth; }
    [[nodiscard]] double fullHeight() const { return m_imageHeight; }
    [[nodiscard]] double offsetX() const { return m_offsetX; }
    [[nodiscard]] double offsetY() const { return m_offsetY; }
    [[nodiscard]] double viewWidth() const { return m_viewWidth; }
    [[nodiscard]] double viewHeight() const { return m_viewHeight; }

    [[nodiscard]] const Eigen::Vector3f &position() const { return m_position; }
    [[nodiscard]] const Eigen::Quaternionf &quaternion() const { return m_quaternion; }
    [[nodiscard]] const Eigen::Matrix4f &matrixWorld() const { return m_matrixWorld; }
    [[nodiscard]] const Eigen::Matrix4f &matrixWorldInverse() const { return m_matrixWorldInverse; }
    [[nodiscard]] const Eigen::Matrix4f &projectionMatrix() const { return m_projection; }
    [[nodiscard]] const Eigen::Matrix4f &projectionMatrixInverse() const
    {
        return m_projectionInverse;
    }
    // Raised by every rebuild of the projection (lets callers see whether anything changed).
    [[nodiscard]] std::uint64_t projectionRevision() const { return m_projectionRevision; }

private:
    void applyNewOffsetParams(bool enabled, double x, double y, double width, double height);
    [[nodiscard]] Eigen::Matrix4d makeEntireProjection(double width, double height) const;

    double m_imageWidth;
    double m_imageHeight;
    double m_cx;
    double m_cy;
    double m_fx;
    double m_fy;
    bool m_viewOffsetEnabled = false;
    double m_offsetX = 0.0;
    double m_offsetY = 0.0;
    double m_viewWidth;
    double m_viewHeight;

    Eigen::Vector3f m_position = Eigen::Vector3f::Zero();
    Eigen::Quaternionf m_quaternion = Eigen::Quaternionf::Identity();
    Eigen::Matrix4f m_matrixWorld = Eigen::Matrix4f::Identity();
    Eigen::Matrix4f m_matrixWorldInverse = Eigen::Matrix4f::Identity();
    Eigen::Matrix4f m_projection = Eigen::Matrix4f::Identity();
    Eigen::Matrix4f m_projectionInverse = Eigen::Matrix4f::Identity();
    std::uint64_t m_projectionRevision = 0;
};

} // namespace kestrum::common
