#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"

#include "annotation_editor/editor_3d/controller/viewer_3d_camera_math.h"
#include "annotation_editor/editor_3d/raycasting/camera_focus_point_finder.h"
#include "annotation_editor/editor_3d/settings/viewer_3d_settings_repository.h"
#include "annotation_editor/editor_3d/visualization/lidar_intensity_range.h"
#include "kestrum_common/lidar/lidar_data.h"
#include "kestrum_core/time/clock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace annotation_editor {

namespace {

using camera_math::getForwardLookingVector;
using camera_math::horizontalPitchAxis;

constexpr double kOrbitGain = 1.4;
const double kSnapAngleSine = std::sin(0.0349065850398866);

Viewer3dControllerCubitState
initialControllerState(const std::vector<VisualizationModePtr> &availableModes,
                       const Eigen::Vector3d &initialCameraPosition,
                       VisualizationModePtr initialMode,
                       const Viewer3dControllerCubit::Options &options)
{
    Viewer3dControllerCubitState state;
    state.cameraState.position = initialCameraPosition;
    state.cameraState.rotation = options.initialCameraRotation.value_or(Rotation{});
    state.cameraKeyboardBasedMovementSpeedWorldUnitsPerSec =
        options.cameraKeyboardBasedMovementSpeedWorldUnitsPerSec.value_or(
            Viewer3dControllerCubitState::kDefaultMovementSpeed);
    state.lidarPointScale = options.initialLidarPointScale.value_or(1);
    state.visualizationSettings.visualizationMode = std::move(initialMode);
    state.visualizationSettings.availableVisualizationModes =
        AvailableVisualizationModes(availableModes);
    return state;
}

Eigen::Vector3d rotateAboutAxis(const Eigen::Vector3d &vector, const Eigen::Vector3d &axis,
                                double angle)
{
    return Eigen::AngleAxisd(angle, axis) * vector;
}

// Turns an offset by the pitch about the horizontal axis of `rotation`, then by the yaw
// about +Z: the orbit of a camera around a pivot or a sensor.
Eigen::Vector3d orbitOffset(const Eigen::Vector3d &offset, const Rotation &rotation,
                            double deltaPitch, double deltaYaw)
{
    const Eigen::Vector3d pitched =
        rotateAboutAxis(offset, horizontalPitchAxis(rotation), -deltaPitch);
    return rotateAboutAxis(pitched, Eigen::Vector3d::UnitZ(), deltaYaw);
}

} // namespace

Viewer3dControllerCubit::Viewer3dControllerCubit(
    const std::vector<VisualizationModePtr> &availableModes,
    CameraFocusPointFinder &focusPointFinder, const Eigen::Vector3d &initialCameraPosition,
    Viewer3dSettingsRepository &settingsRepository, VisualizationModePtr initialVisualizationMode,
    kestrum::core::Clock &clock, Options options, QObject *parent)
    : Cubit(initialControllerState(availableModes, initialCameraPosition,
                                   std::move(initialVisualizationMode), options),
            parent),
      m_focusPointFinder(focusPointFinder), m_settingsRepository(settingsRepository), m_clock(clock)
{}

Viewer3dControllerCubit::~Viewer3dControllerCubit()
{
    close();
}

void Viewer3dControllerCubit::onClose()
{
    saveIntensityRangesNow();
    Cubit::onClose();
}

void Viewer3dControllerCubit::onSceneInitialized(
    const ActiveCamerasProvider *camerasManager, const Rotation &initialRotation,
    std::shared_ptr<NavigationRaycasting> navigationRaycasting)
{
    m_minPitchRad = -std::numbers::pi / 2;
    m_maxPitchRad = std::numbers::pi / 2;
    m_focusPointFinder.onSceneInitialized(camerasManager, std::move(navigationRaycasting));
    emitCameraState(
        state().cameraState.copyWith(std::nullopt, std::nullopt, std::nullopt, initialRotation));
}

