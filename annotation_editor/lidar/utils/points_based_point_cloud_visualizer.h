#pragma once

#include "annotation_editor/editor_3d/ruler/distance_from_ego_ruler_cubit.h"
#include "annotation_editor/editor_3d/visibility/angular_hide_filter_state.h"
#include "annotation_editor/editor_3d/visualization/visualization_settings.h"
#include "annotation_editor/lidar/utils/point_cloud_display_configs.h"
#include "kestrum_common/lidar/lidar_frame_key.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kestrum::common {
class ListBasedSegmentationData;
struct LidarSensor;
} // namespace kestrum::common

namespace scene {
class Object3D;
class Points;
class ShaderMaterial;
} // namespace scene

namespace annotation_editor {

class FramePointsLayer;

// What a new point object of a layer starts from.
struct PointCloudObjectParams
{
    AngularHideFilterState angularHideFilterState;
    // The "customParam" bytes (one per point); zeros without them.
    std::optional<std::vector<std::uint8_t>> customParams;
    DistanceFromEgoRulerCubitState distanceFromEgoRulerState;
    std::optional<HighlightedPointsConfig> highlightedPointsConfig;
    VisualizationSettings settings;
    double pointScale = 1.0;
    // Whether point i starts visible; every point does without a test.
    std::function<bool(std::size_t)> isPointVisible;
    const kestrum::common::ListBasedSegmentationData *segmentation = nullptr;
    std::optional<kestrum::common::LidarFrameKey> selectedFrame;
};

// Builds the point object of one lidar frame and keeps its attributes, uniforms and program
// current. Positions are half floats relative to the frame's sensor; "customParam" and
// "attrExtraInfo" are one byte a point; "category" and "instanceId" share the frame's
// segmentation arrays. Everything that changes often is a uniform of the material, read at
// every draw; the program text changes only with the program cache key (mode and override
// colour), and programs are shared by equal text.
class PointsBasedPointCloudVisualizer final
{
public:
    // Point size in pixels per unit of point scale.
    static constexpr double kPointSizePerScale = 0.02;

    [[nodiscard]] static std::unique_ptr<PointsBasedPointCloudVisualizer> create();

    // Turns the axes of "Seyond/" layers first (once per layer, in the layer's own array).
    [[nodiscard]] std::shared_ptr<scene::Points>
    createObject3dForLayer(FramePointsLayer &layer, const PointCloudObjectParams &params);
    // Re-targets the object to the settings: uploads the extra info again, binds the settings'
    // program and override colour and hands the custom parameters to the mode.
    void changeColors(const VisualizationSettings &settings, scene::Points &object,
                      const FramePointsLayer &layer,
                      const std::optional<std::vector<std::uint8_t>> &customParams);

    // Creates "category" and "instanceId" over the data's arrays, or swaps the arrays into the
    // existing attributes (raising their versions). The arrays are shared, never copied.
    static void setCategoriesAndInstanceIds(scene::Points &object,
                                            const kestrum::common::ListBasedSegmentationData &data);
    static void changeSelectedFrameIndex(scene::Points &object, int frameIndex);
    // -1 for both without a config.
    static void updateHighlightedPointsConfig(scene::Points &object,
                                              const std::optional<HighlightedPointsConfig> &config);
    static void updateAngularHideFilterConfig(scene::Points &object,
                                              const AngularHideFilterState &state);
    static void updateDistanceFromEgoConfig(scene::Points &object,
                                            const DistanceFromEgoRulerCubitState &state);
    static void scale(const std::vector<scene::Points *> &objects, double scale);
    // Places the object at the sensor, turned and moved by the difference between the current
    // and the initial calibration of its frame.
    static void
    applyCalibrationDelta(const std::optional<LidarToLidarFrameCalibrationParams> &current,
                          const std::optional<LidarToLidarFrameCalibrationParams> &initial,
                          const kestrum::common::LidarSensor &sensor, scene::Object3D &object);

    // "0" label, "1-" intensity ranges, "2-" frame key (one program per frame) for image
    // projection, "3" neutral, "4_" rainbow, "5_" panoptic, followed by the four override
    // components. Settings missing for the key count as the neutral fallback.
    [[nodiscard]] static QString
    customProgramCacheKey(const std::map<QString, VisualizationSettings> &settingsByLayerKey,
                          const kestrum::common::LidarFrameKey &frameKey);
    [[nodiscard]] QString programCacheKey(const kestrum::common::LidarFrameKey &frameKey) const
    {
        return customProgramCacheKey(m_settingsByLayerKey, frameKey);
    }
    // The vehicle's forward direction in the ground plane; (1, 0) when it points straight up
    // or down.
    [[nodiscard]] static std::array<float, 2> egoForwardXY(const Eigen::Quaterniond &heading);
    // (x, y, z) becomes (z, -y, x) in the layer's own array, once per layer, for "Seyond/"
    // frames only.
    static void convertSensorAxes(FramePointsLayer &layer);

    // -1 when points outside are shown, else the squared filter distance.
    [[nodiscard]] static float distanceSquaredUniform(const DistanceFromEgoRulerCubitState &state);

private:
    void updateShaders(scene::ShaderMaterial &material, const VisualizationSettings &settings,
                       const kestrum::common::LidarFrameKey &frameKey);

    std::map<QString, VisualizationSettings> m_settingsByLayerKey;
};

} // namespace annotation_editor
