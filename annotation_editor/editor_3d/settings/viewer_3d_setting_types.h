#pragma once

#include <QString>

#include <map>

namespace annotation_editor {

// How the ego vehicle is drawn in the lidar scene.
enum class EgoVisualizationMode { hidden, heading, sphere, model };
// The input scheme of the 3D camera controls.
enum class CameraControlType { mouseAndKeyboard, joystick, touch };
// The wheel zoom direction of the 3D camera controls.
enum class ScrollTypeUserSetting { natural, reverse };

// Projection correction of the camera images: on or off per camera name, and the strength.
struct EquidistantCompressionSettingsCubitState
{
    std::map<QString, bool> cameraOverrides;
    double strength = 0.5;

    bool operator==(const EquidistantCompressionSettingsCubitState &) const = default;
};

// How 3D polylines are drawn over the point cloud.
struct PointCloudPolylineRenderingSettingsWallConfig
{
    bool enabled = true;
    double wallHeight = 0.2;
    double wallOpacity = 0.5;
    bool closeAreaFillEnabled = false;
    bool hidePointsUnderPolylines = false;

    bool operator==(const PointCloudPolylineRenderingSettingsWallConfig &) const = default;
};

struct PointCloudPolylineRenderingSettingsCubitState
{
    PointCloudPolylineRenderingSettingsWallConfig wallConfig;

    bool operator==(const PointCloudPolylineRenderingSettingsCubitState &) const = default;
};

} // namespace annotation_editor
