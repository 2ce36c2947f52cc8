#include "annotation_editor/lidar/utils/points_based_point_cloud_visualizer.h"

#include "annotation_editor/editor_3d/visualization/image_projection_visualization_mode.h"

#include "annotation_editor/editor_3d/visibility/frame_points_layer.h"
#include "annotation_editor/editor_3d/visualization/image_projection_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/panoptic_visualization_mode.h"
#include "annotation_editor/lidar/utils/lidar_point_extra_info_attribute.h"
#include "annotation_editor/lidar/utils/point_cloud_perf_debug.h"
#include "annotation_editor/lidar/utils/point_cloud_shader_text.h"
#include "kestrum_binary/typed_array.h"
#include "kestrum_common/lidar/lidar_data.h"
#include "kestrum_common/mask/list_based_segmentation_data.h"
#include "scene/core/buffer_attribute.h"
#include "scene/core/buffer_geometry.h"
#include "scene/materials/shader_material.h"
#include "scene/objects/points.h"

#include <cmath>
#include <cstring>

namespace annotation_editor {

namespace {

// The image projection mode's camera uniforms of the layer, which its shader text's camera
// count follows: filled before the text is taken.
void fillImageProjectionUniforms(scene::Material &material, const VisualizationSettings &settings,
                                 const FramePointsLayer &layer)
{
    if (const auto *projection =
            dynamic_cast<const ImageProjectionVisualizationMode *>(settings.visualizationMode.get()))
        projection->changeLayerColors(material, layer);
}


const QString kSeyondFramePrefix = QStringLiteral("Seyond/");

scene::ShaderMaterial &pointCloudMaterial(scene::Points &object)
{
    return static_cast<scene::ShaderMaterial &>(*object.material);
}

scene::Vec4 pointCloudOverrideVector(const VisualizationSettings &settings)
{
    const auto v = settings.selectedFrameColorOverrideAsVec4();
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
            static_cast<float>(v[3])};
}

float pointCloudFocusCategory(const VisualizationSettings &settings)
{
    const auto *panoptic =
        dynamic_cast<const PanopticVisualizationMode *>(settings.visualizationMode.get());
    return panoptic ? static_cast<float>(panoptic->focusCategory()) : -1.0f;
}

template <typename Element>
std::span<std::byte> pointCloudSharedBytes(const std::shared_ptr<std::vector<Element>> &array)
{
    if (!array)
        return {};
    return {reinterpret_cast<std::byte *>(array->data()), array->size() * sizeof(Element)};
}

template <typename Element>
void pointCloudShareArray(scene::BufferGeometry &geometry, const char *name,
                          scene::AttributeType type,
                          const std::shared_ptr<std::vector<Element>> &array)
{
    if (scene::BufferAttribute *existing = geometry.attribute(name)) {
        existing->rewrap(array, pointCloudSharedBytes(array));
        return;
    }
    geometry.setAttribute(
        name, scene::BufferAttribute::wrap(type, 1, array, pointCloudSharedBytes(array)));
}

} // namespace

std::unique_ptr<PointsBasedPointCloudVisualizer> PointsBasedPointCloudVisualizer::create()
{
    return std::make_unique<PointsBasedPointCloudVisualizer>();
}

void PointsBasedPointCloudVisualizer::convertSensorAxes(FramePointsLayer &layer)
{
    if (layer.axesConverted() || !layer.key().startsWith(kSeyondFramePrefix))
        return;
    const auto &array = layer.pointArray();
    if (!array || array->type() != kestrum::binary::KestrumBinaryType::float16LikeArray) {
        layer.markAxesConverted();
        return;
    }
    auto halves = array->as<std::uint16_t>();
    for (std::size_t i = 0; i + 2 < halves.size(); i += 3) {
        const std::uint16_t x = halves[i];
        const std::uint16_t y = halves[i + 1];
        const std::uint16_t z = halves[i + 2];
        halves[i] = z;
        halves[i + 1] = static_cast<std::uint16_t>(y ^ 0x8000u);
        halves[i + 2] = x;
    }
    layer.markAxesConverted();
}

std::array<float, 2>
PointsBasedPointCloudVisualizer::egoForwardXY(const Eigen::Quaterniond &heading)
{
    const double x = heading.x(), y = heading.y(), z = heading.z(), w = heading.w();
    const double fx = 1 - 2 * (y * y + z * z);
    const double fy = 2 * (x * y + w * z);
    const double length = std::hypot(fx, fy);
    if (length < 1e-6)
        return {1.0f, 0.0f};
    return {static_cast<float>(fx / length), static_cast<float>(fy / length)};
}

float PointsBasedPointCloudVisualizer::distanceSquaredUniform(
    const DistanceFromEgoRulerCubitState &state)
{
    if (state.showPointsOutside)
        return -1.0f;
    const double distance = state.distance();
    return static_cast<float>(distance * distance);
}