void Viewer3dControllerCubit::emitCameraState(const CameraState &cameraState)
{
    auto next = state();
    next.cameraState = cameraState;
    emit(std::move(next));
}

void Viewer3dControllerCubit::setCameraPosition(std::optional<double> x, std::optional<double> y,
                                                std::optional<double> z)
{
    const Eigen::Vector3d &current = state().cameraState.position;
    emitCameraState(state().cameraState.copyWith(Eigen::Vector3d(
        x.value_or(current.x()), y.value_or(current.y()), z.value_or(current.z()))));
}

void Viewer3dControllerCubit::setCameraPositionFromVector(const Eigen::Vector3d &position)
{
    setCameraPosition(position.x(), position.y(), position.z());
}

void Viewer3dControllerCubit::setCameraRotation(std::optional<double> pitch,
                                                std::optional<double> roll,
                                                std::optional<double> yaw)
{
    const Rotation rotation = state().cameraState.rotation.copyWith(pitch, yaw, roll);
    emitCameraState(state().cameraState.copyWith(std::nullopt, rotation));
}

void Viewer3dControllerCubit::setCameraRotationFromRotation(const Rotation &rotation)
{
    setCameraRotation(rotation.pitch, rotation.roll, rotation.yaw);
}

void Viewer3dControllerCubit::setCameraRotationFromQuaternion(const Eigen::Quaterniond &quaternion,
                                                              const Rotation &offset)
{
    emitCameraState(state().cameraState.copyWith(
        std::nullopt, camera_math::quaternionToEulerRotation(quaternion, offset)));
}

void Viewer3dControllerCubit::moveCamera(double forward, double left, double top)
{
    const Rotation &rotation = state().cameraState.rotation;
    const Eigen::Vector3d horizontal =
        Eigen::Vector3d(std::cos(rotation.pitch) * std::cos(rotation.yaw),
                        std::cos(rotation.pitch) * std::sin(rotation.yaw), 0)
            .normalized();
    const Eigen::Vector3d leftVector(-horizontal.y(), horizontal.x(), 0);
    moveCameraWithDelta(forward * horizontal + left * leftVector + top * Eigen::Vector3d::UnitZ());
}

void Viewer3dControllerCubit::moveCameraWithDelta(const Eigen::Vector3d &delta)
{
    emitCameraState(state().cameraState.copyWith(state().cameraState.position + delta));
}

void Viewer3dControllerCubit::moveCameraInCameraDirection(std::optional<QPointF> screenPoint,
                                                          double distance)
{
    const auto &mode = state().cameraProjectionMode;
    if (const auto *poi = std::get_if<OrthographicCameraProjectionModeWithPoi>(&mode)) {
        pointOfInterestZoomStep(*poi, distance);
    } else if (const auto *topDown = std::get_if<TopDownOrthographicCameraProjectionMode>(&mode)) {
        topDownZoomStep(*topDown, screenPoint, std::nullopt, distance);
    } else {
        const auto &camera = state().cameraState;
        emitCameraState(
            camera.copyWith(camera.position + distance * getForwardLookingVector(camera.rotation)));
    }
}

void Viewer3dControllerCubit::moveCameraInPointDirection(const Eigen::Vector3d &point,
                                                         double fraction)
{
    const auto &mode = state().cameraProjectionMode;
    if (const auto *poi = std::get_if<OrthographicCameraProjectionModeWithPoi>(&mode)) {
        pointOfInterestZoomStep(*poi, fraction);
        return;
    }
    if (const auto *topDown = std::get_if<TopDownOrthographicCameraProjectionMode>(&mode)) {
        topDownZoomStep(*topDown, std::nullopt, point, fraction);
        return;
    }
    const Eigen::Vector3d &position = state().cameraState.position;
    const Eigen::Vector3d direction = point - position;
    const Eigen::Vector3d candidate = position + fraction * direction;
    if (fraction >= 0) {
        const bool farEnough = (position - point).squaredNorm() > 1;
        const bool notPassed = (point - candidate).dot(direction) > 0;
        if (!farEnough || !notPassed)
            return;
    }
    emitCameraState(state().cameraState.copyWith(candidate));
}

