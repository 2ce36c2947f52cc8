#include "annotation_editor/editor_3d/camera/camera_rendering_info.h"

#include "scene/core/orthographic_camera.h"
#include "scene/core/perspective_camera.h"
#include "scene/core/pinhole_camera.h"
#include "scene/core/raycaster.h"

#include <stdexcept>
#include <typeinfo>

namespace annotation_editor {

CameraRenderingInfo::CameraRenderingInfo(std::shared_ptr<scene::Camera> camera)
    : camera(std::move(camera))
{}

void CameraRenderingInfo::setupRaycaster(const QPointF &screenPoint,
                                         scene::Raycaster &raycaster) const
{
    // A pinhole camera unprojects through the whole image's projection, so its ray leaves the
    // camera towards the pixel whatever part of the image a view offset shows.
    raycaster.setFromCamera(viewportInfo.normalizedDeviceCoordinates(screenPoint), *camera);
}

QPointF CameraRenderingInfo::project(const scene::Vec3 &point) const
{
    if (dynamic_cast<const scene::PinholeCamera *>(camera.get())) {
        throw std::logic_error(
            "PinholeCamera is not supported. Refactor to use implementation from "
            "_getPointProjectionCoords function in image_with_3d_overlay");
    }
    const scene::Vec3 ndc = camera->project(point);
    return {(ndc.x() * 0.5 + 0.5) * viewportInfo.width(),
            (-ndc.y() * 0.5 + 0.5) * viewportInfo.height()};
}

void CameraRenderingInfo::updateFromRect(const std::optional<QRectF> &windowBounds,
                                         const QRectF &fullRect)
{
    std::optional<QRectF> visible;
    if (windowBounds)
        visible = windowBounds->intersected(fullRect);
    viewportInfo.updateFromRect(visible, fullRect);
    setCameraViewOffset();
}

void CameraRenderingInfo::setCameraViewOffset()
{
    const auto &visible = viewportInfo.visibleRect();
    if (!visible) {
        camera->clearViewOffset();
        return;
    }
    scene::ViewOffset offset;
    offset.fullWidth = static_cast<float>(viewportInfo.width());
    offset.fullHeight = static_cast<float>(viewportInfo.height());
    offset.offsetX = static_cast<float>(visible->left() - viewportInfo.left());
    offset.offsetY = static_cast<float>(visible->top() - viewportInfo.top());
    offset.width = static_cast<float>(visible->width());
    offset.height = static_cast<float>(visible->height());
    camera->setViewOffset(offset);
}

void CameraRenderingInfo::onCameraAspectChanged()
{
    const auto aspect = static_cast<float>(viewportInfo.aspect());
    if (auto *perspective = dynamic_cast<scene::PerspectiveCamera *>(camera.get())) {
        perspective->aspect = aspect;
    } else if (auto *orthographic = dynamic_cast<scene::OrthographicCamera *>(camera.get())) {
        orthographic->left = -orthographic->top * aspect;
        orthographic->right = orthographic->top * aspect;
    } else {
        throw std::logic_error(std::string("Camera not processed: ") + typeid(*camera).name());
    }
    camera->updateProjectionMatrix();
}

} // namespace annotation_editor
