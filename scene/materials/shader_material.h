#pragma once

#include "scene/materials/material.h"

namespace scene {

// A material whose shaders the caller writes (GLSL ES 3.00 / GLSL 3.30 bodies). Unless raw,
// the renderer prepends the version line, precision, the defines and declarations of
// modelMatrix, modelViewMatrix, projectionMatrix, viewMatrix, normalMatrix, cameraPosition,
// the attributes position, normal, uv and color, and (instanced meshes) instanceMatrix and
// instanceColor; the fragment shader may write gl_FragColor or declare its own output.
// Shader text changes need markChanged().
class ShaderMaterial final : public Material
{
public:
    [[nodiscard]] MaterialKind kind() const override { return MaterialKind::Shader; }

    QByteArray vertexShader;
    QByteArray fragmentShader;
    // Raw shaders get only the version line; everything else is the caller's.
    bool raw = false;
};

} // namespace scene
