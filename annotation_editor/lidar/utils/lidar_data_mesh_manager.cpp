#include "annotation_editor/lidar/utils/lidar_data_mesh_manager.h"

#include "annotation_editor/editor_3d/visualization/neutral_visualization_mode.h"
#include "annotation_editor/lidar/utils/lidar_point_extra_info_attribute.h"
#include "annotation_editor/lidar/utils/point_cloud_perf_debug.h"
#include "annotation_editor/lidar/utils/points_based_point_cloud_visualizer.h"
#include "kestrum_binary/typed_array.h"
#include "scene/core/buffer_attribute.h"
#include "scene/materials/material.h"
#include "scene/objects/points.h"

#include <chrono>

namespace annotation_editor {

namespace {

std::size_t lidarLayerPointCount(const FramePointsLayer &layer)
{
    const auto &array = layer.pointArray();
    return array ? static_cast<std::size_t>(array->length()) / 3 : 0;
}

VisualizationSettings lidarInitialVisualizationSettings()
{
    VisualizationSettings settings;
    settings.visualizationMode =
        std::make_shared<NeutralVisualizationMode>(VisualizationMode::fallbackColor());
    return settings;
}

} // namespace

VisiblePointIndices::VisiblePointIndices(std::vector<std::int64_t> indices,
                                         std::shared_ptr<const scene::BufferAttribute> extraInfo)
    : m_indices(std::move(indices)), m_extraInfo(std::move(extraInfo))
{}

bool VisiblePointIndices::isVisible(std::int64_t index) const
{
    return m_extraInfo && index >= 0 &&
           LidarPointExtraInfoAttribute::isPointVisible(*m_extraInfo,
                                                        static_cast<std::size_t>(index));
}

std::vector<std::int64_t> VisiblePointIndices::toVector() const
{
    std::vector<std::int64_t> out;
    forEach([&out](std::int64_t index) { out.push_back(index); });
    return out;
}

LidarDataMeshManager::LidarDataMeshManager(
    DistanceFromEgoRulerCubitState distanceFromEgoRulerState,
    kestrum::common::IndicesInclusiveRange frameRange,
    VisiblePointsController &visiblePointsController,
    std::optional<kestrum::common::LidarFrameKey> selectedFrame, Options options)
    : m_visualizer(PointsBasedPointCloudVisualizer::create()),
      m_controller(visiblePointsController),
      m_visualizationSettings(lidarInitialVisualizationSettings()),
      m_selectedFrame(std::move(selectedFrame)),
      m_segmentationDataPerFrame(frameRange, std::nullopt),
      m_afterCreatingInitialScene(std::move(options.afterCreatingInitialScene)),
      m_categoryVisible(kCategoryCount, true),
      m_distanceFromEgoRulerState(std::move(distanceFromEgoRulerState)),
      m_angularHideFilterState(options.angularHideFilterState),
      m_showOnlyCategoriesConfig(std::move(options.showOnlyCategoriesConfig))
{}

LidarDataMeshManager::~LidarDataMeshManager()
{
    if (m_listening)
        m_controller.removeListener(this);
}

void LidarDataMeshManager::dispose()
{
    m_disposed = true;
    ThreeMeshManager::dispose();
}

std::shared_ptr<scene::Points> LidarDataMeshManager::objectOf(const QString &layerKey) const
{
    return m_objectsByLayerKey.value(layerKey);
}

const kestrum::common::ListBasedSegmentationData *
LidarDataMeshManager::segmentationOf(const kestrum::common::LidarFrameKey &frameKey) const
{
    if (!m_segmentationDataPerFrame.containsIndex(frameKey.index))
        return nullptr;
    const auto &slot = m_segmentationDataPerFrame.getAtFrameIndex(frameKey.index);
    return slot ? &*slot : nullptr;
}

std::shared_ptr<scene::Points>
LidarDataMeshManager::createObjectFor(const FramePointsLayerPtr &layerPtr)
{
    FramePointsLayer &layer = *layerPtr;
    const auto *segmentation = segmentationOf(layer.frameKey());
    PointCloudObjectParams params;
    params.angularHideFilterState = m_angularHideFilterState;
    if (segmentation && segmentation->labels().array)
        params.customParams = *segmentation->labels().array;
    params.distanceFromEgoRulerState = m_distanceFromEgoRulerState;
    params.highlightedPointsConfig = m_highlightedPointsConfig;
    params.settings = m_visualizationSettings;
    params.pointScale = m_pointScale;
    params.segmentation = segmentation;
    params.selectedFrame = m_selectedFrame;
    auto object = m_visualizer->createObject3dForLayer(layer, params);
    // The per-point test of a new object: everything but the show-only and chunk lists.
    prepareVisibilityTables();
    recomputeLayer(layer, *object, false);
    object->visible = layer.visible();
    if (m_pointCloudStencilTestEnabled)
        applyStencil(*object);
    m_layerObjects.emplace_back(layerPtr, object);
    m_objectsByLayerKey.insert(layer.key(), object);
    return object;
}

SceneObjects LidarDataMeshManager::createInitialScene(const VisualizationSettings &settings)
{
    SceneObjects objects;
    if (!m_layerObjects.empty()) {
        for (const auto &entry : m_layerObjects)
            objects.push_back(entry.second);
        return objects;
    }
    const auto start = std::chrono::steady_clock::now();
    m_visualizationSettings = settings;
    if (!m_listening) {
        m_controller.addListener(this);
        m_listening = true;
    }
    const auto layers = m_controller.layers();
    std::size_t totalPoints = 0;
    int visibleLayers = 0;
    for (const auto &layer : layers) {
        objects.push_back(createObjectFor(layer));
        totalPoints += lidarLayerPointCount(*layer);
        visibleLayers += layer->visible() ? 1 : 0;
    }
    PointCloudPerfDebug::log([&] {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count();
        return QStringLiteral("createInitialScene layers=%1 visible=%2 totalPoints=%3 "
                              "estGpuBytes=%4 timeMs=%5")
            .arg(layers.size())
            .arg(visibleLayers)
            .arg(totalPoints)
            .arg(totalPoints * 8)
            .arg(elapsed);
    });
    if (m_afterCreatingInitialScene)
        m_afterCreatingInitialScene();
    return objects;
}

int LidarDataMeshManager::visibleObjectCount() const
{
    int count = 0;
    for (const auto &entry : m_layerObjects)
        count += entry.second->visible ? 1 : 0;
    return count;
}

void LidarDataMeshManager::onLayersShown(const std::vector<FramePointsLayerPtr> &layers)
{
    const auto startUs = PointCloudPerfDebug::enabled() ? PointCloudPerfDebug::nowUs() : 0;
    for (const auto &layer : layers) {
        auto object = objectOf(layer->key());
        if (!object) {
            object = createObjectFor(layer);
            addToScene({object});
        }
        object->visible = layer->visible();
    }
    PointCloudPerfDebug::log([&] {
        std::size_t visiblePoints = 0;
        for (const auto &[layer, object] : m_layerObjects)
            visiblePoints += object->visible ? lidarLayerPointCount(*layer) : 0;
        return QStringLiteral("onLayersShown shown=%1 sceneVisible=%2 visiblePoints=%3 timeUs=%4")
            .arg(layers.size())
            .arg(visibleObjectCount())
            .arg(visiblePoints)
            .arg(PointCloudPerfDebug::nowUs() - startUs);
    });
}

void LidarDataMeshManager::onLayersHidden(const std::vector<FramePointsLayerPtr> &layers)
{
    const auto startUs = PointCloudPerfDebug::enabled() ? PointCloudPerfDebug::nowUs() : 0;
    for (const auto &layer : layers) {
        if (auto object = objectOf(layer->key()))
            object->visible = false;
    }
    PointCloudPerfDebug::log([&] {
        return QStringLiteral("onLayersHidden hidden=%1 sceneVisible=%2 timeUs=%3")
            .arg(layers.size())
            .arg(visibleObjectCount())
            .arg(PointCloudPerfDebug::nowUs() - startUs);
    });
}

void LidarDataMeshManager::changeSelectedFrame(const kestrum::common::LidarFrameKey &frameKey)
{
    m_selectedFrame = frameKey;
    for (const auto &layer : m_controller.layers()) {
        if (auto object = objectOf(layer->key()))
            PointsBasedPointCloudVisualizer::changeSelectedFrameIndex(*object, frameKey.index);
    }
}

std::optional<std::vector<std::uint8_t>>
LidarDataMeshManager::getCustomParametersArrayForVisualizationMode(
    const kestrum::common::LidarFrameKey &frameKey,
    const std::function<const kestrum::common::ListBasedSegmentationData *(
        const kestrum::common::LidarFrameKey &)> &segmentation,
    const std::map<kestrum::common::LidarFrameKey, std::vector<std::uint8_t>> *intensities,
    VisualizationModeName mode)
{
    switch (mode) {
    case VisualizationModeName::rainbow:
    case VisualizationModeName::intensity: {
        if (!intensities)
            return std::nullopt;
        const auto found = intensities->find(frameKey);
        if (found == intensities->end())
            return std::nullopt;
        return found->second;
    }
    case VisualizationModeName::imageProjection:
    case VisualizationModeName::neutral:
        return std::nullopt;
    case VisualizationModeName::panoptic:
    case VisualizationModeName::label: {
        const auto *data = segmentation ? segmentation(frameKey) : nullptr;
        if (!data || !data->labels().array)
            return std::nullopt;
        return *data->labels().array;
    }
    }
    throw std::logic_error("Unknown visualization mode");
}

std::optional<std::vector<std::uint8_t>>
LidarDataMeshManager::customParametersOf(const kestrum::common::LidarFrameKey &frameKey,
                                         const VisualizationSettings &settings) const
{
    if (!settings.visualizationMode)
        return std::nullopt;
    return getCustomParametersArrayForVisualizationMode(
        frameKey, [this](const auto &key) { return segmentationOf(key); }, &m_intensitiesPerFrame,
        settings.visualizationMode->modeName());
}

void LidarDataMeshManager::changeVisualization(const VisualizationSettings &settings)
{
    m_visualizationSettings = settings;
    for (const auto &layer : m_controller.layers()) {
        if (auto object = objectOf(layer->key()))
            m_visualizer->changeColors(settings, *object, *layer,
                                       customParametersOf(layer->frameKey(), settings));
    }
}

void LidarDataMeshManager::onIntensitiesChanged(
    const std::map<kestrum::common::LidarFrameKey, std::vector<std::uint8_t>> &intensities)
{
    for (const auto &[frameKey, bytes] : intensities)
        m_intensitiesPerFrame[frameKey] = bytes;
    const auto *mode = m_visualizationSettings.visualizationMode.get();
    if (mode && (mode->modeName() == VisualizationModeName::rainbow ||
                 mode->modeName() == VisualizationModeName::intensity))
        changeVisualization(m_visualizationSettings);
}

void LidarDataMeshManager::onColorsChanged()
{
    const auto *mode = m_visualizationSettings.visualizationMode.get();
    if (mode && mode->modeName() == VisualizationModeName::imageProjection)
        changeVisualization(m_visualizationSettings);
}

void LidarDataMeshManager::scale(double pointScale)
{
    m_pointScale = pointScale;
    std::vector<scene::Points *> objects;
    for (const auto &entry : m_layerObjects)
        objects.push_back(entry.second.get());
    PointsBasedPointCloudVisualizer::scale(objects, pointScale);
}

void LidarDataMeshManager::setAngularHideFilterState(const AngularHideFilterState &state)
{
    if (state == m_angularHideFilterState)
        return;
    m_angularHideFilterState = state;
    for (const auto &entry : m_layerObjects)
        PointsBasedPointCloudVisualizer::updateAngularHideFilterConfig(*entry.second, state);
}

void LidarDataMeshManager::setDistanceFromEgoRulerCubitState(
    const DistanceFromEgoRulerCubitState &state)
{
    m_distanceFromEgoRulerState = state;
    for (const auto &entry : m_layerObjects)
        PointsBasedPointCloudVisualizer::updateDistanceFromEgoConfig(*entry.second, state);
}

void LidarDataMeshManager::setHighlightedPointsConfig(
    const std::optional<HighlightedPointsConfig> &config)
{
    m_highlightedPointsConfig = config;
    for (const auto &entry : m_layerObjects)
        PointsBasedPointCloudVisualizer::updateHighlightedPointsConfig(*entry.second, config);
}

void LidarDataMeshManager::rewriteMarkBit(std::uint8_t bit,
                                          const std::optional<PointIndicesPerFrame> &points)
{
    for (const auto &[layer, object] : m_layerObjects) {
        auto *extraInfo = LidarPointExtraInfoAttribute::get(*object->geometry);
        if (!extraInfo)
            continue;
        auto bytes = extraInfo->values<std::uint8_t>();
        for (auto &byte : bytes)
            byte = static_cast<std::uint8_t>(byte & ~bit);
        if (points) {
            const auto found = points->find(layer->frameKey());
            if (found != points->end()) {
                for (const auto index : found->second) {
                    if (index >= 0 && static_cast<std::size_t>(index) < bytes.size())
                        bytes[static_cast<std::size_t>(index)] |= bit;
                }
            }
        }
        extraInfo->markChanged();
    }
}

void LidarDataMeshManager::setMergeHighlightedPoints(
    const std::optional<PointIndicesPerFrame> &points)
{
    rewriteMarkBit(LidarPointExtraInfoAttribute::kMergeHighlightedBit, points);
}

void LidarDataMeshManager::setSplitSelectedPoints(const std::optional<PointIndicesPerFrame> &points)
{
    rewriteMarkBit(LidarPointExtraInfoAttribute::kSplitDimmedBit, points);
}

void LidarDataMeshManager::applyStencil(scene::Points &object) const
{
    const bool enabled = m_pointCloudStencilTestEnabled;
    scene::Material &material = *object.material;
    material.stencilWrite = enabled;
    material.stencilWriteMask = 0;
    material.stencilRef = 1;
    material.stencilFunc =
        enabled ? scene::CompareFunction::NotEqual : scene::CompareFunction::Always;
    material.transparent = enabled;
    if (enabled)
        material.opacity = 1.0f;
    material.depthTest = !enabled;
    object.renderOrder = enabled ? 1 : 0;
    material.markChanged();
}

void LidarDataMeshManager::setPointCloudStencilTestEnabled(bool enabled)
{
    if (enabled == m_pointCloudStencilTestEnabled)
        return;
    m_pointCloudStencilTestEnabled = enabled;
    for (const auto &entry : m_layerObjects)
        applyStencil(*entry.second);
}

void LidarDataMeshManager::updateLidarToLidarCalibration(
    const std::optional<LidarToLidarCalibrationByFrame> &current,
    const LidarToLidarCalibrationByFrame &initial)
{
    const auto paramsOf = [](const LidarToLidarCalibrationByFrame *byFrame,
                             int frameIndex) -> std::optional<LidarToLidarFrameCalibrationParams> {
        if (!byFrame)
            return std::nullopt;
        const auto found = byFrame->find(frameIndex);
        if (found == byFrame->end())
            return std::nullopt;
        return found->second;
    };
    for (const auto &[layer, object] : m_layerObjects) {
        const int frameIndex = layer->frameKey().index;
        PointsBasedPointCloudVisualizer::applyCalibrationDelta(
            paramsOf(current ? &*current : nullptr, frameIndex), paramsOf(&initial, frameIndex),
            layer->sensor(), *object);
    }
}

VisiblePointIndices LidarDataMeshManager::removeHiddenIndicesOrLockedCategories(
    const kestrum::common::LidarFrameKey &frameKey, std::vector<std::int64_t> pointIndices) const
{
    for (const auto &layer : m_controller.layers()) {
        if (layer->frameKey() != frameKey)
            continue;
        if (!layer->visible())
            return {};
        const auto object = objectOf(layer->key());
        if (!object)
            return {};
        const auto &attributes = object->geometry->attributes();
        for (const auto &[name, attribute] : attributes) {
            if (name == LidarPointExtraInfoAttribute::kName)
                return {std::move(pointIndices), attribute};
        }
        return {};
    }
    return {};
}

} // namespace annotation_editor
