#pragma once

#include <annotation_editor/editor_3d/raycasting/navigation_raycasting.h>

#include <QPointer>

#include <memory>

namespace halvane::sequences {

class SequenceViewerState;

// What the viewer's 3D views navigate against: the point-cloud approximation of the viewer's
// state, asked at each ray. The 3D space makes the approximation with its first frames and the
// viewer releases it with its state, while the views and the 3D controller keep this object:
// until the approximation exists, and once it is released, nothing is hit (wheel zoom, panning
// and the rotation pivot then fall back to their moves without a point).
class SequenceViewerNavigationRaycasting final : public annotation_editor::NavigationRaycasting
{
public:
    explicit SequenceViewerNavigationRaycasting(SequenceViewerState &state);

    [[nodiscard]] std::optional<scene::Vec3> raycast(annotation_editor::EditorRaycaster &raycaster,
                                                     const QPointF &screenPosition) override;

private:
    QPointer<SequenceViewerState> m_state;
};

[[nodiscard]] std::shared_ptr<annotation_editor::NavigationRaycasting>
sequenceViewerNavigationRaycasting(SequenceViewerState &state);

} // namespace halvane::sequences
