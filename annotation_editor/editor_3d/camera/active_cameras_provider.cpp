#include "annotation_editor/editor_3d/camera/active_cameras_provider.h"

#include "annotation_editor/editor_3d/camera/camera_rendering_info.h"

namespace annotation_editor {

std::shared_ptr<CameraRenderingInfo>
ActiveCamerasProvider::getCameraThatContainsScreenPoint(const QPointF &screenPoint) const
{
    for (const auto &info : getActiveCameras()) {
        if (info && info->viewportInfo.containsPoint(screenPoint))
            return info;
    }
    return nullptr;
}

bool ActiveCamerasProvider::pointIsInPrimaryCameraViewport(const QPointF &screenPoint) const
{
    const auto primary = primaryCamera();
    return primary && primary->viewportInfo.containsPoint(screenPoint);
}

} // namespace annotation_editor
