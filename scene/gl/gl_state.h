#pragma once

#include "scene/materials/material.h"

#include <array>
#include <optional>

class QOpenGLExtraFunctions;

namespace scene {

// Shadow of the GL pipeline state that materials change, so that a draw only issues the GL
// calls whose values differ from the previous draw. reset() forgets everything (after others
// used the context, for example Qt's painter in the same widget).
class GlState final
{
public:
    explicit GlState(QOpenGLExtraFunctions &gl);

    void reset();
    void applyMaterial(const Material &material);
    void setDepthMask(bool write);
    void setColorMask(bool write);
    void setStencilMask(std::uint32_t mask);
    void setScissorTest(bool enabled);
    void setScissor(const std::array<int, 4> &rect);
    void setViewport(const std::array<int, 4> &rect);
    void useProgram(unsigned program);
    void bindFramebuffer(unsigned framebuffer);
    [[nodiscard]] unsigned framebuffer() const { return m_framebuffer; }
    // Forget the bound framebuffer (after code that bound another one directly).
    void resetFramebuffer() { m_framebuffer = ~0u; }
    // Whether a capability this shadow follows was last switched on; none when it was not
    // switched since the last reset or is not followed.
    [[nodiscard]] std::optional<bool> cachedCapability(unsigned capability) const;

private:
    void setEnabled(unsigned capability, bool enabled, int &cached);

    QOpenGLExtraFunctions *m_gl;
    int m_blend = -1;
    int m_depthTest = -1;
    int m_cull = -1;
    int m_stencilTest = -1;
    int m_polygonOffsetFill = -1;
    int m_scissorTest = -1;
    int m_depthMask = -1;
    int m_colorMask = -1;
    std::int64_t m_stencilMask = -1;
    int m_depthFunc = -1;
    int m_cullFace = -1;
    std::array<int, 6> m_blendState{-1, -1, -1, -1, -1, -1};
    std::array<std::int64_t, 6> m_stencilState{-1, -1, -1, -1, -1, -1};
    std::array<float, 2> m_polygonOffset{-1e30f, -1e30f};
    std::array<int, 4> m_scissor{-1, -1, -1, -1};
    std::array<int, 4> m_viewport{-1, -1, -1, -1};
    unsigned m_program = ~0u;
    unsigned m_framebuffer = ~0u;
};

} // namespace scene
