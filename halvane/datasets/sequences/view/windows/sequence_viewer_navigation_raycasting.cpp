#include "halvane/datasets/sequences/view/windows/sequence_viewer_navigation_raycasting.h"

#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state.h"

#include <annotation_editor/editor_3d/navigation/octree_navigation_raycasting.h>

namespace halvane::sequences {

SequenceViewerNavigationRaycasting::SequenceViewerNavigationRaycasting(SequenceViewerState &state)
    : m_state(&state)
{}

std::optional<scene::Vec3>
SequenceViewerNavigationRaycasting::raycast(annotation_editor::EditorRaycaster &raycaster,
                                            const QPointF &screenPosition)
{
    if (!m_state || m_state->released())
        return std::nullopt;
    auto *approximation =
        sequenceViewerPart<annotation_editor::OctreePointCloudApproximationForNavigationRaycasting>(
            m_state->navigationRaycasting);
    if (!approximation || approximation->isDisposed())
        return std::nullopt;
    return approximation->raycast(raycaster, screenPosition);
}

std::shared_ptr<annotation_editor::NavigationRaycasting>
sequenceViewerNavigationRaycasting(SequenceViewerState &state)
{
    return std::make_shared<SequenceViewerNavigationRaycasting>(state);
}

} // namespace halvane::sequences
