#pragma once

#include "scene/materials/material.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

class QOpenGLExtraFunctions;

namespace scene {

// Uniforms the renderer sets itself, resolved once per program.
enum class BuiltinUniform : int {
    ModelMatrix,
    ModelViewMatrix,
    ProjectionMatrix,
    ViewMatrix,
    NormalMatrix,
    CameraPosition,
    Diffuse,
    Opacity,
    Size,
    Scale,
    Map,
    AlphaTest,
    Emissive,
    AmbientLightColor,
    DirectionalLightCount,
    DirectionalLightDirection,
    DirectionalLightColor,
    Count
};

// An active vertex input of a linked program.
struct ProgramAttribute
{
    std::string name;
    int location = -1;
    // Consecutive locations it takes (4 for a mat4) and components per location.
    int locationCount = 1;
    int components = 4;
    bool integer = false;
};

// One linked GL program with its attribute and uniform locations.
class GlProgram final
{
public:
    // Compiles and links; on failure valid() is false and error() holds the GL log.
    GlProgram(QOpenGLExtraFunctions &gl, const ShaderSource &source);
    ~GlProgram();
    GlProgram(const GlProgram &) = delete;
    GlProgram &operator=(const GlProgram &) = delete;

    void release(QOpenGLExtraFunctions &gl);

    [[nodiscard]] bool valid() const { return m_program != 0; }
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] unsigned id() const { return m_program; }
    [[nodiscard]] int builtin(BuiltinUniform uniform) const
    {
        return m_builtins[static_cast<int>(uniform)];
    }
    [[nodiscard]] int uniformLocation(const std::string &name) const;
    [[nodiscard]] const std::vector<ProgramAttribute> &attributes() const { return m_attributes; }

    // Frame in which the per-camera uniforms were last set.
    std::uint64_t cameraStamp = 0;

private:
    unsigned m_program = 0;
    QString m_error;
    std::array<int, static_cast<int>(BuiltinUniform::Count)> m_builtins{};
    std::unordered_map<std::string, int> m_uniforms;
    std::vector<ProgramAttribute> m_attributes;
};

} // namespace scene
