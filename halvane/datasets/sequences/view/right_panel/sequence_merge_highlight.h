#pragma once

#include <annotation_editor/lidar/utils/lidar_data_mesh_manager.h>

#include <set>

namespace annotation_editor {
class EditorCubit;
class LidarSegmentationFigureKind;
} // namespace annotation_editor

namespace halvane::sequences {

// Per frame of the segmentation figure, the indices of the points whose instance id is one of
// the given ones; frames without such points are left out (a later entry of a frame wins).
[[nodiscard]] annotation_editor::PointIndicesPerFrame
mergeCandidatePoints(const annotation_editor::LidarSegmentationFigureKind &figure,
                     const std::set<int> &instanceIds);

// Highlights the points of the labels view's merge candidates: an empty set clears the
// highlight; without the mesh manager, or without a segmentation figure in the editor, nothing
// happens.
void highlightSequenceMergeCandidates(annotation_editor::LidarDataMeshManager *meshes,
                                      const annotation_editor::EditorCubit *segmentationEditor,
                                      const std::set<int> &instanceIds);

} // namespace halvane::sequences
