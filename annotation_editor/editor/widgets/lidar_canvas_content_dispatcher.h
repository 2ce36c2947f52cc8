#pragma once

#include "annotation_editor/editor/figure.h"
#include "annotation_editor/tools/common/handle.h"

#include "kestrum_common/lidar/lidar_frame_key.h"

#include <optional>
#include <utility>
#include <vector>

namespace annotation_editor {

class LidarCanvasSceneSink;
struct EditorCanvasContent;
struct LidarToLidarReferenceFigure;

// Sorts the figures of one canvas snapshot into the scene managers' groups and hands each group
// to its manager only when it differs from what that manager got last. Handles and segmentation
// labels go out on every dispatch. The figure being edited never enters a batch: it reaches its
// manager through the "being edited" call of its kind, and returns to the batches through the
// editable figures on the dispatch that ends the edit.
//
// A snapshot with two segmentation figures or two pending edges is a broken invariant: the
// dispatch throws std::logic_error at that figure; the calls made before it stay made.
class LidarCanvasContentDispatcher final
{
public:
    explicit LidarCanvasContentDispatcher(LidarCanvasSceneSink &sink) : m_sink(sink) {}

    // `activeFrame` is the universal editor's active frame (none for other editors).
    void dispatch(const EditorCanvasContent &content,
                  const std::optional<kestrum::common::LidarFrameKey> &activeFrame);

private:
    struct Buckets
    {
        FigurePtr segmentation;
        std::vector<std::pair<FigurePtr, bool>> cuboids;
        std::vector<std::pair<FigurePtr, bool>> polylines;
        std::vector<std::pair<FigurePtr, bool>> planes;
        std::optional<std::vector<LidarToLidarReferenceFigure>> references;
        std::vector<FigurePtr> polylines3d;
        FigurePtr pendingEdge;
    };

    void processFigure(Buckets &buckets, const FigurePtr &figure,
                       bool isSelectableForEdition) const;
    void dispatchEditedFigure(Buckets &buckets, const FigurePtr &edited,
                              const std::optional<kestrum::common::LidarFrameKey> &activeFrame);
    void dispatchHandles(const std::vector<HandlePtr> &handles);
    void dispatchSegmentation(const FigurePtr &segmentation);
    void dispatchBuckets(const Buckets &buckets);

    LidarCanvasSceneSink &m_sink;
    std::vector<std::pair<FigurePtr, bool>> m_lastCuboids;
    std::vector<std::pair<FigurePtr, bool>> m_lastPlanes;
    std::vector<std::pair<FigurePtr, bool>> m_lastPolylines;
    std::vector<FigurePtr> m_lastPolylines3d;
    FigurePtr m_lastEditedCuboid;
    FigurePtr m_lastFocusedPolyline;
    FigurePtr m_lastPendingEdge;
    FigurePtr m_lastEditedPolyline3d;
    std::optional<kestrum::common::LidarFrameKey> m_lastEditedPolyline3dFrame;
    std::vector<std::pair<QUuid, int>> m_lastReferenceVersions;
};

} // namespace annotation_editor
