#pragma once

#include "annotation_editor/editor_3d/controller/viewer_3d_controller_state.h"
#include "kestrum_common/lidar/visualization_mode_name.h"
#include "kestrum_core/state/cubit.h"

#include <QColor>
#include <QPointF>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kestrum::common {
struct LidarSensor;
}
namespace kestrum::core {
class Clock;
class ClockTimer;
} // namespace kestrum::core

namespace annotation_editor {

class ActiveCamerasProvider;
class CameraFocusPointFinder;
class NavigationRaycasting;
class Viewer3dSettingsRepository;
struct LidarIntensityRange;

// The state holder of one 3D viewer: every camera operation (placement, keyboard moves,
// orbiting while dragging, zooming toward the cursor, following a sensor, projection
// switches) and the visualization-mode changes. It never touches a scene camera; listeners
// apply the states it publishes. Rotations take effect only after onSceneInitialized.
class Viewer3dControllerCubit final : public kestrum::core::Cubit<Viewer3dControllerCubitState>
{
    Q_OBJECT

public:
    // Found by the views below the one that provides it (provideToTree).
    static constexpr const char *kProvidedKey = "annotation_editor.Viewer3dControllerCubit";
    static constexpr auto kIntensitySaveDelay = std::chrono::milliseconds(500);

    struct Options
    {
        std::optional<double> cameraKeyboardBasedMovementSpeedWorldUnitsPerSec;
        std::optional<Rotation> initialCameraRotation;
        std::optional<double> initialLidarPointScale;
    };

    // The initial mode's type should be among the available modes. The clock runs the
    // debounce of the intensity-range save.
    Viewer3dControllerCubit(const std::vector<VisualizationModePtr> &availableModes,
                            CameraFocusPointFinder &focusPointFinder,
                            const Eigen::Vector3d &initialCameraPosition,
                            Viewer3dSettingsRepository &settingsRepository,
                            VisualizationModePtr initialVisualizationMode,
                            kestrum::core::Clock &clock, Options options = {},
                            QObject *parent = nullptr);
    ~Viewer3dControllerCubit() override;

    void onSceneInitialized(const ActiveCamerasProvider *camerasManager,
                            const Rotation &initialRotation,
                            std::shared_ptr<NavigationRaycasting> navigationRaycasting);

    void setCameraPosition(std::optional<double> x, std::optional<double> y = std::nullopt,
                           std::optional<double> z = std::nullopt);
    void setCameraPositionFromVector(const Eigen::Vector3d &position);
    void setCameraRotation(std::optional<double> pitch, std::optional<double> roll = std::nullopt,
                           std::optional<double> yaw = std::nullopt);
    void setCameraRotationFromRotation(const Rotation &rotation);
    void setCameraRotationFromQuaternion(const Eigen::Quaterniond &quaternion,
                                         const Rotation &offset = {});
    // Moves in the camera's horizontal frame; pitch never tilts it and top is world-vertical.
    void moveCamera(double forward = 0, double left = 0, double top = 0);
    void moveCameraWithDelta(const Eigen::Vector3d &delta);
    // Perspective: along the view; orthographic modes: a zoom step.
    void moveCameraInCameraDirection(std::optional<QPointF> screenPoint, double distance);
    // Perspective: toward the point by the fraction, never closer than one unit nor past it;
    // orthographic modes: a zoom step.
    void moveCameraInPointDirection(const Eigen::Vector3d &point, double fraction);

    // A drag rotation: the gesture turns from its start state by the accumulated delta, so
    // drift does not pile up; with a pivot under the pointer the camera orbits it.
    void onBeforeRotateCamera(const QPointF &screenPoint);
    void rotateCamera(double pitch, double yaw = 0, double roll = 0, double scaleDelta = 0);
    void onAfterRotateCamera();

    // Keeps the camera's pose relative to a moving sensor; roll returns to 0.
    void followSensorChange(const kestrum::common::LidarSensor &previous,
                            const kestrum::common::LidarSensor &next);
    void changeCameraProjectionMode(const CameraProjectionMode &mode);
    // Clamped to 10..120 degrees.
    void updatePrimaryPerspectiveCameraFOV(double degrees);
    // The scale times the factor, clamped to 0.1..200.
    void changeLidarPointScale(double factor);
    void enableCameraMove();

    void changeVisualizationMode(const VisualizationModePtr &mode);
    void changeVisualizationModeByType(VisualizationModeName type);
    void changeVisualizationModeByQueryParamsDefinition(
        const kestrum::common::VisualizationModeQueryParamsDefinition &definition);
    void addAvailableVisualizationMode(const VisualizationModePtr &mode, bool makeCurrent);
    // Gives every mode that uses intensity ranges the new ranges and saves them 500 ms after
    // the last call (a pending save is written when the holder closes).
    void changeIntensitySettings(const std::vector<LidarIntensityRange> &ranges);
    void changePanopticFocusCategory(
        const std::optional<std::vector<std::pair<int, QColor>>> &categoryColors,
        int focusCategory);
    void enableSelectedFrameColorOverride(bool enabled);

protected:
    void onClose() override;

private:
    struct RotationGesture
    {
        std::optional<Eigen::Vector3d> pivot;
        CameraState startState;
        Rotation accumulatedDelta;
        double orbitDistanceScale = 1;
    };

    void emitCameraState(const CameraState &cameraState);
    void emitVisualizationSettings(const VisualizationSettings &settings);
    void pointOfInterestZoomStep(const OrthographicCameraProjectionModeWithPoi &mode,
                                 double amount);
    void topDownZoomStep(const TopDownOrthographicCameraProjectionMode &mode,
                         std::optional<QPointF> screenPoint, std::optional<Eigen::Vector3d> focus,
                         double amount);
    void saveIntensityRangesNow();

    CameraFocusPointFinder &m_focusPointFinder;
    Viewer3dSettingsRepository &m_settingsRepository;
    kestrum::core::Clock &m_clock;
    std::optional<double> m_minPitchRad;
    std::optional<double> m_maxPitchRad;
    std::optional<RotationGesture> m_rotationGesture;
    std::unique_ptr<kestrum::core::ClockTimer> m_saveIntensitySettingsTimer;
    std::optional<std::vector<LidarIntensityRange>> m_pendingIntensityRanges;
};

} // namespace annotation_editor
