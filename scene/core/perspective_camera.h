#pragma once

#include "scene/core/camera.h"

namespace scene {

// Perspective projection with a vertical field of view in degrees. Cameras with another
// perspective model (pinhole intrinsics) derive from it and override updateProjectionMatrix.
class PerspectiveCamera : public Camera
{
public:
    PerspectiveCamera(float fovDegrees = 50.0f, float aspect = 1.0f, float near = 0.1f,
                      float far = 2000.0f);

    [[nodiscard]] bool isPerspective() const override { return true; }
    void updateProjectionMatrix() override;

    float fov;
    float aspect;
};

} // namespace scene
