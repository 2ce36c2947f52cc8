#pragma once

#include "annotation_editor/editor_3d/ruler/distance_from_ego_ruler_cubit.h"
#include "annotation_editor/editor_3d/scene_objects/three_mesh_manager.h"
#include "annotation_editor/editor_3d/visibility/angular_hide_filter_state.h"
#include "annotation_editor/editor_3d/visibility/visible_points_controller.h"
#include "annotation_editor/editor_3d/visualization/visualization_settings.h"
#include "annotation_editor/lidar/categories_visibility/segmentation_categories_visibility_cubit.h"
#include "annotation_editor/lidar/utils/point_cloud_display_configs.h"
#include "kestrum_common/lidar/frame_index_in_sequence_based_list.h"
#include "kestrum_common/mask/list_based_segmentation_data.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace scene {
class BufferAttribute;
class Points;
} // namespace scene

namespace annotation_editor {

class PointsBasedPointCloudVisualizer;
struct PointVisibilityInputs;

using PointIndicesPerFrame = std::map<kestrum::common::LidarFrameKey, std::vector<std::int64_t>>;

// Point indices of a frame kept while bit 0 of their extra-info byte is clear, decided when
// they are walked (not when the filter is made).
class VisiblePointIndices
{
public:
    VisiblePointIndices() = default;
    VisiblePointIndices(std::vector<std::int64_t> indices,
                        std::shared_ptr<const scene::BufferAttribute> extraInfo);

    template <typename Function> void forEach(Function &&function) const
    {
        for (const auto index : m_indices) {
            if (isVisible(index))
                function(index);
        }
    }
    [[nodiscard]] std::vector<std::int64_t> toVector() const;

private:
    [[nodiscard]] bool isVisible(std::int64_t index) const;

    std::vector<std::int64_t> m_indices;
    std::shared_ptr<const scene::BufferAttribute> m_extraInfo;
};

// Turns every loaded lidar frame (a points layer of the visible points controller) into one
// point object of the 3D scene and keeps the objects in step with what changes how points
// look. Per-point visibility is bit 0 of each point's extra-info byte: a change rewrites the
// bytes of each layer in one linear pass and re-uploads one byte per point; no geometry is
// rebuilt and no object is removed. Objects of hidden layers stay in the scene, invisible.
// Every setter stores its input even before any object exists, so later objects start from
// the latest state.
class LidarDataMeshManager final : public ThreeMeshManager, public LayersStructureChangeListener
{
public:
    struct Options
    {
        // Run once, right after the initial objects exist.
        std::function<void()> afterCreatingInitialScene;
        AngularHideFilterState angularHideFilterState;
        std::optional<ShowOnlyCategoriesConfig> showOnlyCategoriesConfig;
    };
    static constexpr int kCategoryCount = 1024;

    // The controller must outlive the manager.
    LidarDataMeshManager(DistanceFromEgoRulerCubitState distanceFromEgoRulerState,
                         kestrum::common::IndicesInclusiveRange frameRange,
                         VisiblePointsController &visiblePointsController,
                         std::optional<kestrum::common::LidarFrameKey> selectedFrame,
                         Options options = {});
    ~LidarDataMeshManager() override;

    [[nodiscard]] SceneObjects createInitialScene(const VisualizationSettings &settings) override;
    void dispose() override;
    [[nodiscard]] bool disposed() const { return m_disposed; }

    // Appearance.
    void changeSelectedFrame(const kestrum::common::LidarFrameKey &frameKey);
    void changeVisualization(const VisualizationSettings &settings) override;
    // Frames outside the frame range are refused with std::out_of_range, before anything
    // changes.
    void onLabelsChanged(const std::map<kestrum::common::LidarFrameKey,
                                        kestrum::common::ListBasedSegmentationData> &labels);
    void onIntensitiesChanged(
        const std::map<kestrum::common::LidarFrameKey, std::vector<std::uint8_t>> &intensities);
    // Camera images of frames finished loading: only the image-projection mode redraws.
    void onColorsChanged();
    void scale(double pointScale);
    void setAngularHideFilterState(const AngularHideFilterState &state);
    void setDistanceFromEgoRulerCubitState(const DistanceFromEgoRulerCubitState &state);
    void setHighlightedPointsConfig(const std::optional<HighlightedPointsConfig> &config);
    // Bit 2 (merge) and bit 1 (split): cleared everywhere, then set for the listed indices
    // below each frame's point count.
    void setMergeHighlightedPoints(const std::optional<PointIndicesPerFrame> &points);
    void setSplitSelectedPoints(const std::optional<PointIndicesPerFrame> &points);
    // While on, points draw only where the stencil buffer does not hold 1.
    void setPointCloudStencilTestEnabled(bool enabled);
    void updateLidarToLidarCalibration(const std::optional<LidarToLidarCalibrationByFrame> &current,
                                       const LidarToLidarCalibrationByFrame &initial);

    // Visibility: each recomputes every layer unless the input changes nothing.
    void onHiddenInstancesChanged(const std::set<int> &hiddenInstanceIds);
    // Category ids outside 0..1023 are refused with std::out_of_range, before anything changes.
    void onCategoriesVisibilityChanged(const SegmentationCategoryVisibilityMap &visibility);
    // Index lists need not be sorted: they are sorted (and deduplicated) for the pass.
    void setShowOnlyPointsConfig(const std::optional<ShowOnlyPointsConfig> &config);
    void setShowPointsInChunkConfig(const std::optional<ShowPointsInChunkConfig> &config);
    // Compared by identity: the same filter object again changes nothing.
    void hidePointsOutsideOfFigure(FigurePointsFilterPtr filter);
    void showPointsOutsideOfFigure();

