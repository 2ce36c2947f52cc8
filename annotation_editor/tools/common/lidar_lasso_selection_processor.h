#pragma once

#include "annotation_editor/lidar/utils/lidar_data_mesh_manager.h"
#include "annotation_editor/tools/common/lasso_selection_processor.h"
#include "annotation_editor/tools/common/lidar_points_in_selection_finder.h"
#include "annotation_editor/tools/lidar_segmentation/lidar_object_instance_segmentation_figure.h"

#include <variant>

namespace annotation_editor {

// A confirmed lasso may select every visible point of the sequence.
struct LassoPointsScopeAllInSequence
{
    bool operator==(const LassoPointsScopeAllInSequence &) const = default;
};

// A confirmed lasso may select only the points that carry this category and instance id in
// the segmentation (subtracting from the active instance, splitting it).
struct LassoPointsScopeFromActiveSegmentation
{
    LidarObjectInstanceSegmentationFigureData segmentationData;
    int category = 0;
    int instanceId = 0;
};

// Which points a confirmed lasso may select.
using LassoPointsScope =
    std::variant<LassoPointsScopeAllInSequence, LassoPointsScopeFromActiveSegmentation>;

// The lasso of the lidar selection tools: confirming it asks the points finder which lidar
// points lie inside, keeps only the active instance's when the scope says so, and ends the
// lasso. UI thread only.
class LidarLassoSelectionProcessor final : public LassoSelectionProcessor
{
public:
    // The finder must outlive the processor.
    explicit LidarLassoSelectionProcessor(LidarPointsInSelectionFinder &finder);

    // The points inside the current lasso within the scope; the chunk flag and the point
    // indices (null: every point) go to the finder unchanged. The lasso is gone afterwards.
    // Without a current lasso the result is empty (no frames, the empty box).
    [[nodiscard]] SelectionResult onSelectionConfirmed(bool checkIfPointIsInChunk,
                                                       const PointIndicesPerFrame *pointIndices,
                                                       const LassoPointsScope &scope,
                                                       bool computeBoundingBox = true);

    // The result reduced, frame by frame and in order, to the points that carry the scope's
    // category and instance id; frames left without points are dropped. The box stays unless
    // nothing remains (then it is the empty box).
    [[nodiscard]] static SelectionResult
    filterToActiveInstance(const SelectionResult &result,
                           const LassoPointsScopeFromActiveSegmentation &scope);

private:
    LidarPointsInSelectionFinder &m_finder;
};

} // namespace annotation_editor