QString PointsBasedPointCloudVisualizer::customProgramCacheKey(
    const std::map<QString, VisualizationSettings> &settingsByLayerKey,
    const kestrum::common::LidarFrameKey &frameKey)
{
    const auto found = settingsByLayerKey.find(frameKey.key);
    const VisualizationSettings *settings =
        found != settingsByLayerKey.end() ? &found->second : nullptr;
    const VisualizationMode *mode = settings ? settings->visualizationMode.get() : nullptr;
    QString key;
    if (!mode)
        key = QStringLiteral("3");
    else
        key = mode->programCacheKey(frameKey);
    const std::array<double, 4> override =
        settings ? settings->selectedFrameColorOverrideAsVec4() : std::array<double, 4>{};
    for (const double component : override)
        key += QString::number(component);
    return key;
}

void PointsBasedPointCloudVisualizer::updateShaders(scene::ShaderMaterial &material,
                                                    const VisualizationSettings &settings,
                                                    const kestrum::common::LidarFrameKey &frameKey)
{
    m_settingsByLayerKey[frameKey.key] = settings;
    const QString key = programCacheKey(frameKey);
    if (material.vertexShader.isEmpty() || material.customProgramCacheKey != key) {
        const QString getColor = settings.visualizationMode
                                     ? settings.visualizationMode->glslFunctionGetColor(frameKey)
                                     : VisualizationMode::fallbackNeutralText();
        material.vertexShader = PointCloudShaderText::vertex(getColor);
        material.fragmentShader = PointCloudShaderText::fragment();
        material.customProgramCacheKey = key;
        material.markChanged();
    }
    material.uniforms["selectedFrameColorOverride"] = pointCloudOverrideVector(settings);
    const float focus = pointCloudFocusCategory(settings);
    material.userData.insert(QStringLiteral("focusCategory"), static_cast<double>(focus));
    material.uniforms["focusCategory"] = focus;
    if (settings.visualizationMode)
        settings.visualizationMode->initUniforms(material);
}

std::shared_ptr<scene::Points>
PointsBasedPointCloudVisualizer::createObject3dForLayer(FramePointsLayer &layer,
                                                        const PointCloudObjectParams &params)
{
    const auto startUs = PointCloudPerfDebug::enabled() ? PointCloudPerfDebug::nowUs() : 0;
    convertSensorAxes(layer);
    const auto &array = layer.pointArray();
    std::span<const std::uint16_t> halves;
    if (array && array->type() == kestrum::binary::KestrumBinaryType::float16LikeArray)
        halves = std::as_const(*array).as<std::uint16_t>();
    const std::size_t pointCount = halves.size() / 3;

    auto geometry = std::make_shared<scene::BufferGeometry>();
    geometry->setAttribute("position",
                           scene::BufferAttribute::fromHalfFloats(halves.first(pointCount * 3), 3));
    // Bytes of another length than the point count would be read past their end: zeros then.
    const auto &custom = params.customParams;
    geometry->setAttribute("customParam", custom && custom->size() == pointCount
                                              ? scene::BufferAttribute::fromBytes(*custom, 1, false)
                                              : std::make_shared<scene::BufferAttribute>(
                                                    scene::AttributeType::UInt8, 1, pointCount));
    geometry->computeBounds();

    auto extraInfo = LidarPointExtraInfoAttribute::create(pointCount);
    if (params.isPointVisible) {
        auto bytes = extraInfo->values<std::uint8_t>();
        for (std::size_t i = 0; i < pointCount; ++i)
            bytes[i] = params.isPointVisible(i) ? 0 : LidarPointExtraInfoAttribute::kInvisibleBit;
    }
    LidarPointExtraInfoAttribute::setToGeometry(*geometry, std::move(extraInfo));

    auto material = std::make_shared<scene::ShaderMaterial>();
    material->uniforms["pointSize"] = static_cast<float>(params.pointScale * kPointSizePerScale);
    material->uniforms["frameIndexInSequence"] = static_cast<float>(layer.frameKey().index);
    material->uniforms["selectedFrameIndexInSequence"] =
        params.selectedFrame ? static_cast<float>(params.selectedFrame->index) : -1.0f;
    const auto forward = egoForwardXY(layer.sensor().headingWithCalibrationDelta);
    material->uniforms["egoForwardXY"] = scene::Vec2(forward[0], forward[1]);

    auto object = std::make_shared<scene::Points>(geometry, material);
    updateHighlightedPointsConfig(*object, params.highlightedPointsConfig);
    updateAngularHideFilterConfig(*object, params.angularHideFilterState);
    updateDistanceFromEgoConfig(*object, params.distanceFromEgoRulerState);
    fillImageProjectionUniforms(*material, params.settings, layer);
    updateShaders(*material, params.settings, layer.frameKey());

    const auto &position = layer.sensor().positionWithCalibrationDelta;
    object->setPosition(static_cast<float>(position.x()), static_cast<float>(position.y()),
                        static_cast<float>(position.z()));
    object->frustumCulled = false;
    if (params.segmentation)
        setCategoriesAndInstanceIds(*object, *params.segmentation);

    PointCloudPerfDebug::log([&] {
        return QStringLiteral("createObject3d frame=%1 points=%2 bufBytes=%3 timeUs=%4 "
                              "frustumCulled=%5")
            .arg(layer.frameKey().index)
            .arg(pointCount)
            .arg(pointCount * 8)
            .arg(PointCloudPerfDebug::nowUs() - startUs)
            .arg(object->frustumCulled ? QStringLiteral("true") : QStringLiteral("false"));
    });
    return object;
}

