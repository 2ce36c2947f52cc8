#include "scene/gl/gl_renderer.h"
#include "kestrum_core/utils/overloaded.h"

#include "scene/core/camera.h"
#include "scene/core/render_target.h"
#include "scene/core/scene_root.h"
#include "scene/core/texture.h"
#include "scene/gl/gl_program.h"
#include "scene/gl/gl_resources.h"
#include "scene/gl/gl_shader_library.h"
#include "scene/gl/gl_state.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/materials/mesh_standard_material.h"
#include "scene/materials/points_material.h"
#include "scene/materials/line_basic_material.h"
#include "scene/objects/instanced_mesh.h"
#include "scene/objects/line.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace scene {

namespace {

constexpr GLenum kProgramPointSize = 0x8642;

using kestrum::core::Overloaded;

} // namespace

GlRenderer::GlRenderer()
    : m_context(QOpenGLContext::currentContext()),
      m_gl(m_context ? m_context->extraFunctions() : nullptr),
      m_gles(m_context && m_context->isOpenGLES())
{
    Q_ASSERT_X(m_context, "GlRenderer", "a GL context must be current");
    m_gl->initializeOpenGLFunctions();
    m_state = std::make_unique<GlState>(*m_gl);
    m_resources = std::make_unique<GlResources>(*m_gl, m_info, m_gles);
    if (!m_gles)
        m_gl->glEnable(kProgramPointSize);
}

GlRenderer::~GlRenderer()
{
    if (QOpenGLContext::currentContext() == m_context)
        release();
}

void GlRenderer::release()
{
    m_resources->releaseAll();
    for (auto &[key, program] : m_programs)
        program->release(*m_gl);
    m_programs.clear();
    m_materialPrograms.clear();
    m_state->reset();
}

void GlRenderer::resetState()
{
    m_state->reset();
}

std::optional<bool> GlRenderer::cachedCapability(unsigned capability) const
{
    return m_state->cachedCapability(capability);
}

void GlRenderer::setPixelRatio(float ratio)
{
    m_pixelRatio = ratio > 0.0f ? ratio : 1.0f;
}

void GlRenderer::setSize(int width, int height)
{
    m_size = {std::max(width, 1), std::max(height, 1)};
    if (!m_target)
        resetViewport(static_cast<float>(m_size[0]), static_cast<float>(m_size[1]));
}

void GlRenderer::resetViewport(float width, float height)
{
    m_viewport = {0, 0, width, height};
    m_scissor = m_viewport;
    m_scissorTest = false;
}

std::array<int, 2> GlRenderer::drawingBufferSize() const
{
    return {static_cast<int>(m_size[0] * m_pixelRatio), static_cast<int>(m_size[1] * m_pixelRatio)};
}

void GlRenderer::setViewport(float x, float y, float width, float height)
{
    m_viewport = {x, y, std::max(width, 0.0f), std::max(height, 0.0f)};
}

void GlRenderer::setScissor(float x, float y, float width, float height)
{
    m_scissor = {x, y, std::max(width, 0.0f), std::max(height, 0.0f)};
}

void GlRenderer::setScissorTest(bool enabled)
{
    m_scissorTest = enabled;
}

std::array<int, 4> GlRenderer::scaled(const std::array<float, 4> &r) const
{
    const float k = m_pixelRatio;
    return {static_cast<int>(std::lround(r[0] * k)), static_cast<int>(std::lround(r[1] * k)),
            static_cast<int>(std::lround(r[2] * k)), static_cast<int>(std::lround(r[3] * k))};
}

void GlRenderer::setRenderTarget(RenderTarget *target)
{
    m_target = target;
    m_targetVersion = target ? target->version() : 0;
    if (target)
        resetViewport(target->width() / m_pixelRatio, target->height() / m_pixelRatio);
    else
        resetViewport(static_cast<float>(m_size[0]), static_cast<float>(m_size[1]));
}

bool GlRenderer::bindTarget()
{
    if (m_target) {
        if (m_target->version() != m_targetVersion) {
            m_targetVersion = m_target->version();
            resetViewport(m_target->width() / m_pixelRatio, m_target->height() / m_pixelRatio);
        }
        const auto *record = m_resources->renderTarget(*m_target);
        m_state->resetFramebuffer();
        if (!record)
            return false;
        m_state->bindFramebuffer(record->framebuffer);
    } else {
        m_state->bindFramebuffer(m_defaultFramebuffer);
    }
    const auto viewport = scaled(m_viewport);
    m_state->setViewport(viewport);
    m_state->setScissorTest(m_scissorTest);
    if (m_scissorTest)
        m_state->setScissor(scaled(m_scissor));
    m_pointScale = viewport[3] * 0.5f;
    return true;
}