    // The given indices of the frame that are visible when walked; none when the frame has no
    // layer or its layer is hidden.
    [[nodiscard]] VisiblePointIndices
    removeHiddenIndicesOrLockedCategories(const kestrum::common::LidarFrameKey &frameKey,
                                          std::vector<std::int64_t> pointIndices) const;

    // The bytes behind the shader's "customParam" for a mode: intensities for the rainbow and
    // intensity modes, labels for the label and panoptic modes, none otherwise or when missing.
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>>
    getCustomParametersArrayForVisualizationMode(
        const kestrum::common::LidarFrameKey &frameKey,
        const std::function<const kestrum::common::ListBasedSegmentationData *(
            const kestrum::common::LidarFrameKey &)> &segmentation,
        const std::map<kestrum::common::LidarFrameKey, std::vector<std::uint8_t>> *intensities,
        VisualizationModeName mode);

    using LayerObject = std::pair<FramePointsLayerPtr, std::shared_ptr<scene::Points>>;
    // In creation order.
    [[nodiscard]] const std::vector<LayerObject> &layerObjects() const { return m_layerObjects; }
    [[nodiscard]] std::shared_ptr<scene::Points> objectOf(const QString &layerKey) const;
    // The latest ruler state given, which the point walks read for their distance filter.
    [[nodiscard]] const DistanceFromEgoRulerCubitState &distanceFromEgoRulerState() const
    {
        return m_distanceFromEgoRulerState;
    }
    [[nodiscard]] const VisualizationSettings &visualizationSettings() const
    {
        return m_visualizationSettings;
    }
    [[nodiscard]] PointsBasedPointCloudVisualizer &visualizer() { return *m_visualizer; }
    // How many layer passes the visibility recomputations ran (one per layer with an object).
    [[nodiscard]] std::uint64_t visibilityPasses() const { return m_visibilityPasses; }

    void onLayersShown(const std::vector<FramePointsLayerPtr> &layers) override;
    void onLayersHidden(const std::vector<FramePointsLayerPtr> &layers) override;

private:
    struct SortedIndexLists
    {
        PointIndicesPerFrame perFrame;
    };

    [[nodiscard]] const kestrum::common::ListBasedSegmentationData *
    segmentationOf(const kestrum::common::LidarFrameKey &frameKey) const;
    [[nodiscard]] std::shared_ptr<scene::Points> createObjectFor(const FramePointsLayerPtr &layer);
    void applyStencil(scene::Points &object) const;
    void recomputeEveryLayer();
    // withPointLists false: the show-only and chunk lists are not consulted (new objects).
    void recomputeLayer(const FramePointsLayer &layer, scene::Points &object, bool withPointLists);
    void prepareVisibilityTables();
    void rewriteMarkBit(std::uint8_t bit, const std::optional<PointIndicesPerFrame> &points);
    [[nodiscard]] std::optional<std::vector<std::uint8_t>>
    customParametersOf(const kestrum::common::LidarFrameKey &frameKey,
                       const VisualizationSettings &settings) const;
    [[nodiscard]] int visibleObjectCount() const;

    std::unique_ptr<PointsBasedPointCloudVisualizer> m_visualizer;
    VisiblePointsController &m_controller;
    VisualizationSettings m_visualizationSettings;
    std::optional<kestrum::common::LidarFrameKey> m_selectedFrame;
    std::vector<LayerObject> m_layerObjects;
    // The same objects by layer key.
    QHash<QString, std::shared_ptr<scene::Points>> m_objectsByLayerKey;
    kestrum::common::FrameIndexInSequenceBasedList<
        std::optional<kestrum::common::ListBasedSegmentationData>>
        m_segmentationDataPerFrame;
    std::map<kestrum::common::LidarFrameKey, std::vector<std::uint8_t>> m_intensitiesPerFrame;
    std::function<void()> m_afterCreatingInitialScene;
    double m_pointScale = 1.0;
    FigurePointsFilterPtr m_figurePointsFilter;
    std::vector<bool> m_categoryVisible;
    std::set<int> m_hiddenInstanceIds;
    std::optional<HighlightedPointsConfig> m_highlightedPointsConfig;
    DistanceFromEgoRulerCubitState m_distanceFromEgoRulerState;
    AngularHideFilterState m_angularHideFilterState;
    std::optional<ShowOnlyPointsConfig> m_showOnlyPointsConfig;
    std::optional<ShowPointsInChunkConfig> m_showPointsInChunkConfig;
    // The two configs' lists, sorted and deduplicated.
    std::optional<SortedIndexLists> m_sortedShowOnly;
    std::optional<SortedIndexLists> m_sortedChunk;
    std::optional<ShowOnlyCategoriesConfig> m_showOnlyCategoriesConfig;
    bool m_pointCloudStencilTestEnabled = false;
    bool m_disposed = false;
    bool m_listening = false;
    // Tables of the visibility pass, rebuilt before each pass over the layers.
    std::array<std::uint8_t, 256> m_hiddenLabels{};
    bool m_anyHiddenLabel = false;
    std::vector<std::uint8_t> m_hiddenInstanceTable;
    std::uint64_t m_visibilityPasses = 0;
};

} // namespace annotation_editor
