#pragma once

#include "annotation_editor/editor_3d/camera/active_cameras_provider.h"
#include "annotation_editor/editor_3d/camera/camera_projection_mode.h"
#include "scene/math/scene_math.h"

#include <QRectF>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace kestrum::common::pointcloud {
class PointCloudCuboid;
}

namespace scene {
class OrthographicCamera;
class PerspectiveCamera;
class Scene;
} // namespace scene

namespace annotation_editor {

struct CameraState;
struct Reusable3dCanvasClient;
struct Rotation;

// The scene cameras of one 3D viewer and its four canvas clients: the primary view and three
// side views of a selected cuboid stacked at the right edge. Lays their viewports out in the
// viewer's rectangle and applies the camera state and projection mode the controller emits.
class CamerasManager final : public ActiveCamerasProvider
{
public:
    static constexpr double kPrimaryWidthWithSideViews = 0.7;
    static constexpr float kPerspectiveFov = 50;
    static constexpr float kPerspectiveNear = 0.1f;
    static constexpr float kPerspectiveFar = 6000;

    CamerasManager(std::function<QWidget *()> contextProvider, std::shared_ptr<scene::Scene> scene);
    ~CamerasManager() override;

    void onWidgetRectChanged(const QRectF &rect);
    // Enables or disables the side views; with a cuboid, places each side camera on it.
    void showCuboidSideViews(const kestrum::common::pointcloud::PointCloudCuboid *cuboid,
                             bool enabled);
    [[nodiscard]] bool sideViewsEnabled() const { return m_sideViewsEnabled; }

    [[nodiscard]] std::vector<std::shared_ptr<CameraRenderingInfo>>
    getActiveCameras() const override;
    [[nodiscard]] std::shared_ptr<CameraRenderingInfo> primaryCamera() const override;
    // Primary, top (left side), middle (front), bottom (top side).
    [[nodiscard]] std::vector<std::shared_ptr<Reusable3dCanvasClient>>
    getAllReusable3dCanvasClients() const;

    void applyPrimaryCameraState(const CameraState &state);
    // Pitch and yaw; roll is never applied.
    void updateRotation(const Rotation &rotation);
    void updatePrimaryCameraPosition(const scene::Vec3 &position);
    void updatePrimaryPerspectiveCameraFOV(double degrees);
    void switchCameraForNewProjection(const CameraProjectionMode &mode);

    [[nodiscard]] const std::shared_ptr<scene::PerspectiveCamera> &perspectiveCamera() const
    {
        return m_perspective;
    }
    [[nodiscard]] const std::shared_ptr<scene::OrthographicCamera> &orthographicCamera() const
    {
        return m_orthographic;
    }

private:
    void updateAllViewports();
    void updatePrimaryViewport();
    void updateSideViewport(int index);
    void setUpOrthographicWithPoi(const scene::Vec3 &poi, double size, double zoom);
    void setUpOrthographicForTopDown(const TopDownOrthographicCameraProjectionMode &mode);

    std::shared_ptr<scene::PerspectiveCamera> m_perspective;
    std::shared_ptr<scene::OrthographicCamera> m_orthographic;
    std::shared_ptr<Reusable3dCanvasClient> m_primaryClient;
    std::array<std::shared_ptr<Reusable3dCanvasClient>, 3> m_sideClients;
    bool m_sideViewsEnabled = false;
    QRectF m_widgetRect;
};

// An orthographic scene camera with the viewer's common parameters: Euler order Z-Y-X, +Z up,
// looking along +X, zoom 1.
[[nodiscard]] std::shared_ptr<scene::OrthographicCamera> createOrthographicCamera();

// The straight-down view of the ground at groundHeight that the primary camera sees now. A
// camera that sees no ground gives the fixed region from (-50, 0, 0) to (50, 0, 0). Throws
// std::runtime_error("Bottom and Top poi not found") when a centre exists but neither edge of
// the view reaches the ground.
[[nodiscard]] TopDownOrthographicCameraProjectionMode
topDownModeFromActiveCamera(const ActiveCamerasProvider &cameras, float groundHeight);

// The same for an editor action: the failure is logged and gives nothing.
[[nodiscard]] std::optional<TopDownOrthographicCameraProjectionMode>
tryTopDownModeFromActiveCamera(const ActiveCamerasProvider &cameras, float groundHeight);

} // namespace annotation_editor
