#pragma once

#include "annotation_editor/editor_3d/camera/active_cameras_provider.h"
#include "annotation_editor/editor_3d/camera/camera_rendering_info.h"
#include "scene/core/perspective_camera.h"

#include <memory>
#include <vector>

namespace editor_3d_test {

// A perspective camera at (0, 0, 10) looking straight down, drawing into the viewport
// 0..100 x 0..100: the viewport's centre sees the world origin.
class TestCamerasProvider final : public annotation_editor::ActiveCamerasProvider
{
public:
    TestCamerasProvider()
    {
        auto camera = std::make_shared<scene::PerspectiveCamera>(50.0f, 1.0f, 0.1f, 5000.0f);
        camera->setPosition(0, 0, 10);
        camera->updateMatrixWorld();
        camera->updateProjectionMatrix();
        primary = std::make_shared<annotation_editor::CameraRenderingInfo>(camera);
        primary->viewportInfo.updateFromPointAndSize(0, 0, 100, 100);
        cameras.push_back(primary);
    }

    [[nodiscard]] std::vector<std::shared_ptr<annotation_editor::CameraRenderingInfo>>
    getActiveCameras() const override
    {
        return cameras;
    }
    [[nodiscard]] std::shared_ptr<annotation_editor::CameraRenderingInfo>
    primaryCamera() const override
    {
        return primary;
    }

    std::shared_ptr<annotation_editor::CameraRenderingInfo> primary;
    std::vector<std::shared_ptr<annotation_editor::CameraRenderingInfo>> cameras;
};

} // namespace editor_3d_test
