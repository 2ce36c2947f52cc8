// The visibility side of the point-cloud manager: the inputs that decide bit 0 of every
// point's extra-info byte, and the passes that rewrite those bits.

#include "annotation_editor/lidar/utils/lidar_data_mesh_manager.h"

#include "annotation_editor/lidar/utils/lidar_point_extra_info_attribute.h"
#include "annotation_editor/lidar/utils/point_cloud_perf_debug.h"
#include "annotation_editor/lidar/utils/point_visibility_pass.h"
#include "annotation_editor/lidar/utils/points_based_point_cloud_visualizer.h"
#include "scene/core/buffer_attribute.h"
#include "scene/objects/points.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <stdexcept>
#include <string>

namespace annotation_editor {

namespace {

constexpr std::size_t kLidarInstanceIdCount = std::numeric_limits<std::uint16_t>::max() + 1;

// The lists sorted and without duplicates: the pass walks them with a cursor.
PointIndicesPerFrame lidarSortedIndexLists(const PointIndicesPerFrame &lists)
{
    PointIndicesPerFrame sorted = lists;
    for (auto &entry : sorted) {
        auto &indices = entry.second;
        if (!std::is_sorted(indices.begin(), indices.end()))
            std::sort(indices.begin(), indices.end());
        indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    }
    return sorted;
}

PointIndexListFilter lidarIndexListFilter(const PointIndicesPerFrame &lists,
                                          const kestrum::common::LidarFrameKey &frameKey)
{
    PointIndexListFilter filter;
    filter.set = true;
    if (const auto found = lists.find(frameKey); found != lists.end())
        filter.indices = found->second;
    return filter;
}

double lidarElapsedMs(std::chrono::steady_clock::time_point from,
                      std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace

void LidarDataMeshManager::prepareVisibilityTables()
{
    const auto *onlyCategories =
        m_showOnlyCategoriesConfig && !m_showOnlyCategoriesConfig->categories.empty()
            ? &m_showOnlyCategoriesConfig->categories
            : nullptr;
    m_anyHiddenLabel = false;
    for (std::size_t label = 0; label < m_hiddenLabels.size(); ++label) {
        bool hidden = !m_categoryVisible[label];
        if (onlyCategories)
            hidden |= std::find(onlyCategories->begin(), onlyCategories->end(),
                                static_cast<int>(label)) == onlyCategories->end();
        m_hiddenLabels[label] = hidden ? 1 : 0;
        m_anyHiddenLabel |= hidden;
    }
    m_hiddenInstanceTable.clear();
    if (!m_hiddenInstanceIds.empty()) {
        m_hiddenInstanceTable.assign(kLidarInstanceIdCount, 0);
        for (const int id : m_hiddenInstanceIds) {
            if (id >= 0 && static_cast<std::size_t>(id) < kLidarInstanceIdCount)
                m_hiddenInstanceTable[static_cast<std::size_t>(id)] = 1;
        }
    }
}

void LidarDataMeshManager::recomputeLayer(const FramePointsLayer &layer, scene::Points &object,
                                          bool withPointLists)
{
    auto *extraInfo = LidarPointExtraInfoAttribute::get(*object.geometry);
    if (!extraInfo)
        return;
    PointVisibilityInputs inputs;
    const auto &frameKey = layer.frameKey();
    if (const auto *segmentation = segmentationOf(frameKey)) {
        if (const auto &labels = segmentation->labels().array)
            inputs.labels = *labels;
        if (const auto &instanceIds = segmentation->instanceIds().array)
            inputs.instanceIds = *instanceIds;
    }
    inputs.hiddenLabels = m_anyHiddenLabel ? &m_hiddenLabels : nullptr;
    inputs.hiddenInstanceIds = m_hiddenInstanceTable.empty() ? nullptr : &m_hiddenInstanceTable;
    if (withPointLists && m_sortedShowOnly)
        inputs.showOnlyPoints = lidarIndexListFilter(m_sortedShowOnly->perFrame, frameKey);
    if (withPointLists && m_sortedChunk)
        inputs.pointsInChunk = lidarIndexListFilter(m_sortedChunk->perFrame, frameKey);
    if (m_figurePointsFilter) {
        inputs.figureFilter = true;
        if (const auto *data = m_figurePointsFilter->frameData(frameKey)) {
            inputs.figureCategories = data->categories;
            inputs.figureInstanceIds = data->instanceIds;
            inputs.figureCategoryId = m_figurePointsFilter->categoryId;
            inputs.figureInstanceId = m_figurePointsFilter->instanceId;
        } else {
            // A frame the figure does not cover holds none of its points.
            inputs.figureCategoryId = -1;
        }
    }
    writePointVisibilityBits(extraInfo->values<std::uint8_t>(), inputs);
    extraInfo->markChanged();
    ++m_visibilityPasses;
}

void LidarDataMeshManager::recomputeEveryLayer()
{
    prepareVisibilityTables();
    const auto &layers = m_controller.layers();
    const std::size_t count = layers.size();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers.size() != count)
            throw std::logic_error("The points layers changed during a visibility pass");
        if (auto object = objectOf(layers[i]->key()))
            recomputeLayer(*layers[i], *object, true);
    }
}

void LidarDataMeshManager::onHiddenInstancesChanged(const std::set<int> &hiddenInstanceIds)
{
    if (hiddenInstanceIds == m_hiddenInstanceIds)
        return;
    m_hiddenInstanceIds = hiddenInstanceIds;
    recomputeEveryLayer();
}

void LidarDataMeshManager::onCategoriesVisibilityChanged(
    const SegmentationCategoryVisibilityMap &visibility)
{
    for (const auto &[category, value] : visibility) {
        if (category < 0 || category >= kCategoryCount)
            throw std::out_of_range("Category id " + std::to_string(category) +
                                    " is outside 0..1023");
    }
    bool changed = false;
    for (const auto &[category, value] : visibility) {
        const bool visible = value == SegmentationCategoryVisibility::visible;
        if (m_categoryVisible[static_cast<std::size_t>(category)] != visible) {
            m_categoryVisible[static_cast<std::size_t>(category)] = visible;
            changed = true;
        }
    }
    if (changed)
        recomputeEveryLayer();
}

void LidarDataMeshManager::setShowOnlyPointsConfig(
    const std::optional<ShowOnlyPointsConfig> &config)
{
    if (config == m_showOnlyPointsConfig)
        return;
    m_showOnlyPointsConfig = config;
    m_sortedShowOnly.reset();
    if (config)
        m_sortedShowOnly = SortedIndexLists{lidarSortedIndexLists(config->pointIndicesPerFrame)};
    recomputeEveryLayer();
}

void LidarDataMeshManager::setShowPointsInChunkConfig(
    const std::optional<ShowPointsInChunkConfig> &config)
{
    if (config == m_showPointsInChunkConfig)
        return;
    m_showPointsInChunkConfig = config;
    m_sortedChunk.reset();
    if (config)
        m_sortedChunk = SortedIndexLists{lidarSortedIndexLists(config->chunkPointIndicesPerFrame)};
    recomputeEveryLayer();
}

void LidarDataMeshManager::hidePointsOutsideOfFigure(FigurePointsFilterPtr filter)
{
    if (filter == m_figurePointsFilter)
        return;
    m_figurePointsFilter = std::move(filter);
    recomputeEveryLayer();
}

void LidarDataMeshManager::showPointsOutsideOfFigure()
{
    if (!m_figurePointsFilter)
        return;
    m_figurePointsFilter.reset();
    recomputeEveryLayer();
}

void LidarDataMeshManager::onLabelsChanged(
    const std::map<kestrum::common::LidarFrameKey, kestrum::common::ListBasedSegmentationData>
        &labels)
{
    const auto start = std::chrono::steady_clock::now();
    auto next =
        decltype(m_segmentationDataPerFrame)(m_segmentationDataPerFrame.range(), std::nullopt);
    for (const auto &[frameKey, data] : labels)
        next.setAtFrameKey(frameKey, data);
    if (next == m_segmentationDataPerFrame)
        return;
    const auto compared = std::chrono::steady_clock::now();
    m_segmentationDataPerFrame = std::move(next);
    for (const auto &[frameKey, data] : labels) {
        const auto &array = data.labels().array;
        if (!array || array->empty())
            continue;
        if (auto object = objectOf(frameKey.key)) {
            const auto *stored = segmentationOf(frameKey);
            PointsBasedPointCloudVisualizer::setCategoriesAndInstanceIds(*object, *stored);
        }
    }
    const auto attributesSet = std::chrono::steady_clock::now();
    if (!m_layerObjects.empty())
        recomputeEveryLayer();
    const auto recomputed = std::chrono::steady_clock::now();
    const auto *mode = m_visualizationSettings.visualizationMode.get();
    if ((mode && mode->modeName() == VisualizationModeName::label) || m_highlightedPointsConfig)
        changeVisualization(m_visualizationSettings);
    const auto end = std::chrono::steady_clock::now();
    PointCloudPerfDebug::log([&] {
        return QStringLiteral("onLabelsChanged: totalMs=%1 (equalsMs=%2, setCatMs=%3, "
                              "resetVisMs=%4, changeVisMs=%5)")
            .arg(lidarElapsedMs(start, end), 0, 'f', 1)
            .arg(lidarElapsedMs(start, compared), 0, 'f', 1)
            .arg(lidarElapsedMs(compared, attributesSet), 0, 'f', 1)
            .arg(lidarElapsedMs(attributesSet, recomputed), 0, 'f', 1)
            .arg(lidarElapsedMs(recomputed, end), 0, 'f', 1);
    });
}

} // namespace annotation_editor
