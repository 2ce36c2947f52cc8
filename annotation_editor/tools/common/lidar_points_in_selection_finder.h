#pragma once

#include "annotation_editor/lidar/utils/lidar_data_mesh_manager.h"

#include "kestrum_common/lidar/box3.h"
#include "kestrum_common/lidar/lidar_frame_key.h"

#include <QPointF>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kestrum::common {
class LidarSequence;
}

namespace annotation_editor {

class HalfFloatPointsDecoder;
class PointInScreenAreaChecker;
class VisiblePointCloudPointsIterator;

// The lidar points a lasso selected.
struct SelectionResult
{
    // The selected point indices per frame, in the order they were considered (ascending
    // when every point is); only frames with at least one point.
    std::map<kestrum::common::LidarFrameKey, std::vector<int>> pointIndicesByFrame;
    // World-space box around the selected points; the empty box (minimum +infinity, maximum
    // -infinity on every axis) when nothing was selected.
    kestrum::common::Box3 boundingBox;

    [[nodiscard]] static kestrum::common::Box3 emptyBox();
    bool operator==(const SelectionResult &) const = default;
};

// Finds the lidar points of the sequence that lie inside a lasso as the user sees them now:
// walks the visible points of the loaded frames and tests each one against the lasso through
// the screen-area checker (inside the primary camera's view volume, projected inside the
// polygon). One finder per lidar editor screen, shared by its selection tools.
class LidarPointsInSelectionFinder final
{
public:
    using ChunkPointIndicesPerFrame = std::map<kestrum::common::LidarFrameKey, std::vector<int>>;

    // The checker and the mesh manager (may be null: nothing hidden) must outlive the finder.
    // A null decoder means the table decoder.
    LidarPointsInSelectionFinder(std::optional<ChunkPointIndicesPerFrame> chunkPointIndicesPerFrame,
                                 const LidarDataMeshManager *meshManager,
                                 std::shared_ptr<const kestrum::common::LidarSequence> sequence,
                                 PointInScreenAreaChecker &pointInScreenAreaChecker,
                                 std::optional<kestrum::common::Box3> chunkBox = std::nullopt,
                                 std::shared_ptr<HalfFloatPointsDecoder> decoder = nullptr);
    ~LidarPointsInSelectionFinder();

    // The points inside the lasso (screen pixels of the primary viewport, the last vertex
    // joined to the first), among the given point indices per frame or every point. Each call
    // is its own series of checks. A lasso without vertices selects nothing. The box is always
    // computed; the flag is accepted for the callers that pass it.
    [[nodiscard]] SelectionResult
    findPointsInSelection(const std::vector<QPointF> &lassoVertices, bool checkIfPointIsInChunk,
                          bool computeBoundingBox = true,
                          const PointIndicesPerFrame *pointIndices = nullptr);

    // The point indices of each frame in the current chunk (the segmentation tool changes
    // these); none when the view has no chunk.
    [[nodiscard]] const std::optional<ChunkPointIndicesPerFrame> &chunkPointIndicesPerFrame() const
    {
        return m_chunkPointIndicesPerFrame;
    }
    [[nodiscard]] PointInScreenAreaChecker &pointInScreenAreaChecker() const { return m_checker; }
    [[nodiscard]] VisiblePointCloudPointsIterator &visiblePointsIterator() const
    {
        return *m_iterator;
    }
    // A newly loaded sequence for later selections.
    void setLidarSequence(std::shared_ptr<const kestrum::common::LidarSequence> sequence);

private:
    std::optional<ChunkPointIndicesPerFrame> m_chunkPointIndicesPerFrame;
    PointInScreenAreaChecker &m_checker;
    std::unique_ptr<VisiblePointCloudPointsIterator> m_iterator;
};

} // namespace annotation_editor
