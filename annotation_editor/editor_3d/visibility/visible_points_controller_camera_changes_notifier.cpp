#include "annotation_editor/editor_3d/visibility/visible_points_controller_camera_changes_notifier.h"

#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/visibility/visible_points_controller.h"

#include <QVBoxLayout>

namespace annotation_editor {

VisiblePointsControllerCameraChangesNotifier::VisiblePointsControllerCameraChangesNotifier(
    QWidget *child, Viewer3dControllerCubit &viewerController,
    FramesBasedVisiblePointsController &visiblePointsController, QWidget *parent)
    : QWidget(parent), m_child(child), m_visiblePointsController(visiblePointsController),
      m_lastCameraPosition(viewerController.state().cameraState.position)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
    m_subscription =
        viewerController.listen(this, [this](const Viewer3dControllerCubitState &state) {
            const Eigen::Vector3d &position = state.cameraState.position;
            if (position == m_lastCameraPosition)
                return;
            m_lastCameraPosition = position;
            onCameraPositionChanged();
        });
}

VisiblePointsControllerCameraChangesNotifier::~VisiblePointsControllerCameraChangesNotifier()
{
    m_subscription.cancel();
}

void VisiblePointsControllerCameraChangesNotifier::onCameraPositionChanged()
{
    // The points controller keeps every layer whatever the camera sees: nothing to do.
}

} // namespace annotation_editor
