#pragma once

#include <QPointF>

#include <memory>
#include <vector>

namespace annotation_editor {

class CameraRenderingInfo;

// Which cameras a 3D view draws now, and which of them covers a screen point.
class ActiveCamerasProvider
{
public:
    virtual ~ActiveCamerasProvider() = default;

    [[nodiscard]] virtual std::vector<std::shared_ptr<CameraRenderingInfo>>
    getActiveCameras() const = 0;
    [[nodiscard]] virtual std::shared_ptr<CameraRenderingInfo> primaryCamera() const = 0;

    // The first active camera whose viewport holds the point (edges included), or null.
    [[nodiscard]] std::shared_ptr<CameraRenderingInfo>
    getCameraThatContainsScreenPoint(const QPointF &screenPoint) const;
    [[nodiscard]] bool pointIsInPrimaryCameraViewport(const QPointF &screenPoint) const;
};

} // namespace annotation_editor
