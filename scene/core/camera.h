#pragma once

#include "scene/core/object3d.h"

namespace scene {

// Part of a larger view drawn by this camera: the projection of the full view, cropped to the
// sub-rectangle (x, y, width, height) of the full size (pixels, origin top-left).
struct ViewOffset
{
    float fullWidth = 1;
    float fullHeight = 1;
    float offsetX = 0;
    float offsetY = 0;
    float width = 1;
    float height = 1;

    bool operator==(const ViewOffset &) const = default;
};

// Base of the cameras: view (world inverse) and projection matrices. A camera looks along its
// local -Z axis. After changing projection parameters call updateProjectionMatrix().
class Camera : public Object3D
{
public:
    [[nodiscard]] ObjectKind kind() const override { return ObjectKind::Camera; }
    [[nodiscard]] virtual bool isPerspective() const = 0;

    void updateMatrixWorld() override;
    virtual void updateProjectionMatrix() = 0;

    [[nodiscard]] const Mat4 &matrixWorldInverse() const { return m_matrixWorldInverse; }
    [[nodiscard]] const Mat4 &projectionMatrix() const { return m_projectionMatrix; }
    [[nodiscard]] const Mat4 &projectionMatrixInverse() const { return m_projectionMatrixInverse; }
    [[nodiscard]] Vec3 worldDirection() const override;

    // World point to normalised device coordinates (x, y in -1..1 inside the view, z depth).
    [[nodiscard]] Vec3 project(const Vec3 &world) const;
    // Normalised device coordinates back to a world point; ray casting goes through it.
    [[nodiscard]] virtual Vec3 unproject(const Vec3 &ndc) const;

    void setViewOffset(const ViewOffset &offset);
    void clearViewOffset();
    [[nodiscard]] const std::optional<ViewOffset> &viewOffset() const { return m_viewOffset; }

    float zoom = 1.0f;
    float near = 0.1f;
    float far = 2000.0f;

protected:
    void setProjectionMatrix(const Mat4 &m);
    std::optional<ViewOffset> m_viewOffset;

private:
    Mat4 m_matrixWorldInverse = Mat4::Identity();
    Mat4 m_projectionMatrix = Mat4::Identity();
    Mat4 m_projectionMatrixInverse = Mat4::Identity();
};

} // namespace scene