void GlRenderer::clear(bool color, bool depth, bool stencil)
{
    m_resources->processDisposals();
    if (!bindTarget())
        return;
    GLbitfield bits = 0;
    if (color) {
        m_state->setColorMask(true);
        m_gl->glClearColor(m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        m_state->setDepthMask(true);
        m_gl->glClearDepthf(1.0f);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (stencil) {
        m_state->setStencilMask(0xff);
        m_gl->glClearStencil(0);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    if (bits)
        m_gl->glClear(bits);
}

void GlRenderer::render(Scene &scene, Camera &camera)
{
    m_resources->processDisposals();
    if (scene.matrixWorldAutoUpdate)
        scene.updateMatrixWorld();
    if (!camera.parent())
        camera.updateMatrixWorld();
    ++m_info.frames;
    ++m_cameraStamp;
    m_info.drawCalls = 0;
    m_info.primitives = 0;

    if (!bindTarget())
        return;
    if (autoClear)
        clear(true, true, true);
    if (scene.background) {
        const Color previous = m_clearColor;
        m_clearColor = *scene.background;
        clear(true, false, false);
        m_clearColor = previous;
    }

    m_list.build(scene, camera);
    for (const RenderItem &item : m_list.opaque())
        drawItem(item, camera);
    for (const RenderItem &item : m_list.transparent())
        drawItem(item, camera);
    m_gl->glBindVertexArray(0);
}

std::uint32_t GlRenderer::programFlags(const RenderItem &item) const
{
    const Material &material = *item.material;
    const BufferGeometry &geometry = *item.geometry;
    const ObjectKind kind = item.object->kind();
    std::uint32_t flags = m_gles ? kFlagGles : 0u;
    if (material.vertexColors) {
        if (const BufferAttribute *color = geometry.attribute("color")) {
            flags |= kFlagVertexColors;
            if (color->itemSize() == 4)
                flags |= kFlagVertexAlpha;
        }
    }
    if (kind == ObjectKind::InstancedMesh) {
        flags |= kFlagInstancing;
        if (static_cast<const InstancedMesh *>(item.object)->instanceColor())
            flags |= kFlagInstanceColor;
    }
    if (kind == ObjectKind::Points)
        flags |= kFlagPoints;
    if (material.alphaTest > 0.0f)
        flags |= kFlagAlphaTest;
    switch (material.kind()) {
    case MaterialKind::Points: {
        const auto &points = static_cast<const PointsMaterial &>(material);
        if (points.map)
            flags |= kFlagMap;
        if (points.sizeAttenuation)
            flags |= kFlagSizeAttenuation;
        break;
    }
    case MaterialKind::MeshBasic:
        if (static_cast<const MeshBasicMaterial &>(material).map && geometry.attribute("uv"))
            flags |= kFlagMap;
        break;
    case MaterialKind::MeshStandard:
        if (static_cast<const MeshStandardMaterial &>(material).map && geometry.attribute("uv"))
            flags |= kFlagMap;
        if (geometry.attribute("normal"))
            flags |= kFlagNormals;
        break;
    default:
        break;
    }
    return flags;
}

GlProgram *GlRenderer::programFor(Material &material, std::uint32_t flags)
{
    // Entries of disposed materials are not tracked; the map is a cache and is simply
    // dropped when it grows large (programs themselves stay shared in m_programs).
    if (m_materialPrograms.size() > 4096 && !m_materialPrograms.contains(material.id()))
        m_materialPrograms.clear();
    MaterialProgram &cached = m_materialPrograms[material.id()];
    if (cached.program && cached.version == material.version() && cached.flags == flags)
        return cached.program;
    const ShaderSource source = buildShaderSource(material, flags);
    std::string key;
    key.reserve(static_cast<std::size_t>(source.vertex.size() + source.fragment.size() + 1));
    key.append(source.vertex.constData(), static_cast<std::size_t>(source.vertex.size()));
    key.push_back('\0');
    key.append(source.fragment.constData(), static_cast<std::size_t>(source.fragment.size()));
    auto &program = m_programs[key];
    if (!program) {
        program = std::make_unique<GlProgram>(*m_gl, source);
        ++m_info.programsLinked;
        if (!program->valid()) {
            m_lastProgramError = program->error();
            qWarning().noquote() << "scene: shader program failed:" << program->error();
        }
    }
    cached = {material.version(), flags, program.get()};
    return program.get();
}

void GlRenderer::setCameraUniforms(GlProgram &program, const Camera &camera)
{
    if (program.cameraStamp == m_cameraStamp)
        return;
    program.cameraStamp = m_cameraStamp;
    if (const int l = program.builtin(BuiltinUniform::ProjectionMatrix); l >= 0)
        m_gl->glUniformMatrix4fv(l, 1, GL_FALSE, camera.projectionMatrix().data());
    if (const int l = program.builtin(BuiltinUniform::ViewMatrix); l >= 0)
        m_gl->glUniformMatrix4fv(l, 1, GL_FALSE, camera.matrixWorldInverse().data());
    if (const int l = program.builtin(BuiltinUniform::CameraPosition); l >= 0) {
        const Vec3 p = camera.worldPosition();
        m_gl->glUniform3f(l, p.x(), p.y(), p.z());
    }
    if (const int l = program.builtin(BuiltinUniform::Scale); l >= 0)
        m_gl->glUniform1f(l, m_pointScale);
    if (const int l = program.builtin(BuiltinUniform::AmbientLightColor); l >= 0) {
        const Color &a = m_list.ambientLight();
        m_gl->glUniform3f(l, a.r, a.g, a.b);
    }
    if (const int l = program.builtin(BuiltinUniform::DirectionalLightCount); l >= 0) {
        const auto &lights = m_list.directionalLights();
        const int count = std::min<int>(static_cast<int>(lights.size()), kMaxDirectionalLights);
        m_gl->glUniform1i(l, count);
        std::array<float, kMaxDirectionalLights * 3> directions{}, colors{};
        for (int i = 0; i < count; ++i) {
            const Vec3 &d = lights[i].directionToLight;
            directions[i * 3] = d.x();
            directions[i * 3 + 1] = d.y();
            directions[i * 3 + 2] = d.z();
            colors[i * 3] = lights[i].color.r;
            colors[i * 3 + 1] = lights[i].color.g;
            colors[i * 3 + 2] = lights[i].color.b;
        }
        if (const int d = program.builtin(BuiltinUniform::DirectionalLightDirection); d >= 0)
            m_gl->glUniform3fv(d, kMaxDirectionalLights, directions.data());
        if (const int c = program.builtin(BuiltinUniform::DirectionalLightColor); c >= 0)
            m_gl->glUniform3fv(c, kMaxDirectionalLights, colors.data());
    }
}

void GlRenderer::setMaterialUniforms(GlProgram &program, Material &material)
{
    const auto bindTexture = [&](int location, Texture *texture) {
        if (location < 0)
            return;
        // An upload binds its texture on the active unit: the unit is made active first so a
        // first use never replaces what an earlier uniform bound on another unit.
        const int unit = m_textureUnit++;
        m_gl->glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        const unsigned name = texture ? m_resources->texture(*texture) : 0u;
        m_gl->glBindTexture(GL_TEXTURE_2D, name);
        m_gl->glUniform1i(location, unit);
    };
    const auto setColor = [&](const Color &color) {
        if (const int l = program.builtin(BuiltinUniform::Diffuse); l >= 0)
            m_gl->glUniform3f(l, color.r, color.g, color.b);
    };
    if (const int l = program.builtin(BuiltinUniform::Opacity); l >= 0)
        m_gl->glUniform1f(l, material.opacity);
    if (const int l = program.builtin(BuiltinUniform::AlphaTest); l >= 0)
        m_gl->glUniform1f(l, material.alphaTest);
    switch (material.kind()) {
    case MaterialKind::Points: {
        auto &points = static_cast<PointsMaterial &>(material);
        setColor(points.color);
        if (const int l = program.builtin(BuiltinUniform::Size); l >= 0)
            m_gl->glUniform1f(l, points.size * m_pixelRatio);
        bindTexture(program.builtin(BuiltinUniform::Map), points.map.get());
        break;
    }
    case MaterialKind::LineBasic:
        setColor(static_cast<LineBasicMaterial &>(material).color);
        break;
    case MaterialKind::MeshBasic: {
        auto &basic = static_cast<MeshBasicMaterial &>(material);
        setColor(basic.color);
        bindTexture(program.builtin(BuiltinUniform::Map), basic.map.get());
        break;
    }
    case MaterialKind::MeshStandard: {
        auto &standard = static_cast<MeshStandardMaterial &>(material);
        setColor(standard.color);
        if (const int l = program.builtin(BuiltinUniform::Emissive); l >= 0)
            m_gl->glUniform3f(l, standard.emissive.r, standard.emissive.g, standard.emissive.b);
        bindTexture(program.builtin(BuiltinUniform::Map), standard.map.get());
        break;
    }
    case MaterialKind::Shader:
        break;
    }
    for (const auto &[name, value] : material.uniforms) {
        const int l = program.uniformLocation(name);
        if (l < 0)
            continue;
        std::visit(Overloaded{
                       [&](float v) { m_gl->glUniform1f(l, v); },
                       [&](int v) { m_gl->glUniform1i(l, v); },
                       [&](const Vec2 &v) { m_gl->glUniform2f(l, v.x(), v.y()); },
                       [&](const Vec3 &v) { m_gl->glUniform3f(l, v.x(), v.y(), v.z()); },
                       [&](const Vec4 &v) { m_gl->glUniform4f(l, v.x(), v.y(), v.z(), v.w()); },
                       [&](const Mat3 &v) { m_gl->glUniformMatrix3fv(l, 1, GL_FALSE, v.data()); },
                       [&](const Mat4 &v) { m_gl->glUniformMatrix4fv(l, 1, GL_FALSE, v.data()); },
                       [&](const Color &v) { m_gl->glUniform4f(l, v.r, v.g, v.b, v.a); },
                       [&](const std::shared_ptr<Texture> &v) { bindTexture(l, v.get()); },
                       [&](const std::vector<float> &v) {
                           m_gl->glUniform1fv(l, static_cast<GLsizei>(v.size()), v.data());
                       },
                       [&](const std::vector<Vec2> &v) {
                           m_gl->glUniform2fv(l, static_cast<GLsizei>(v.size()),
                                              v.empty() ? nullptr : v.front().data());
                       },
                       [&](const std::vector<Vec3> &v) {
                           m_gl->glUniform3fv(l, static_cast<GLsizei>(v.size()),
                                              v.empty() ? nullptr : v.front().data());
                       },
                       [&](const std::vector<Vec4> &v) {
                           m_gl->glUniform4fv(l, static_cast<GLsizei>(v.size()),
                                              v.empty() ? nullptr : v.front().data());
                       },
                       [&](const std::vector<std::shared_ptr<Texture>> &v) {
                           // A sampler array: each element on its own unit, made active
                           // before the element is resolved (an upload binds on the active
                           // unit).
                           std::vector<GLint> units;
                           units.reserve(v.size());
                           for (const auto &texture : v) {
                               const int unit = m_textureUnit++;
                               m_gl->glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
                               m_gl->glBindTexture(GL_TEXTURE_2D,
                                                   texture ? m_resources->texture(*texture) : 0u);
                               units.push_back(unit);
                           }
                           m_gl->glUniform1iv(l, static_cast<GLsizei>(units.size()), units.data());
                       },
                   },
                   value);
    }
}

void GlRenderer::drawItem(const RenderItem &item, const Camera &camera)
{
    Material &material = *item.material;
    BufferGeometry &geometry = *item.geometry;
    const Renderable &object = *item.object;
    GlProgram *program = programFor(material, programFlags(item));
    if (!program || !program->valid())
        return;

    const auto [first, end] = geometry.clampedRange();
    if (end <= first)
        return;
    std::size_t instances = 0;
    const ObjectKind kind = object.kind();
    if (kind == ObjectKind::InstancedMesh) {
        instances = static_cast<const InstancedMesh &>(object).count();
        if (instances == 0)
            return;
    } else if (geometry.instanceCount()) {
        instances = *geometry.instanceCount();
        if (instances == 0)
            return;
    }

    m_state->useProgram(program->id());
    setCameraUniforms(*program, camera);
    const Mat4 &model = object.matrixWorld();
    const Mat4 modelView = camera.matrixWorldInverse() * model;
    if (const int l = program->builtin(BuiltinUniform::ModelMatrix); l >= 0)
        m_gl->glUniformMatrix4fv(l, 1, GL_FALSE, model.data());
    if (const int l = program->builtin(BuiltinUniform::ModelViewMatrix); l >= 0)
        m_gl->glUniformMatrix4fv(l, 1, GL_FALSE, modelView.data());
    if (const int l = program->builtin(BuiltinUniform::NormalMatrix); l >= 0) {
        const Mat3 normal = modelView.topLeftCorner<3, 3>().inverse().transpose();
        m_gl->glUniformMatrix3fv(l, 1, GL_FALSE, normal.data());
    }
    m_textureUnit = 0;
    setMaterialUniforms(*program, material);
    m_state->applyMaterial(material);

    const bool wireframe = kind == ObjectKind::Mesh || kind == ObjectKind::InstancedMesh
                               ? material.kind() == MaterialKind::MeshBasic &&
                                     static_cast<const MeshBasicMaterial &>(material).wireframe
                               : false;
    const auto binding = m_resources->bind(object, geometry, *program, wireframe);
    m_gl->glBindVertexArray(binding.vao);

    GLenum mode = GL_TRIANGLES;
    std::size_t start = first;
    std::size_t count = end - first;
    switch (kind) {
    case ObjectKind::Points:
        mode = GL_POINTS;
        break;
    case ObjectKind::Line:
        switch (static_cast<const Line &>(object).mode()) {
        case LineMode::Strip:
            mode = GL_LINE_STRIP;
            break;
        case LineMode::Segments:
            mode = GL_LINES;
            break;
        case LineMode::Loop:
            mode = GL_LINE_LOOP;
            break;
        }
        break;
    default:
        if (wireframe) {
            mode = GL_LINES;
            start = first / 3 * 6;
            count = (end - first) / 3 * 6;
        }
        break;
    }
    if (count == 0)
        return;
    const auto glCount = static_cast<GLsizei>(count);
    if (binding.indexType) {
        const auto *offset = reinterpret_cast<const void *>(start * binding.indexSize);
        if (instances)
            m_gl->glDrawElementsInstanced(mode, glCount, binding.indexType, offset,
                                          static_cast<GLsizei>(instances));
        else
            m_gl->glDrawElements(mode, glCount, binding.indexType, offset);
    } else {
        if (instances)
            m_gl->glDrawArraysInstanced(mode, static_cast<GLint>(start), glCount,
                                        static_cast<GLsizei>(instances));
        else
            m_gl->glDrawArrays(mode, static_cast<GLint>(start), glCount);
    }
    ++m_info.drawCalls;
    m_info.primitives += count * std::max<std::size_t>(instances, 1);
}

bool GlRenderer::readPixels(RenderTarget &target, int x, int y, int width, int height,
                            unsigned type, void *out, std::size_t outBytes)
{
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > target.width() ||
        y + height > target.height())
        return false;
    const std::size_t texelBytes = type == GL_FLOAT ? 16 : 4;
    if (outBytes < static_cast<std::size_t>(width) * height * texelBytes)
        return false;
    const auto *record = m_resources->renderTarget(target);
    m_state->resetFramebuffer();
    if (!record)
        return false;
    m_state->bindFramebuffer(record->framebuffer);
    while (m_gl->glGetError() != GL_NO_ERROR) {
        // Errors of earlier calls are not this read's.
    }
    m_gl->glPixelStorei(GL_PACK_ALIGNMENT, 1);
    m_gl->glReadPixels(x, y, width, height, GL_RGBA, type, out);
    return m_gl->glGetError() == GL_NO_ERROR;
}

bool GlRenderer::readRenderTargetPixels(RenderTarget &target, int x, int y, int width, int height,
                                        std::span<float> out)
{
    if (target.type() != TextureDataType::UnsignedByte)
        return readPixels(target, x, y, width, height, GL_FLOAT, out.data(),
                          out.size() * sizeof(float));
    if (width <= 0 || height <= 0 || out.size() < static_cast<std::size_t>(width) * height * 4)
        return false;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 4);
    if (!readPixels(target, x, y, width, height, GL_UNSIGNED_BYTE, bytes.data(), bytes.size()))
        return false;
    std::transform(bytes.begin(), bytes.end(), out.begin(),
                   [](std::uint8_t b) { return b / 255.0f; });
    return true;
}

bool GlRenderer::readRenderTargetPixels(RenderTarget &target, int x, int y, int width, int height,
                                        std::span<std::uint8_t> out)
{
    if (target.type() != TextureDataType::UnsignedByte)
        return false;
    return readPixels(target, x, y, width, height, GL_UNSIGNED_BYTE, out.data(), out.size());
}

} // namespace scene
