#include "halvane/datasets/sequences/utils/cuboid_camera_focus_controller.h"

#include "kestrum_common/camera/point_to_camera_projector.h"
#include "kestrum_common/multi_windows/multi_window_layout_controller.h"

#include <algorithm>
#include <limits>

namespace halvane::sequences {

namespace {

using kestrum::common::CameraSensorId;
using kestrum::common::LidarCameraImage;
using kestrum::common::MultiWindowElementId;

bool focusListHas(const std::vector<CameraSensorId> &list, const CameraSensorId &sensorId)
{
    return std::find(list.begin(), list.end(), sensorId) != list.end();
}

std::vector<CameraSensorId> focusSensorIds(const std::vector<LidarCameraImage> &cameras)
{
    std::vector<CameraSensorId> ids;
    ids.reserve(cameras.size());
    for (const auto &camera : cameras)
        ids.push_back(camera.sensorId);
    return ids;
}

// The undistorted pixel of a corner, or none behind the camera. The frustum is not applied:
// corners outside the image still bound the outline.
std::optional<Eigen::Vector2d> focusCornerPixel(const LidarCameraImage &camera,
                                                const kestrum::common::CameraImageSize &size,
                                                const Eigen::Vector3d &corner)
{
    if (camera.model == kestrum::common::CameraModel::doubleSphere)
        return kestrum::common::PointToCameraProjector::getImageSpaceCoordinatesDoubleSphere(
            camera.heading, camera.position, size, corner, camera.alpha, camera.cx, camera.cy,
            camera.fx, camera.fy, camera.xi);
    const Eigen::Vector3d inCamera = camera.heading.conjugate() * (corner - camera.position);
    if (!(inCamera.z() > 0))
        return std::nullopt;
    return Eigen::Vector2d(camera.fx * inCamera.x() / inCamera.z() + camera.cx,
                           camera.fy * inCamera.y() / inCamera.z() + camera.cy);
}

} // namespace

std::vector<CameraSensorId>
camerasShowingCuboidProjection(const std::vector<LidarCameraImage> &cameras,
                               const CuboidWorldCorners &cuboid)
{
    std::vector<CameraSensorId> showing;
    for (const auto &camera : cameras) {
        const kestrum::common::CameraImageSize size{2 * camera.cx, 2 * camera.cy};
        if (!(size.width > 0) || !(size.height > 0))
            continue;
        double left = std::numeric_limits<double>::infinity();
        double top = left;
        double right = -left;
        double bottom = -left;
        bool anyVertex = false;
        for (const auto &corner : cuboid) {
            const auto pixel = focusCornerPixel(camera, size, corner);
            if (!pixel)
                continue;
            anyVertex = true;
            left = std::min(left, pixel->x());
            right = std::max(right, pixel->x());
            top = std::min(top, pixel->y());
            bottom = std::max(bottom, pixel->y());
        }
        if (anyVertex && right > 0 && left < size.width && bottom > 0 && top < size.height)
            showing.push_back(camera.sensorId);
    }
    return showing;
}

CuboidCameraFocusController::CuboidCameraFocusController(
    kestrum::common::MultiWindowLayoutControllerCubit &layout)
    : m_layout(layout)
{}

void CuboidCameraFocusController::onSelectionOrFrameChanged(
    const std::vector<LidarCameraImage> &cameras, const std::optional<CuboidWorldCorners> &cuboid,
    bool focusEnabled, bool cuboidSelected)
{
    if (!cuboidSelected) {
        if (!m_visibleBeforeFocus)
            return;
        showOnly(cameras, *m_visibleBeforeFocus);
        equalizeCameras(cameras);
        m_visibleBeforeFocus.reset();
        return;
    }
    const std::vector<CameraSensorId> target =
        focusEnabled && cuboid ? camerasShowingCuboidProjection(cameras, *cuboid)
                               : focusSensorIds(cameras);
    if (!m_visibleBeforeFocus) {
        std::vector<CameraSensorId> visible;
        for (const auto &camera : cameras)
            if (!isInTray(camera.sensorId))
                visible.push_back(camera.sensorId);
        m_visibleBeforeFocus = std::move(visible);
    }
    showOnly(cameras, target);
    equalizeCameras(cameras);
}

void CuboidCameraFocusController::dispose()
{
    m_visibleBeforeFocus.reset();
}

void CuboidCameraFocusController::showOnly(const std::vector<LidarCameraImage> &cameras,
                                           const std::vector<CameraSensorId> &shown)
{
    for (const auto &camera : cameras) {
        const MultiWindowElementId elementId{camera.sensorId};
        const bool wanted = focusListHas(shown, camera.sensorId);
        const bool minimized = isInTray(camera.sensorId);
        if (wanted && minimized)
            m_layout.removeFromTrayByElementId(elementId);
        else if (!wanted && !minimized && m_layout.nodeByElementId(elementId))
            m_layout.moveToTrayByElementId(elementId);
    }
}

void CuboidCameraFocusController::equalizeCameras(const std::vector<LidarCameraImage> &cameras)
{
    std::vector<MultiWindowElementId> ids;
    for (const auto &camera : cameras)
        ids.emplace_back(camera.sensorId);
    m_layout.equalizeRatesAmong(ids);
}

bool CuboidCameraFocusController::isInTray(const CameraSensorId &sensorId) const
{
    const MultiWindowElementId elementId{sensorId};
    const auto &tray = m_layout.state().tray;
    return std::any_of(tray.begin(), tray.end(), [&](const auto &node) {
        return node->definition().elementId() == elementId;
    });
}

} // namespace halvane::sequences
