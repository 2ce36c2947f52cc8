#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>

namespace scene {
class GlRenderer;
class Mesh;
class OrthographicCamera;
class RenderTarget;
class Scene;
class ShaderMaterial;
class Texture;
} // namespace scene

namespace annotation_editor {

// Gives the 3D renderer whose GL context is current on the calling thread; null when there is
// none (the conversion then fails with an error).
using HalfFloatRendererProvider = std::function<scene::GlRenderer *()>;

// The largest texture side the half-float passes use.
inline constexpr int kHalfFloatTextureMaxSide = 4096;

// A near-square texture for `texelCount` texels: width = ceil(sqrt(n)), height =
// ceil(n / width). (0, 0) for no texels. std::length_error "Data array is too large for a
// single texture. Points: n. Computed size: WxH" when a side exceeds 4096.
[[nodiscard]] std::pair<int, int> computeTextureDimensions(std::size_t texelCount);

// The GPU pass that the half-float converters share: an RGBA half-float data texture drawn by
// a full-view plane through the caller's fragment shader (uniform `halfFloatTexture`) into an
// RGBA 32-bit float target of the same size, then read back. The pass owns its scene objects;
// destroying it releases their GL objects (freed by the renderer at its next clear or render).
class HalfFloatTexturePass final
{
public:
    // width and height above 0 (see computeTextureDimensions).
    HalfFloatTexturePass(HalfFloatRendererProvider rendererProvider, int width, int height,
                         const QByteArray &fragmentShader);
    ~HalfFloatTexturePass();
    HalfFloatTexturePass(const HalfFloatTexturePass &) = delete;
    HalfFloatTexturePass &operator=(const HalfFloatTexturePass &) = delete;

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] std::size_t valueCount() const;
    [[nodiscard]] const std::shared_ptr<scene::Texture> &texture() const { return m_texture; }
    [[nodiscard]] scene::ShaderMaterial &material() const { return *m_material; }
    // Copies half-float values into the texture from its start (the rest keeps what it held)
    // and marks it for upload. At most valueCount values.
    void writeTexels(std::span<const std::uint16_t> values);

    // Draws the texture into the float target and reads all of it into `out` (at least
    // valueCount floats). Runs with the renderer's context current; blending is off for the
    // draw. The renderer's render target, blending and bound framebuffer are as they were
    // afterwards, also when the pass fails (std::runtime_error).
    void run(std::span<float> out);

private:
    HalfFloatRendererProvider m_rendererProvider;
    int m_width;
    int m_height;
    std::shared_ptr<scene::Scene> m_scene;
    std::shared_ptr<scene::OrthographicCamera> m_camera;
    std::unique_ptr<scene::RenderTarget> m_renderTarget;
    std::shared_ptr<scene::Texture> m_texture;
    std::shared_ptr<scene::ShaderMaterial> m_material;
    std::shared_ptr<scene::Mesh> m_mesh;
};

} // namespace annotation_editor
