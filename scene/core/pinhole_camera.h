#pragma once

#include "scene/core/perspective_camera.h"

#include <QRectF>

#include <array>

namespace scene {

// A perspective camera whose projection comes from pinhole intrinsics (focal lengths and
// principal point, in pixels) and the image size instead of a field of view, so that a scene
// point lands on the pixel where the real camera saw it. The camera's own frame is the image
// sensor's optical frame: +X right, +Y down, +Z forward; the projection's w is that Z.
//
// It counts as a perspective camera everywhere (ray casting, aspect updates); fov, aspect and
// zoom do not enter its projection. A view offset (in any unit, the whole view being the whole
// image) draws only a region of the image with the whole image's pixel alignment.
class PinholeCamera final : public PerspectiveCamera
{
public:
    static constexpr float kNear = 0.1f;
    static constexpr float kFar = 2000.0f;

    PinholeCamera(double imageWidth, double imageHeight, double cx, double cy, double fx,
                  double fy);

    // Rebuilds the projection (and its inverse) from the intrinsics and the view offset.
    void updateProjectionMatrix() override;
    void setIntrinsicParameters() { updateProjectionMatrix(); }
    // Places the camera; the orientation is taken through its rotation matrix, so a
    // non-normalised quaternion still gives a rotation. Call updateMatrixWorld() after.
    void setExtrinsicParameters(const Vec3 &position, const Quat &orientation);

    // The projection of the whole image, whatever the view offset.
    [[nodiscard]] Mat4 getEntireViewportProjectionMatrix() const;
    // Normalised device coordinates of the whole image to world coordinates (the view offset is
    // not taken into account); the camera's world matrix must be current.
    [[nodiscard]] Vec3 unproject(const Vec3 &ndc) const override;
    // x offset, y offset, width and height of the shown region in image pixels.
    [[nodiscard]] std::array<double, 4> getViewportPixelRegion() const;
    // scale x, scale y, offset x, offset y taking device coordinates of the whole image to those
    // of the shown region: x' = sx * (x + ox), y' = sy * (y + oy).
    [[nodiscard]] std::array<double, 4> getViewportTransformParams() const;
    // The image from (0, 0) to its size.
    [[nodiscard]] QRectF projectionSizeAsRect() const
    {
        return {0, 0, m_imageWidth, m_imageHeight};
    }

    [[nodiscard]] double imageWidth() const { return m_imageWidth; }
    [[nodiscard]] double imageHeight() const { return m_imageHeight; }
    [[nodiscard]] double cx() const { return m_cx; }
    [[nodiscard]] double cy() const { return m_cy; }
    [[nodiscard]] double fx() const { return m_fx; }
    [[nodiscard]] double fy() const { return m_fy; }
    // Whether a view offset with a positive area is in force.
    [[nodiscard]] bool viewOffsetEnabled() const;

private:
    double m_imageWidth;
    double m_imageHeight;
    double m_cx;
    double m_cy;
    double m_fx;
    double m_fy;
};

} // namespace scene