void PointsBasedPointCloudVisualizer::changeColors(
    const VisualizationSettings &settings, scene::Points &object, const FramePointsLayer &layer,
    const std::optional<std::vector<std::uint8_t>> &customParams)
{
    if (auto *extraInfo = LidarPointExtraInfoAttribute::get(*object.geometry))
        extraInfo->markChanged();
    fillImageProjectionUniforms(pointCloudMaterial(object), settings, layer);
    updateShaders(pointCloudMaterial(object), settings, layer.frameKey());
    if (settings.visualizationMode)
        settings.visualizationMode->changeColors(*object.geometry, customParams);
}

void PointsBasedPointCloudVisualizer::setCategoriesAndInstanceIds(
    scene::Points &object, const kestrum::common::ListBasedSegmentationData &data)
{
    pointCloudShareArray(*object.geometry, "category", scene::AttributeType::UInt8,
                         data.labels().array);
    pointCloudShareArray(*object.geometry, "instanceId", scene::AttributeType::UInt16,
                         data.instanceIds().array);
}

void PointsBasedPointCloudVisualizer::changeSelectedFrameIndex(scene::Points &object,
                                                               int frameIndex)
{
    pointCloudMaterial(object).uniforms["selectedFrameIndexInSequence"] =
        static_cast<float>(frameIndex);
}

void PointsBasedPointCloudVisualizer::updateHighlightedPointsConfig(
    scene::Points &object, const std::optional<HighlightedPointsConfig> &config)
{
    auto &uniforms = pointCloudMaterial(object).uniforms;
    uniforms["highlightCategory"] = config ? static_cast<float>(config->categoryId) : -1.0f;
    uniforms["highlightInstanceId"] = config ? static_cast<float>(config->instanceId) : -1.0f;
}

void PointsBasedPointCloudVisualizer::updateAngularHideFilterConfig(
    scene::Points &object, const AngularHideFilterState &state)
{
    const auto wedge = state.toShaderUniform();
    pointCloudMaterial(object).uniforms["angularHideWedge"] =
        scene::Vec4(static_cast<float>(wedge[0]), static_cast<float>(wedge[1]),
                    static_cast<float>(wedge[2]), static_cast<float>(wedge[3]));
}

void PointsBasedPointCloudVisualizer::updateDistanceFromEgoConfig(
    scene::Points &object, const DistanceFromEgoRulerCubitState &state)
{
    pointCloudMaterial(object).uniforms["distanceFromEgo_distanceSq"] =
        distanceSquaredUniform(state);
}

void PointsBasedPointCloudVisualizer::scale(const std::vector<scene::Points *> &objects,
                                            double scale)
{
    for (auto *object : objects)
        pointCloudMaterial(*object).uniforms["pointSize"] =
            static_cast<float>(scale * kPointSizePerScale);
}

void PointsBasedPointCloudVisualizer::applyCalibrationDelta(
    const std::optional<LidarToLidarFrameCalibrationParams> &current,
    const std::optional<LidarToLidarFrameCalibrationParams> &initial,
    const kestrum::common::LidarSensor &sensor, scene::Object3D &object)
{
    const auto start = initial.value_or(LidarToLidarFrameCalibrationParams::emptyParams());
    const auto now = current.value_or(start);
    const Eigen::Quaterniond rotation = (now.rotation * start.rotation.inverse()).normalized();
    const Eigen::Vector3d translation =
        now.positionDelta + sensor.positionWithCalibrationDelta - start.positionDelta;
    object.setQuaternion(
        scene::quatXyzw(static_cast<float>(rotation.x()), static_cast<float>(rotation.y()),
                        static_cast<float>(rotation.z()), static_cast<float>(rotation.w())));
    object.setPosition(static_cast<float>(translation.x()), static_cast<float>(translation.y()),
                       static_cast<float>(translation.z()));
}

} // namespace annotation_editor
