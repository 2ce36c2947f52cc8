#include "annotation_editor/editor/view/lidar_point_display_setters.h"

#include "annotation_editor/editor/editor_cubit_state.h"
#include "annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h"
#include "annotation_editor/editor/widgets/lidar_editor_tool_state_kinds.h"
#include "annotation_editor/lidar/utils/lidar_data_mesh_manager.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <algorithm>

namespace annotation_editor {

namespace {

[[nodiscard]] const LidarPointsSelectionFlowStateKind *lassoFlowState(const EditorCubitState &state)
{
    const auto *toolState = state.activeFigureToolState.get();
    if (dynamic_cast<const LidarSegmentationLassoEditingStateKind *>(toolState) == nullptr)
        return nullptr;
    return dynamic_cast<const LidarPointsSelectionFlowStateKind *>(toolState);
}

[[nodiscard]] std::optional<ShowOnlyPointsConfig>
showOnlyConfigOf(const std::shared_ptr<const LidarPointIndicesPerFrame> &indices)
{
    if (!indices)
        return std::nullopt;
    return ShowOnlyPointsConfig{*indices};
}

} // namespace

void LidarDataMeshManagerDisplaySink::setHighlightedPointsConfig(
    const std::optional<HighlightedPointsConfig> &config)
{
    m_manager.setHighlightedPointsConfig(config);
}

void LidarDataMeshManagerDisplaySink::setSplitSelectedPoints(
    const std::optional<LidarPointIndicesPerFrame> &points)
{
    m_manager.setSplitSelectedPoints(points);
}

void LidarDataMeshManagerDisplaySink::setShowOnlyPointsConfig(
    const std::optional<ShowOnlyPointsConfig> &config)
{
    m_manager.setShowOnlyPointsConfig(config);
}

void LidarDataMeshManagerDisplaySink::hidePointsOutsideOfFigure(FigurePointsFilterPtr filter)
{
    m_manager.hidePointsOutsideOfFigure(std::move(filter));
}

void LidarDataMeshManagerDisplaySink::showPointsOutsideOfFigure()
{
    m_manager.showPointsOutsideOfFigure();
}

LidarShowOnlyPointsConfigSetter::LidarShowOnlyPointsConfigSetter(
    LidarPointDisplaySink &sink, const LidarHidePointsSelectionState &initial)
    : m_sink(sink)
{
    apply(initial);
}

void LidarShowOnlyPointsConfigSetter::onState(const LidarHidePointsSelectionState &state)
{
    if (state.selectionPointIndices != m_last)
        apply(state);
}

void LidarShowOnlyPointsConfigSetter::apply(const LidarHidePointsSelectionState &state)
{
    m_last = state.selectionPointIndices;
    m_sink.setShowOnlyPointsConfig(showOnlyConfigOf(m_last));
}

LidarHighlightedPointsConfigSetter::LidarHighlightedPointsConfigSetter(
    Variant variant, LidarPointDisplaySink &sink, SplitSelectionSource splitSelection,
    const EditorCubitState &initial)
    : m_variant(variant), m_sink(sink), m_splitSelection(std::move(splitSelection)),
      m_previous(std::make_shared<const EditorCubitState>(initial))
{
    m_last = categoryAndInstance(initial);
    if (m_last.first)
        m_sink.setHighlightedPointsConfig(
            HighlightedPointsConfig{*m_last.first, m_last.second.value_or(0)});
    else
        m_sink.setHighlightedPointsConfig(std::nullopt);
}

LidarHighlightedPointsConfigSetter::CategoryAndInstance
LidarHighlightedPointsConfigSetter::categoryAndInstance(const EditorCubitState &state) const
{
    const LidarPointsSelectionFlowStateKind *flow =
        m_variant == Variant::segmentation
            ? lassoFlowState(state)
            : dynamic_cast<const LidarPointsSelectionFlowStateKind *>(
                  state.activeFigureToolState.get());
    if (flow == nullptr)
        return {};
    return {flow->selectionCategory(), flow->selectionInstanceId()};
}

void LidarHighlightedPointsConfigSetter::onState(const EditorCubitState &state)
{
    const auto next = categoryAndInstance(state);
    if (next != m_last) {
        m_last = next;
        if (next.first)
            m_sink.setHighlightedPointsConfig(
                HighlightedPointsConfig{*next.first, next.second.value_or(0)});
        else
            m_sink.setHighlightedPointsConfig(std::nullopt);
    }
    if (m_variant == Variant::segmentation &&
        !(state.activeFigureToolState == m_previous->activeFigureToolState))
        updateSplitSelectionBits(state);
    m_previous = std::make_shared<const EditorCubitState>(state);
}

void LidarHighlightedPointsConfigSetter::updateSplitSelectionBits(const EditorCubitState &state)
{
    const LidarSegmentationSplitSelectionKind *split =
        m_splitSelection ? m_splitSelection() : nullptr;
    const auto selection = split != nullptr && split->hasSplitSelection()
                               ? split->splitSelectionIndices()
                               : std::nullopt;
    if (selection) {
        const auto *flow = lassoFlowState(state);
        if (flow == nullptr)
            return;
        const auto *lasso = dynamic_cast<const LidarSegmentationLassoEditingStateKind *>(
            state.activeFigureToolState.get());
        const FigurePtr figure = lasso->segmentationFigure();
        const auto *segmentation = dynamic_cast<const LidarSegmentationFigureKind *>(figure.get());
        const int instance = flow->selectionInstanceId().value_or(0);
        LidarPointIndicesPerFrame marks;
        if (segmentation != nullptr) {
            for (const auto &entry : segmentation->frameSegmentations()) {
                if (!entry.data || !entry.data->instanceIds().array)
                    continue;
                const auto found = selection->find(entry.frameKey);
                std::vector<std::int64_t> selected =
                    found != selection->end() ? found->second : std::vector<std::int64_t>{};
                std::sort(selected.begin(), selected.end());
                std::vector<std::int64_t> staying;
                const auto &ids = *entry.data->instanceIds().array;
                for (std::size_t index = 0; index < ids.size(); ++index) {
                    const auto pointIndex = static_cast<std::int64_t>(index);
                    if (ids[index] == instance &&
                        !std::binary_search(selected.begin(), selected.end(), pointIndex))
                        staying.push_back(pointIndex);
                }
                if (!staying.empty())
                    marks[entry.frameKey] = std::move(staying);
            }
        }
        m_splitMarksSet = !marks.empty();
        m_sink.setSplitSelectedPoints(std::move(marks));
        return;
    }
    if (m_splitMarksSet) {
        m_sink.setSplitSelectedPoints(std::nullopt);
        m_splitMarksSet = false;
    }
}

void applyLidarIsolateSelection(bool isolate, const EditorCubitState &state,
                                LidarPointDisplaySink &sink)
{
    if (!isolate) {
        sink.showPointsOutsideOfFigure();
        return;
    }
    const auto *flow = lassoFlowState(state);
    const auto *lasso = dynamic_cast<const LidarSegmentationLassoEditingStateKind *>(
        state.activeFigureToolState.get());
    const FigurePtr figure = lasso != nullptr ? lasso->segmentationFigure() : FigurePtr{};
    const auto *segmentation = dynamic_cast<const LidarSegmentationFigureKind *>(figure.get());
    if (flow == nullptr || segmentation == nullptr) {
        kestrum::telemetry::debugThrowOrCaptureMessage(
            QStringLiteral("Isolate toggle triggered with no figure"));
        return;
    }
    auto filter = std::make_shared<FigurePointsFilter>();
    for (const auto &entry : segmentation->frameSegmentations()) {
        FigurePointsFilterFrame frame;
        frame.frameKey = entry.frameKey;
        if (entry.data && entry.data->labels().array)
            frame.categories = *entry.data->labels().array;
        if (entry.data && entry.data->instanceIds().array)
            frame.instanceIds = *entry.data->instanceIds().array;
        filter->figureData.push_back(std::move(frame));
    }
    filter->categoryId = flow->selectionCategory().value_or(0);
    filter->instanceId = flow->selectionInstanceId().value_or(0);
    sink.hidePointsOutsideOfFigure(std::move(filter));
}

} // namespace annotation_editor
