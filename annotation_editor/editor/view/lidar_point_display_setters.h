#pragma once

#include "annotation_editor/lidar/utils/point_cloud_display_configs.h"

#include <Eigen/Geometry>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace annotation_editor {

class FigureToolCubit;
class LidarDataMeshManager;
struct EditorCubitState;

using LidarPointIndicesPerFrame =
    std::map<kestrum::common::LidarFrameKey, std::vector<std::int64_t>>;

// The point-cloud display calls of the editor screens (the point-cloud manager's).
class LidarPointDisplaySink
{
public:
    virtual ~LidarPointDisplaySink() = default;
    virtual void
    setHighlightedPointsConfig(const std::optional<HighlightedPointsConfig> &config) = 0;
    virtual void setSplitSelectedPoints(const std::optional<LidarPointIndicesPerFrame> &points) = 0;
    virtual void setShowOnlyPointsConfig(const std::optional<ShowOnlyPointsConfig> &config) = 0;
    virtual void hidePointsOutsideOfFigure(FigurePointsFilterPtr filter) = 0;
    virtual void showPointsOutsideOfFigure() = 0;
};

// The sink over the point-cloud manager (not owned).
class LidarDataMeshManagerDisplaySink final : public LidarPointDisplaySink
{
public:
    explicit LidarDataMeshManagerDisplaySink(LidarDataMeshManager &manager) : m_manager(manager) {}
    void setHighlightedPointsConfig(const std::optional<HighlightedPointsConfig> &config) override;
    void setSplitSelectedPoints(const std::optional<LidarPointIndicesPerFrame> &points) override;
    void setShowOnlyPointsConfig(const std::optional<ShowOnlyPointsConfig> &config) override;
    void hidePointsOutsideOfFigure(FigurePointsFilterPtr filter) override;
    void showPointsOutsideOfFigure() override;

private:
    LidarDataMeshManager &m_manager;
};

// A state of the hide-points-outside-selection tool: its selection result (per-frame point
// indices, compared by object) and that result's bounding box.
struct LidarHidePointsSelectionState
{
    std::shared_ptr<const LidarPointIndicesPerFrame> selectionPointIndices;
    std::optional<Eigen::AlignedBox3d> selectionBoundingBox;
};

// The segmentation tool's split selection (`LidarSegmentationToolCubit`).
class LidarSegmentationSplitSelectionKind
{
public:
    virtual ~LidarSegmentationSplitSelectionKind() = default;
    // Split mode on with a non-empty per-frame selection.
    [[nodiscard]] virtual bool hasSplitSelection() const = 0;
    // Present only in split mode.
    [[nodiscard]] virtual std::optional<LidarPointIndicesPerFrame>
    splitSelectionIndices() const = 0;
};

// Shows only the hide-points tool's selection: the first state and every later state whose
// selection result is another object.
class LidarShowOnlyPointsConfigSetter final
{
public:
    LidarShowOnlyPointsConfigSetter(LidarPointDisplaySink &sink,
                                    const LidarHidePointsSelectionState &initial);
    void onState(const LidarHidePointsSelectionState &state);

private:
    void apply(const LidarHidePointsSelectionState &state);

    LidarPointDisplaySink &m_sink;
    std::shared_ptr<const LidarPointIndicesPerFrame> m_last;
};

// Keeps the highlighted category and instance in step with the editor. The segmentation
// screen's variant reads the segmentation tool's lasso-editing state and also keeps the split
// marks (the instance's points that stay with it on a split); the universal screen's reads any
// points-selection flow state and sets no split marks.
class LidarHighlightedPointsConfigSetter final
{
public:
    enum class Variant { segmentation, universal };
    // `splitSelection` (segmentation variant): the first segmentation tool among the editor's
    // figure tools, or null.
    using SplitSelectionSource = std::function<const LidarSegmentationSplitSelectionKind *()>;
    LidarHighlightedPointsConfigSetter(Variant variant, LidarPointDisplaySink &sink,
                                       SplitSelectionSource splitSelection,
                                       const EditorCubitState &initial);
    void onState(const EditorCubitState &state);

private:
    using CategoryAndInstance = std::pair<std::optional<int>, std::optional<int>>;
    [[nodiscard]] CategoryAndInstance categoryAndInstance(const EditorCubitState &state) const;
    void updateSplitSelectionBits(const EditorCubitState &state);

    Variant m_variant;
    LidarPointDisplaySink &m_sink;
    SplitSelectionSource m_splitSelection;
    CategoryAndInstance m_last;
    std::shared_ptr<const EditorCubitState> m_previous;
    bool m_splitMarksSet = false;
};

// Isolation of the segmentation screen: off shows every point again; on hides the points
// outside the lasso-edited segmentation figure's category and instance, and without such a
// state reports "Isolate toggle triggered with no figure" and hides nothing.
void applyLidarIsolateSelection(bool isolate, const EditorCubitState &state,
                                LidarPointDisplaySink &sink);

} // namespace annotation_editor
