#include "annotation_editor/utils/half_float_texture_pass.h"

#include "annotation_editor/common/gl_renderer_capabilities.h"

#include "scene/core/geometry_builders.h"
#include "scene/core/orthographic_camera.h"
#include "scene/core/render_target.h"
#include "scene/core/scene_root.h"
#include "scene/core/texture.h"
#include "scene/gl/gl_renderer.h"
#include "scene/materials/shader_material.h"
#include "scene/objects/mesh.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace annotation_editor {
namespace {

constexpr char kHalfFloatPassVertexShader[] = R"(
varying vec2 vUv;
void main() {
    vUv = uv;
    gl_Position = projectionMatrix * modelViewMatrix * vec4(position, 1.0);
})";

// Puts back what a pass changes on the renderer and its context, also when the pass throws.
class HalfFloatPassStateRestorer final
{
public:
    HalfFloatPassStateRestorer(scene::GlRenderer &renderer, QOpenGLExtraFunctions &gl)
        : m_renderer(renderer), m_gl(gl), m_previousTarget(renderer.renderTarget()),
          m_previousPixelRatio(renderer.pixelRatio()),
          m_blendWasEnabled(isCapabilityEnabled(renderer, kGlBlendCapability) == true)
    {
        GLint framebuffer = 0;
        m_gl.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        m_previousFramebuffer = static_cast<GLuint>(framebuffer);
    }
    ~HalfFloatPassStateRestorer()
    {
        if (m_blendWasEnabled)
            m_gl.glEnable(GL_BLEND);
        else
            m_gl.glDisable(GL_BLEND);
        m_renderer.setPixelRatio(m_previousPixelRatio);
        m_renderer.setRenderTarget(m_previousTarget);
        m_gl.glBindFramebuffer(GL_FRAMEBUFFER, m_previousFramebuffer);
        // Blending and the framebuffer were switched behind the renderer's state shadow.
        m_renderer.resetState();
    }
    HalfFloatPassStateRestorer(const HalfFloatPassStateRestorer &) = delete;
    HalfFloatPassStateRestorer &operator=(const HalfFloatPassStateRestorer &) = delete;

private:
    scene::GlRenderer &m_renderer;
    QOpenGLExtraFunctions &m_gl;
    scene::RenderTarget *m_previousTarget;
    float m_previousPixelRatio;
    bool m_blendWasEnabled;
    GLuint m_previousFramebuffer = 0;
};

} // namespace

std::pair<int, int> computeTextureDimensions(std::size_t texelCount)
{
    if (texelCount == 0)
        return {0, 0};
    // Integer square root rounded up (std::sqrt alone may land one off for large counts).
    auto width = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(texelCount))));
    while (width > 1 && (width - 1) * (width - 1) >= texelCount)
        --width;
    while (width * width < texelCount)
        ++width;
    const std::size_t height = (texelCount + width - 1) / width;
    if (width > static_cast<std::size_t>(kHalfFloatTextureMaxSide) ||
        height > static_cast<std::size_t>(kHalfFloatTextureMaxSide))
        throw std::length_error(
            "Data array is too large for a single texture. Points: " + std::to_string(texelCount) +
            ". Computed size: " + std::to_string(width) + "x" + std::to_string(height));
    return {static_cast<int>(width), static_cast<int>(height)};
}

HalfFloatTexturePass::HalfFloatTexturePass(HalfFloatRendererProvider rendererProvider, int width,
                                           int height, const QByteArray &fragmentShader)
    : m_rendererProvider(std::move(rendererProvider)), m_width(width), m_height(height)
{
    if (width <= 0 || height <= 0 || width > kHalfFloatTextureMaxSide ||
        height > kHalfFloatTextureMaxSide)
        throw std::invalid_argument("Half-float pass size out of range: " + std::to_string(width) +
                                    "x" + std::to_string(height));
    const std::vector<std::uint16_t> zeros(valueCount(), 0);
    m_texture = scene::Texture::fromHalfFloats(zeros, width, height, scene::TextureFormat::RGBA);
    m_texture->minFilter = scene::TextureFilter::Nearest;
    m_texture->magFilter = scene::TextureFilter::Nearest;

    m_renderTarget = std::make_unique<scene::RenderTarget>(
        width, height, scene::TextureDataType::Float, false, false);
    m_renderTarget->texture()->minFilter = scene::TextureFilter::Nearest;
    m_renderTarget->texture()->magFilter = scene::TextureFilter::Nearest;

    m_material = std::make_shared<scene::ShaderMaterial>();
    m_material->vertexShader = kHalfFloatPassVertexShader;
    m_material->fragmentShader = fragmentShader;
    m_material->uniforms["halfFloatTexture"] = m_texture;
    m_material->blending = scene::Blending::None;
    m_material->depthTest = false;
    m_material->depthWrite = false;

    m_mesh = std::make_shared<scene::Mesh>(scene::makePlaneGeometry(2, 2), m_material);
    m_mesh->frustumCulled = false;
    m_scene = std::make_shared<scene::Scene>();
    m_scene->add(m_mesh);
    // Looks down -Z at the plane on z = 0, which lies inside [near, far] of the view volume.
    m_camera = std::make_shared<scene::OrthographicCamera>(-1.0f, 1.0f, 1.0f, -1.0f, 0.0f, 1.0f);
    m_camera->setPosition(0, 0, 0.5f);
    m_camera->updateMatrixWorld();
}

HalfFloatTexturePass::~HalfFloatTexturePass()
{
    m_mesh->geometry->dispose();
    m_material->dispose();
    m_texture->dispose();
    m_renderTarget->dispose();
}

std::size_t HalfFloatTexturePass::valueCount() const
{
    return static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4;
}

void HalfFloatTexturePass::writeTexels(std::span<const std::uint16_t> values)
{
    const std::span<std::byte> bytes = m_texture->data();
    if (values.size_bytes() > bytes.size())
        throw std::invalid_argument("More half-float values than the texture holds");
    std::memcpy(bytes.data(), values.data(), values.size_bytes());
    m_texture->markChanged();
}

void HalfFloatTexturePass::run(std::span<float> out)
{
    if (out.size() < valueCount())
        throw std::invalid_argument("The half-float pass output holds fewer values than its "
                                    "texture");
    scene::GlRenderer *renderer = m_rendererProvider ? m_rendererProvider() : nullptr;
    if (!renderer)
        throw std::runtime_error("No 3D renderer for the half-float conversion");
    QOpenGLContext *context = renderer->context();
    if (!context || QOpenGLContext::currentContext() != context)
        throw std::runtime_error("The 3D renderer's GL context is not current");
    QOpenGLExtraFunctions &gl = *context->extraFunctions();

    const HalfFloatPassStateRestorer restorer(*renderer, gl);
    gl.glDisable(GL_BLEND);
    renderer->setPixelRatio(1.0f);
    renderer->setRenderTarget(m_renderTarget.get());
    renderer->clear();
    renderer->render(*m_scene, *m_camera);
    const bool drawn = renderer->info().drawCalls > 0;
    renderer->setRenderTarget(nullptr);
    if (!drawn)
        throw std::runtime_error("The half-float conversion drew nothing: " +
                                 renderer->lastProgramError().toStdString());
    if (!renderer->readRenderTargetPixels(*m_renderTarget, 0, 0, m_width, m_height,
                                          out.first(valueCount())))
        throw std::runtime_error("The half-float conversion could not read its target back");
}

} // namespace annotation_editor
