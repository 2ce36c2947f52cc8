#include "halvane/datasets/sequences/view/windows/sequence_3d_space_frames.h"

#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_state.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state.h"
#include "halvane/datasets/sequences/view/windows/sequence_chunk_points_processing.h"

#include <annotation_editor/editor_3d/interactions/cursor_ray_change_notifier.h>
#include <annotation_editor/editor_3d/navigation/asynchronous_octree_creator.h>
#include <annotation_editor/editor_3d/navigation/octree_navigation_raycasting.h>
#include <annotation_editor/editor_3d/workers/asynchronous_points_processor.h>
#include <kestrum_common/lidar/lidar_sequence.h>

namespace halvane::sequences {

Sequence3dSpaceFrames::Sequence3dSpaceFrames(SequenceViewerState &state,
                                             ChunkPointsVisualizationCubit *chunkPoints,
                                             bool showApproximation, QObject *parent)
    : QObject(parent), m_state(&state), m_chunkPoints(chunkPoints),
      m_showApproximation(showApproximation)
{}

Sequence3dSpaceFrames::~Sequence3dSpaceFrames() = default;

annotation_editor::OctreePointCloudApproximationForNavigationRaycasting *
Sequence3dSpaceFrames::approximation() const
{
    if (!m_state)
        return nullptr;
    return sequenceViewerPart<annotation_editor::OctreePointCloudApproximationForNavigationRaycasting>(
        m_state->navigationRaycasting);
}

void Sequence3dSpaceFrames::onFramesShown(const LidarSequenceDataLoaderState &loader)
{
    if (!m_state || m_state->released() || loader.lidarSequenceData.frames().empty())
        return;
    followApproximation(loader);
    followChunkPoints(loader);
}

void Sequence3dSpaceFrames::followApproximation(const LidarSequenceDataLoaderState &loader)
{
    using annotation_editor::OctreePointCloudApproximationForNavigationRaycasting;
    const auto &sequence = loader.lidarSequenceData;
    auto &state = *m_state;
    if (!state.navigationRaycasting) {
        auto made = std::make_unique<OctreePointCloudApproximationForNavigationRaycasting>(
            m_showApproximation, state.configuration().initialState.hiddenFrames, sequence);
        auto *approximation = made.get();
        auto *cursorRay = sequenceViewerPart<annotation_editor::CursorRayChangeNotifier>(
            state.cursorRayChangeNotifier);
        QPointer<annotation_editor::CursorRayChangeNotifier> cursorGuard(cursorRay);
        // The cursor ray outlives the approximation in the viewer's release: it lets go first.
        state.navigationRaycasting =
            SequenceViewerPartBox::owning<OctreePointCloudApproximationForNavigationRaycasting>(
                std::move(made),
                [cursorGuard](OctreePointCloudApproximationForNavigationRaycasting &released) {
                    if (cursorGuard)
                        cursorGuard->setNavigationApproximation(nullptr);
                    released.dispose();
                });
        if (cursorRay)
            cursorRay->setNavigationApproximation(approximation);
        state.stagedFramesReactors.push_back(state.navigationRaycasting.get());
        for (const auto &frame : sequence.frames())
            m_approximated.insert(frame.frameKey);
        return;
    }
    auto *approximation = this->approximation();
    if (!approximation)
        return;
    for (const auto &frame : sequence.frames()) {
        if (m_approximated.insert(frame.frameKey).second)
            static_cast<void>(approximation->addFrame(frame));
    }
}

void Sequence3dSpaceFrames::followChunkPoints(const LidarSequenceDataLoaderState &loader)
{
    auto &state = *m_state;
    const auto &chunkBox = state.configuration().data.pointsChunkBox;
    auto *processor = sequenceViewerPart<annotation_editor::AsynchronousPointsProcessor>(
        state.asynchronousPointsProcessor);
    if (!chunkBox || !processor || !m_chunkPoints)
        return;
    if (!m_chunkProcessing)
        m_chunkProcessing = new SequenceChunkPointsProcessing(
            *processor, *m_chunkPoints, *chunkBox,
            state.configuration().config.hidePointsOutsideChunk, this);
    const bool pending = loader.frameLoadStatuses.count(FrameLoadStatus::pending) > 0;
    m_chunkProcessing->onFramesShown(loader.lidarSequenceData, !pending);
}

} // namespace halvane::sequences
