#include "halvane/datasets/sequences/view/windows/sequence_chunk_points_processing.h"

#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"

#include <annotation_editor/editor_3d/workers/asynchronous_points_processor.h>
#include <kestrum_common/lidar/lidar_sequence.h>
#include <kestrum_telemetry/kestrum_telemetry_logger.h>

#include <QPointer>

namespace halvane::sequences {

SequenceChunkPointsProcessing::SequenceChunkPointsProcessing(
    annotation_editor::AsynchronousPointsProcessor &processor,
    ChunkPointsVisualizationCubit &chunkPoints, kestrum::common::Box3 chunkBox,
    bool hidePointsOutsideChunk, QObject *parent)
    : QObject(parent), m_processor(processor), m_chunkPoints(chunkPoints), m_chunkBox(chunkBox),
      m_hidePointsOutsideChunk(hidePointsOutsideChunk)
{}

void SequenceChunkPointsProcessing::onFramesShown(const kestrum::common::LidarSequence &sequence,
                                                  bool loadingFinished)
{
    m_loadingFinished = loadingFinished;
    m_chunkPoints.setFrameKeys(sequence.framesOrder());
    for (const auto &frame : sequence.frames()) {
        if (m_processed.insert(frame.frameKey).second)
            processFrame(frame);
    }
    // The loading may end without a new frame after the last indices arrived.
    switchToChunkModeWhenComplete();
}

void SequenceChunkPointsProcessing::switchToChunkModeWhenComplete()
{
    if (!m_hidePointsOutsideChunk || !m_loadingFinished || m_chunkPoints.isClosed())
        return;
    const auto &state = m_chunkPoints.state();
    if (!state.frameKeys.empty() &&
        state.chunkPointIndicesPerFrame.size() == state.frameKeys.size() &&
        state.mode != ChunkPointsVisualizationMode::chunk) {
        m_chunkPoints.toggleMode();
    }
}

QCoro::Task<void> SequenceChunkPointsProcessing::processFrame(kestrum::common::LidarFrame frame)
{
    QPointer self(this);
    QPointer<ChunkPointsVisualizationCubit> chunkPoints(&m_chunkPoints);
    try {
        if (!frame.data.points) {
            m_chunkPoints.setChunkPointIndicesPerFrame(frame.frameKey, {});
            co_return;
        }
        const auto &position = frame.sensor.positionWithCalibrationDelta;
        const auto results = co_await m_processor.processPoints(
            m_chunkBox, frame.data.points, {position.x(), position.y(), position.z()});
        if (!self || !chunkPoints || chunkPoints->isClosed())
            co_return;
        for (const auto &result : results) {
            const auto &inside =
                std::get<annotation_editor::PointsInsideChunkProcessorResult>(result);
            std::vector<int> indices(inside.pointIndices.begin(), inside.pointIndices.end());
            chunkPoints->setChunkPointIndicesPerFrame(frame.frameKey, std::move(indices));
        }
        switchToChunkModeWhenComplete();
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintException(error);
    }
}

} // namespace halvane::sequences
