#pragma once

#include "scene/materials/material.h"

#include <QByteArray>

namespace scene {

// What besides the material decides a built-in program's text.
enum ProgramFlag : std::uint32_t {
    kFlagVertexColors = 1u << 0,
    kFlagVertexAlpha = 1u << 1,
    kFlagInstancing = 1u << 2,
    kFlagInstanceColor = 1u << 3,
    kFlagMap = 1u << 4,
    kFlagSizeAttenuation = 1u << 5,
    kFlagAlphaTest = 1u << 6,
    kFlagPoints = 1u << 7,
    kFlagNormals = 1u << 8,
    kFlagGles = 1u << 9,
};

// Final vertex and fragment text for a material with the given flags: the built-in shaders of
// the standard materials or the shader material's own, with version line, precision,
// defines and declarations, and after the material's onBeforeCompile hook.
[[nodiscard]] ShaderSource buildShaderSource(const Material &material, std::uint32_t flags);

// Most directional lights a standard material takes.
inline constexpr int kMaxDirectionalLights = 4;

} // namespace scene