void Viewer3dControllerCubit::pointOfInterestZoomStep(
    const OrthographicCameraProjectionModeWithPoi &mode, double amount)
{
    const double sign = amount > 0 ? 1 : (amount < 0 ? -1 : 0);
    auto next = state();
    next.cameraProjectionMode = mode.copyWith(mode.zoom * (1 + 0.1 * sign));
    emit(std::move(next));
}

void Viewer3dControllerCubit::topDownZoomStep(const TopDownOrthographicCameraProjectionMode &mode,
                                              std::optional<QPointF> screenPoint,
                                              std::optional<Eigen::Vector3d> focus, double amount)
{
    // The top-down camera looks at the ground far below the plane z = -1000, which this
    // intersection uses as its reference plane.
    if (!focus && screenPoint) {
        if (const auto hit =
                m_focusPointFinder.raycaster().findIntersectionWithXY(*screenPoint, 1000))
            focus = hit->cast<double>();
    }
    const Eigen::Vector3d &position = state().cameraState.position;
    const Eigen::Vector3d target = focus.value_or(position);
    const double zoom = std::max(mode.zoom * (1 + amount), 0.01);
    const Eigen::Vector3d delta =
        ((target - Eigen::Vector3d(position.x(), position.y(), target.z())) * amount)
            .cast<float>()
            .cast<double>();
    auto next = state();
    next.cameraProjectionMode = mode.copyWith(zoom);
    next.cameraState = next.cameraState.copyWith(position + delta);
    emit(std::move(next));
}

void Viewer3dControllerCubit::onBeforeRotateCamera(const QPointF &screenPoint)
{
    RotationGesture gesture;
    const auto &mode = state().cameraProjectionMode;
    if (const auto *poi = std::get_if<OrthographicCameraProjectionModeWithPoi>(&mode)) {
        gesture.pivot = poi->poiPosition.cast<double>();
    } else if (const auto focus = m_focusPointFinder.getFocusPoint(screenPoint)) {
        gesture.pivot = focus->cast<double>();
    }
    gesture.startState = state().cameraState;
    m_rotationGesture = gesture;
}

void Viewer3dControllerCubit::onAfterRotateCamera()
{
    m_rotationGesture.reset();
}

void Viewer3dControllerCubit::rotateCamera(double pitch, double yaw, double roll, double scaleDelta)
{
    const auto &mode = state().cameraProjectionMode;
    if (std::holds_alternative<TopDownOrthographicCameraProjectionMode>(mode)) {
        pitch = 0;
        roll = 0;
    }
    const bool orbiting = m_rotationGesture && m_rotationGesture->pivot;
    if (orbiting) {
        yaw = -yaw;
        pitch = -pitch;
        pitch += kOrbitGain * pitch;
        yaw += kOrbitGain * yaw;
        roll += kOrbitGain * roll;
    }
    if (!state().cameraState.initialRotation || !m_minPitchRad || !m_maxPitchRad)
        return;

    Rotation delta = (m_rotationGesture ? m_rotationGesture->accumulatedDelta : Rotation{}) +
                     Rotation{pitch, yaw, roll};
    const CameraState start =
        m_rotationGesture ? m_rotationGesture->startState : state().cameraState;
    double newPitch = start.rotation.pitch + delta.pitch;
    if (newPitch < *m_minPitchRad || newPitch > *m_maxPitchRad) {
        newPitch = std::clamp(newPitch, *m_minPitchRad, *m_maxPitchRad);
        delta.pitch = newPitch - start.rotation.pitch;
    }
    Rotation newRotation{newPitch, start.rotation.yaw + delta.yaw,
                         start.rotation.roll + delta.roll};
    if (m_rotationGesture)
        m_rotationGesture->accumulatedDelta = delta;

    if (!orbiting) {
        emitCameraState(state().cameraState.copyWith(std::nullopt, newRotation));
        return;
    }
    const Eigen::Vector3d pivot = *m_rotationGesture->pivot;
    m_rotationGesture->orbitDistanceScale *= scaleDelta + 1;
    const Eigen::Vector3d offset =
        orbitOffset((start.position - pivot) * m_rotationGesture->orbitDistanceScale,
                    start.rotation, delta.pitch, delta.yaw);
    Eigen::Vector3d newPosition = pivot + offset;

    if (const auto *poi = std::get_if<OrthographicCameraProjectionModeWithPoi>(&mode)) {
        scene::Vec3 position = newPosition.cast<float>();
        scene::Vec3 direction = (position - poi->poiPosition).normalized();
        bool snapped = false;
        for (const scene::Vec3 &axis :
             {poi->poiForwardVector(), poi->poiLeftVector(), poi->poiUpVector()}) {
            if (std::abs(axis.dot(direction)) < kSnapAngleSine) {
                position -= axis * axis.dot(position - poi->poiPosition);
                direction = (position - poi->poiPosition).normalized();
                snapped = true;
            }
        }
        if (snapped) {
            newPosition = position.cast<double>();
            newRotation =
                camera_math::lookAt(newPosition, poi->poiPosition.cast<double>(),
                                    state().cameraState.rotation.yaw, start.rotation.roll);
        }
    }
    emitCameraState(state().cameraState.copyWith(newPosition, newRotation));
}

