#pragma once

#include "scene/gl/gl_renderer_info.h"
#include "scene/gl/render_list.h"
#include "scene/math/color.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <span>
#include <unordered_map>

class QOpenGLContext;
class QOpenGLExtraFunctions;

namespace scene {

class Camera;
class GlProgram;
class GlResources;
class GlState;
class Material;
class RenderTarget;
class Scene;

// Draws scenes with OpenGL 3.3 core or OpenGL ES 3.0 through QOpenGLExtraFunctions.
//
// Create, use and destroy it with its context current (QOpenGLWidget does this in
// initializeGL/paintGL; call release() before the context goes away). Sizes, viewports and
// scissors are logical pixels, multiplied by the pixel ratio, and apply to whatever is the
// current target; choosing a target (setRenderTarget, or setSize without one) resets them to
// the whole target with the scissor test off. Programs are cached by their final shader text
// and shared between materials.
class GlRenderer final
{
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer &) = delete;
    GlRenderer &operator=(const GlRenderer &) = delete;

    // Frees every GL object; the renderer can still be used afterwards (uploads again).
    void release();

    void setPixelRatio(float ratio);
    [[nodiscard]] float pixelRatio() const { return m_pixelRatio; }
    // Logical size of the default framebuffer; resets viewport and scissor to all of it.
    void setSize(int width, int height);
    // Size of the default framebuffer in physical pixels.
    [[nodiscard]] std::array<int, 2> drawingBufferSize() const;
    // Logical rectangles, origin at the bottom-left as GL counts.
    void setViewport(float x, float y, float width, float height);
    void setScissor(float x, float y, float width, float height);
    void setScissorTest(bool enabled);
    // The framebuffer that "no render target" means (QOpenGLWidget's own).
    void setDefaultFramebuffer(unsigned framebuffer) { m_defaultFramebuffer = framebuffer; }

    void setClearColor(const Color &color) { m_clearColor = color; }
    [[nodiscard]] const Color &clearColor() const { return m_clearColor; }
    // Clears the current target within viewport/scissor.
    void clear(bool color = true, bool depth = true, bool stencil = true);
    // Clear before each render().
    bool autoClear = true;

    // Target of the following renders and clears; null for the default framebuffer. The
    // target must outlive its use by the renderer. A target resized afterwards is again
    // drawn whole.
    void setRenderTarget(RenderTarget *target);
    [[nodiscard]] RenderTarget *renderTarget() const { return m_target; }

    // Updates world matrices (when the scene asks for it), culls, sorts and draws.
    void render(Scene &scene, Camera &camera);

    // Copies the RGBA texels of a rectangle (bottom-left origin) of a render target. Float and
    // half-float targets read exact float values; 8-bit targets read bytes, or values / 255
    // as floats. False, with nothing written, when the rectangle leaves the target, the output
    // is too small or the target cannot be made.
    bool readRenderTargetPixels(RenderTarget &target, int x, int y, int width, int height,
                                std::span<float> out);
    bool readRenderTargetPixels(RenderTarget &target, int x, int y, int width, int height,
                                std::span<std::uint8_t> out);

    [[nodiscard]] const GlRendererInfo &info() const { return m_info; }
    // The last shader compile or link failure, for diagnostics.
    [[nodiscard]] const QString &lastProgramError() const { return m_lastProgramError; }
    [[nodiscard]] bool isOpenGLES() const { return m_gles; }
    // Forget the cached GL state (after other code used the context).
    void resetState();
    // The context the renderer was made with.
    [[nodiscard]] QOpenGLContext *context() const { return m_context; }
    // The renderer's own record of a capability it switched; none when it has no record.
    [[nodiscard]] std::optional<bool> cachedCapability(unsigned capability) const;

private:
    struct MaterialProgram
    {
        std::uint32_t version = 0;
        std::uint32_t flags = 0;
        GlProgram *program = nullptr;
    };

    // Binds the current target with viewport and scissor; false when the target is unusable.
    bool bindTarget();
    std::array<int, 4> scaled(const std::array<float, 4> &logical) const;
    void resetViewport(float width, float height);
    void drawItem(const RenderItem &item, const Camera &camera);
    std::uint32_t programFlags(const RenderItem &item) const;
    GlProgram *programFor(Material &material, std::uint32_t flags);
    void setCameraUniforms(GlProgram &program, const Camera &camera);
    void setMaterialUniforms(GlProgram &program, Material &material);
    bool readPixels(RenderTarget &target, int x, int y, int width, int height, unsigned type,
                    void *out, std::size_t outBytes);

    QOpenGLContext *m_context;
    QOpenGLExtraFunctions *m_gl;
    bool m_gles;
    GlRendererInfo m_info;
    std::unique_ptr<GlState> m_state;
    std::unique_ptr<GlResources> m_resources;
    std::unordered_map<std::string, std::unique_ptr<GlProgram>> m_programs;
    std::unordered_map<std::uint64_t, MaterialProgram> m_materialPrograms;
    RenderList m_list;
    RenderTarget *m_target = nullptr;
    std::uint32_t m_targetVersion = 0;
    unsigned m_defaultFramebuffer = 0;
    float m_pixelRatio = 1.0f;
    std::array<int, 2> m_size{1, 1};
    std::array<float, 4> m_viewport{0, 0, 1, 1};
    std::array<float, 4> m_scissor{0, 0, 1, 1};
    bool m_scissorTest = false;
    Color m_clearColor{0, 0, 0, 0};
    std::uint64_t m_cameraStamp = 0;
    int m_textureUnit = 0;
    float m_pointScale = 0.5f;
    QString m_lastProgramError;
};

} // namespace scene
