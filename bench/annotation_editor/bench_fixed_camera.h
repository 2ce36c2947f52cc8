#pragma once

#include "annotation_editor/editor_3d/camera/active_cameras_provider.h"
#include "annotation_editor/editor_3d/camera/camera_rendering_info.h"
#include "scene/core/perspective_camera.h"

#include <memory>
#include <vector>

namespace annotation_editor::bench {

// One perspective camera looking down the z axis from `height` over a 1600 × 1000 viewport:
// the fixed view the lasso benchmarks test their points against.
class FixedBenchCamera final : public ActiveCamerasProvider
{
public:
    explicit FixedBenchCamera(float height)
    {
        auto camera = std::make_shared<scene::PerspectiveCamera>(50.0f, 1.6f, 0.1f, 5000.0f);
        camera->setPosition(0, 0, height);
        camera->updateMatrixWorld();
        camera->updateProjectionMatrix();
        m_primary = std::make_shared<CameraRenderingInfo>(camera);
        m_primary->viewportInfo.updateFromPointAndSize(0, 0, 1600, 1000);
    }
    [[nodiscard]] std::vector<std::shared_ptr<CameraRenderingInfo>>
    getActiveCameras() const override
    {
        return {m_primary};
    }
    [[nodiscard]] std::shared_ptr<CameraRenderingInfo> primaryCamera() const override
    {
        return m_primary;
    }

private:
    std::shared_ptr<CameraRenderingInfo> m_primary;
};

} // namespace annotation_editor::bench