void Viewer3dControllerCubit::followSensorChange(const kestrum::common::LidarSensor &previous,
                                                 const kestrum::common::LidarSensor &next)
{
    const Rotation delta =
        camera_math::quaternionToEulerRotation(next.headingWithCalibrationDelta) -
        camera_math::quaternionToEulerRotation(previous.headingWithCalibrationDelta);
    const CameraState &camera = state().cameraState;
    const Eigen::Vector3d offset =
        orbitOffset(camera.position - previous.positionWithCalibrationDelta, camera.rotation,
                    delta.pitch, delta.yaw);
    const Rotation rotation{camera.rotation.pitch + delta.pitch, camera.rotation.yaw + delta.yaw,
                            0};
    emitCameraState(camera.copyWith(next.positionWithCalibrationDelta + offset, rotation));
}

void Viewer3dControllerCubit::changeCameraProjectionMode(const CameraProjectionMode &mode)
{
    auto next = state();
    CameraState &camera = next.cameraState;
    if (const auto *poi = std::get_if<OrthographicCameraProjectionModeWithPoi>(&mode)) {
        const Eigen::Vector3d poiPosition = poi->poiPosition.cast<double>();
        const double distance = (camera.position - poiPosition).norm();
        camera.position =
            poiPosition - getForwardLookingVector(camera.rotation).normalized() * distance;
    } else if (const auto *topDown = std::get_if<TopDownOrthographicCameraProjectionMode>(&mode)) {
        camera.position = Eigen::Vector3d((topDown->topPoi.x() + topDown->bottomPoi.x()) / 2.0,
                                          (topDown->topPoi.y() + topDown->bottomPoi.y()) / 2.0,
                                          camera.position.z());
        camera.rotation.pitch = -std::numbers::pi / 2;
    }
    next.cameraProjectionMode = mode;
    emit(std::move(next));
}

void Viewer3dControllerCubit::updatePrimaryPerspectiveCameraFOV(double degrees)
{
    emitCameraState(
        state().cameraState.copyWith(std::nullopt, std::nullopt, std::clamp(degrees, 10.0, 120.0)));
}

void Viewer3dControllerCubit::changeLidarPointScale(double factor)
{
    auto next = state();
    next.lidarPointScale = std::clamp(next.lidarPointScale * factor, 0.1, 200.0);
    emit(std::move(next));
}

void Viewer3dControllerCubit::enableCameraMove()
{
    auto next = state();
    next.allowCameraMove = true;
    emit(std::move(next));
}

} // namespace annotation_editor
