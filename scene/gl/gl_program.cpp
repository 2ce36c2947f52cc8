#include "scene/gl/gl_program.h"

#include <QOpenGLExtraFunctions>

namespace scene {

namespace {

constexpr std::array<const char *, static_cast<int>(BuiltinUniform::Count)> kBuiltinNames = {
    "modelMatrix",
    "modelViewMatrix",
    "projectionMatrix",
    "viewMatrix",
    "normalMatrix",
    "cameraPosition",
    "diffuse",
    "opacity",
    "size",
    "scale",
    "map",
    "alphaTest",
    "emissive",
    "ambientLightColor",
    "directionalLightCount",
    "directionalLightDirection",
    "directionalLightColor"};

unsigned compileShader(QOpenGLExtraFunctions &gl, GLenum type, const QByteArray &text,
                       QString &error)
{
    const GLuint shader = gl.glCreateShader(type);
    const char *data = text.constData();
    const GLint length = static_cast<GLint>(text.size());
    gl.glShaderSource(shader, 1, &data, &length);
    gl.glCompileShader(shader);
    GLint ok = 0;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint logLength = 0;
        gl.glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
        QByteArray log(std::max(logLength, 1), '\0');
        gl.glGetShaderInfoLog(shader, logLength, nullptr, log.data());
        error = QStringLiteral("%1 shader: %2")
                    .arg(type == GL_VERTEX_SHADER ? QStringLiteral("vertex")
                                                  : QStringLiteral("fragment"),
                         QString::fromUtf8(log).trimmed());
        gl.glDeleteShader(shader);
        return 0;
    }
    return shader;
}

void describeAttribute(GLenum type, ProgramAttribute &attribute)
{
    switch (type) {
    case GL_FLOAT:
        attribute.components = 1;
        break;
    case GL_FLOAT_VEC2:
        attribute.components = 2;
        break;
    case GL_FLOAT_VEC3:
        attribute.components = 3;
        break;
    case GL_FLOAT_VEC4:
        attribute.components = 4;
        break;
    case GL_FLOAT_MAT3:
        attribute.components = 3;
        attribute.locationCount = 3;
        break;
    case GL_FLOAT_MAT4:
        attribute.components = 4;
        attribute.locationCount = 4;
        break;
    case GL_INT:
    case GL_UNSIGNED_INT:
        attribute.components = 1;
        attribute.integer = true;
        break;
    case GL_INT_VEC2:
    case GL_UNSIGNED_INT_VEC2:
        attribute.components = 2;
        attribute.integer = true;
        break;
    case GL_INT_VEC3:
    case GL_UNSIGNED_INT_VEC3:
        attribute.components = 3;
        attribute.integer = true;
        break;
    case GL_INT_VEC4:
    case GL_UNSIGNED_INT_VEC4:
        attribute.components = 4;
        attribute.integer = true;
        break;
    default:
        break;
    }
}

} // namespace

GlProgram::GlProgram(QOpenGLExtraFunctions &gl, const ShaderSource &source)
{
    m_builtins.fill(-1);
    const unsigned vertex = compileShader(gl, GL_VERTEX_SHADER, source.vertex, m_error);
    if (!vertex)
        return;
    const unsigned fragment = compileShader(gl, GL_FRAGMENT_SHADER, source.fragment, m_error);
    if (!fragment) {
        gl.glDeleteShader(vertex);
        return;
    }
    const GLuint program = gl.glCreateProgram();
    gl.glAttachShader(program, vertex);
    gl.glAttachShader(program, fragment);
    gl.glLinkProgram(program);
    gl.glDeleteShader(vertex);
    gl.glDeleteShader(fragment);
    GLint ok = 0;
    gl.glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint logLength = 0;
        gl.glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
        QByteArray log(std::max(logLength, 1), '\0');
        gl.glGetProgramInfoLog(program, logLength, nullptr, log.data());
        m_error = QStringLiteral("link: ") + QString::fromUtf8(log).trimmed();
        gl.glDeleteProgram(program);
        return;
    }
    m_program = program;

    GLint count = 0;
    GLint maxLength = 0;
    gl.glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    gl.glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::vector<char> name(std::max(maxLength, 1) + 1);
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        GLsizei length = 0;
        gl.glGetActiveUniform(program, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()),
                              &length, &size, &type, name.data());
        std::string uniformName(name.data(), static_cast<std::size_t>(length));
        const int location = gl.glGetUniformLocation(program, uniformName.c_str());
        if (uniformName.size() > 3 && uniformName.ends_with("[0]"))
            uniformName.resize(uniformName.size() - 3);
        m_uniforms.emplace(uniformName, location);
    }
    for (std::size_t i = 0; i < kBuiltinNames.size(); ++i)
        m_builtins[i] = uniformLocation(kBuiltinNames[i]);

    gl.glGetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &count);
    gl.glGetProgramiv(program, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &maxLength);
    name.assign(std::max(maxLength, 1) + 1, '\0');
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        GLsizei length = 0;
        gl.glGetActiveAttrib(program, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()),
                             &length, &size, &type, name.data());
        ProgramAttribute attribute;
        attribute.name.assign(name.data(), static_cast<std::size_t>(length));
        if (attribute.name.starts_with("gl_"))
            continue;
        attribute.location = gl.glGetAttribLocation(program, attribute.name.c_str());
        describeAttribute(type, attribute);
        if (attribute.location >= 0)
            m_attributes.push_back(std::move(attribute));
    }
}

GlProgram::~GlProgram() = default;

void GlProgram::release(QOpenGLExtraFunctions &gl)
{
    if (m_program)
        gl.glDeleteProgram(m_program);
    m_program = 0;
}

int GlProgram::uniformLocation(const std::string &name) const
{
    const auto it = m_uniforms.find(name);
    return it == m_uniforms.end() ? -1 : it->second;
}

} // namespace scene
