#pragma once

#include "scene/core/camera.h"

namespace scene {

// Orthographic projection of the box left..right, bottom..top, near..far (view space), with
// zoom dividing the visible extent.
class OrthographicCamera final : public Camera
{
public:
    OrthographicCamera(float left = -1, float right = 1, float top = 1, float bottom = -1,
                       float near = 0.1f, float far = 2000.0f);

    [[nodiscard]] bool isPerspective() const override { return false; }
    void updateProjectionMatrix() override;

    float left;
    float right;
    float top;
    float bottom;
};

} // namespace scene
