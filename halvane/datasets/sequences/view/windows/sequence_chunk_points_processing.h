#pragma once

#include "kestrum_common/lidar/box3.h"
#include "kestrum_common/lidar/lidar_frame_key.h"

#include <QCoroTask>
#include <QObject>

#include <set>

namespace annotation_editor {
class AsynchronousPointsProcessor;
}
namespace kestrum::common {
struct LidarFrame;
class LidarSequence;
} // namespace kestrum::common

namespace halvane::sequences {

class ChunkPointsVisualizationCubit;

// Finds, once per frame and in the worker pool, the points of each loaded frame inside the
// points chunk box and stores them in the chunk points holder. Frames that load later are
// processed when they first appear; results that arrive after this object is gone are dropped.
// With points outside the chunk hidden at start, chunk mode switches on once the loading has
// ended and every loaded frame's points are known.
class SequenceChunkPointsProcessing final : public QObject
{
public:
    SequenceChunkPointsProcessing(annotation_editor::AsynchronousPointsProcessor &processor,
                                  ChunkPointsVisualizationCubit &chunkPoints,
                                  kestrum::common::Box3 chunkBox, bool hidePointsOutsideChunk,
                                  QObject *parent = nullptr);

    // Gives the holder every frame key of the sequence and processes the new frames;
    // `loadingFinished` false while frames of the sequence are still to come.
    void onFramesShown(const kestrum::common::LidarSequence &sequence,
                       bool loadingFinished = true);
    [[nodiscard]] const std::set<kestrum::common::LidarFrameKey> &processedFrames() const
    {
        return m_processed;
    }

private:
    QCoro::Task<void> processFrame(kestrum::common::LidarFrame frame);
    void switchToChunkModeWhenComplete();

    annotation_editor::AsynchronousPointsProcessor &m_processor;
    ChunkPointsVisualizationCubit &m_chunkPoints;
    kestrum::common::Box3 m_chunkBox;
    bool m_hidePointsOutsideChunk = false;
    bool m_loadingFinished = false;
    std::set<kestrum::common::LidarFrameKey> m_processed;
};

} // namespace halvane::sequences
