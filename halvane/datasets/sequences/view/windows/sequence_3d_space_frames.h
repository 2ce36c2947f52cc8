#pragma once

#include "kestrum_common/lidar/lidar_frame_key.h"

#include <QObject>
#include <QPointer>

#include <set>

namespace annotation_editor {
class OctreePointCloudApproximationForNavigationRaycasting;
}

namespace halvane::sequences {

class ChunkPointsVisualizationCubit;
class SequenceChunkPointsProcessing;
class SequenceViewerState;
struct LidarSequenceDataLoaderState;

// What the viewer's 3D space keeps in step with the loaded frames once it is built with 3D
// data: the approximation the cursor ray and the frame staging hit (made with the first
// frames, every later frame added once) and, with a points chunk box, each frame's points
// inside the chunk (processed once per frame). Feed it every loader state with new frames;
// states after the viewer's release are dropped.
class Sequence3dSpaceFrames final : public QObject
{
public:
    // `chunkPoints` may be null (no chunk processing); `showApproximation` draws the
    // approximation's boxes (a staff debugging aid).
    Sequence3dSpaceFrames(SequenceViewerState &state, ChunkPointsVisualizationCubit *chunkPoints,
                          bool showApproximation, QObject *parent = nullptr);
    ~Sequence3dSpaceFrames() override;

    void onFramesShown(const LidarSequenceDataLoaderState &loader);

    // Null until frames were shown; owned by the viewer state.
    [[nodiscard]] annotation_editor::OctreePointCloudApproximationForNavigationRaycasting *
    approximation() const;
    [[nodiscard]] const std::set<kestrum::common::LidarFrameKey> &approximatedFrames() const
    {
        return m_approximated;
    }
    // Null without a points chunk box (or before frames were shown).
    [[nodiscard]] SequenceChunkPointsProcessing *chunkProcessing() const
    {
        return m_chunkProcessing;
    }

private:
    void followApproximation(const LidarSequenceDataLoaderState &loader);
    void followChunkPoints(const LidarSequenceDataLoaderState &loader);

    QPointer<SequenceViewerState> m_state;
    QPointer<ChunkPointsVisualizationCubit> m_chunkPoints;
    bool m_showApproximation = false;
    std::set<kestrum::common::LidarFrameKey> m_approximated;
    SequenceChunkPointsProcessing *m_chunkProcessing = nullptr;
};

} // namespace halvane::sequences
