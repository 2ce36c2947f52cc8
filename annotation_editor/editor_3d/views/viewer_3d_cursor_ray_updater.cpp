#include "annotation_editor/editor_3d/views/viewer_3d_cursor_ray_updater.h"

#include "annotation_editor/editor_3d/camera/active_cameras_provider.h"
#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/interactions/cursor_ray_change_notifier.h"

#include "kestrum_common/utils/tree_provider.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

namespace annotation_editor {

Viewer3dCursorRayUpdater::Viewer3dCursorRayUpdater(QWidget &host,
                                                   const ActiveCamerasProvider &cameras,
                                                   Viewer3dControllerCubit &controller,
                                                   const kestrum::core::Clock &clock)
    : QObject(&host), m_host(host), m_cameras(cameras), m_hush(clock)
{
    host.setMouseTracking(true);
    host.installEventFilter(this);
    controller.listen(this, [this, last = controller.state().cameraState](
                                const Viewer3dControllerCubitState &state) mutable {
        if (state.cameraState == last)
            return;
        last = state.cameraState;
        m_hush.onCameraMoved();
        if (auto *found = notifier())
            found->removeRay();
    });
}

CursorRayChangeNotifier *Viewer3dCursorRayUpdater::notifier() const
{
    // Looked up each time: the viewer may have moved under another page part.
    return kestrum::common::findProvided<CursorRayChangeNotifier>(&m_host);
}

void Viewer3dCursorRayUpdater::onHover(const QPointF &windowPosition)
{
    auto *found = notifier();
    if (!found || !m_hush.hoverAllowed())
        return;
    const auto camera = m_cameras.getCameraThatContainsScreenPoint(windowPosition);
    if (!camera)
        return;
    found->onMouseHoversCamera(*camera, windowPosition, CursorRayChangeNotifier::kViewer3dSource);
}

bool Viewer3dCursorRayUpdater::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_host)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        onHover(static_cast<QEnterEvent *>(event)->scenePosition());
        break;
    case QEvent::MouseMove:
        onHover(static_cast<QMouseEvent *>(event)->scenePosition());
        break;
    case QEvent::Leave:
        if (auto *found = notifier())
            found->removeRay();
        break;
    default:
        break;
    }
    return false;
}

} // namespace annotation_editor
