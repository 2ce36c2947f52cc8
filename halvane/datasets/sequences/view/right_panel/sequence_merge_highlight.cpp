#include "halvane/datasets/sequences/view/right_panel/sequence_merge_highlight.h"

#include <annotation_editor/editor/editor_cubit.h>
#include <annotation_editor/editor/editor_cubit_state.h>
#include <annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h>

#include "kestrum_common/mask/list_based_segmentation_data.h"

namespace halvane::sequences {

annotation_editor::PointIndicesPerFrame
mergeCandidatePoints(const annotation_editor::LidarSegmentationFigureKind &figure,
                     const std::set<int> &instanceIds)
{
    annotation_editor::PointIndicesPerFrame points;
    for (const auto &entry : figure.frameSegmentations()) {
        points.erase(entry.frameKey);
        const auto &ids = entry.data ? entry.data->instanceIds().array : nullptr;
        if (!ids)
            continue;
        std::vector<std::int64_t> indices;
        for (std::size_t index = 0; index < ids->size(); ++index)
            if (instanceIds.contains(int((*ids)[index])))
                indices.push_back(std::int64_t(index));
        if (!indices.empty())
            points[entry.frameKey] = std::move(indices);
    }
    return points;
}

void highlightSequenceMergeCandidates(annotation_editor::LidarDataMeshManager *meshes,
                                      const annotation_editor::EditorCubit *segmentationEditor,
                                      const std::set<int> &instanceIds)
{
    if (!meshes)
        return;
    if (instanceIds.empty()) {
        meshes->setMergeHighlightedPoints(std::nullopt);
        return;
    }
    if (!segmentationEditor)
        return;
    for (const auto &figure : segmentationEditor->state().editableAndActiveFigures()) {
        const auto *segmentation =
            dynamic_cast<const annotation_editor::LidarSegmentationFigureKind *>(figure.get());
        if (!segmentation)
            continue;
        meshes->setMergeHighlightedPoints(mergeCandidatePoints(*segmentation, instanceIds));
        return;
    }
}

} // namespace halvane::sequences
