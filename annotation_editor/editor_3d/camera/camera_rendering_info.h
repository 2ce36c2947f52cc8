#pragma once

#include "annotation_editor/editor_3d/camera/screen_space_viewport_info.h"

#include <memory>

namespace scene {
class Camera;
class Raycaster;
} // namespace scene

namespace annotation_editor {

// One scene camera with the screen viewport it draws into. The owner may replace the camera
// (the cameras manager does when the projection changes).
class CameraRenderingInfo
{
public:
    explicit CameraRenderingInfo(std::shared_ptr<scene::Camera> camera);

    ScreenSpaceViewportInfo viewportInfo;
    std::shared_ptr<scene::Camera> camera;

    // Points the ray caster through the screen point (window coordinates) of this viewport.
    void setupRaycaster(const QPointF &screenPoint, scene::Raycaster &raycaster) const;
    // The screen offset, from the viewport's top-left corner, at which the point is drawn.
    // Throws std::logic_error for a pinhole camera, whose image views project points with the
    // camera image's own pixel projection instead.
    [[nodiscard]] QPointF project(const scene::Vec3 &point) const;

    // Lays the viewport out on fullRect; windowBounds are the on-screen bounds of an enclosing
    // board window that clips it, if any. Then crops the camera's view to the visible part.
    void updateFromRect(const std::optional<QRectF> &windowBounds, const QRectF &fullRect);
    // The camera's projection follows the viewport's aspect. Throws std::logic_error for a
    // camera that is neither perspective nor orthographic.
    void onCameraAspectChanged();

private:
    void setCameraViewOffset();
};

} // namespace annotation_editor
