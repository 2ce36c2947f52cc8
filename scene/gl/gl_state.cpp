#include "scene/gl/gl_state.h"

#include <QOpenGLExtraFunctions>

namespace scene {

namespace {

GLenum blendFactor(BlendFactor factor)
{
    switch (factor) {
    case BlendFactor::Zero:
        return GL_ZERO;
    case BlendFactor::One:
        return GL_ONE;
    case BlendFactor::SrcColor:
        return GL_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor:
        return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha:
        return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstColor:
        return GL_DST_COLOR;
    case BlendFactor::OneMinusDstColor:
        return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::DstAlpha:
        return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    }
    return GL_ONE;
}

GLenum blendEquation(BlendEquation equation)
{
    switch (equation) {
    case BlendEquation::Add:
        return GL_FUNC_ADD;
    case BlendEquation::Subtract:
        return GL_FUNC_SUBTRACT;
    case BlendEquation::ReverseSubtract:
        return GL_FUNC_REVERSE_SUBTRACT;
    case BlendEquation::Min:
        return GL_MIN;
    case BlendEquation::Max:
        return GL_MAX;
    }
    return GL_FUNC_ADD;
}

GLenum compareFunction(CompareFunction function)
{
    switch (function) {
    case CompareFunction::Never:
        return GL_NEVER;
    case CompareFunction::Less:
        return GL_LESS;
    case CompareFunction::Equal:
        return GL_EQUAL;
    case CompareFunction::LessEqual:
        return GL_LEQUAL;
    case CompareFunction::Greater:
        return GL_GREATER;
    case CompareFunction::NotEqual:
        return GL_NOTEQUAL;
    case CompareFunction::GreaterEqual:
        return GL_GEQUAL;
    case CompareFunction::Always:
        return GL_ALWAYS;
    }
    return GL_ALWAYS;
}

GLenum stencilOperation(StencilOperation operation)
{
    switch (operation) {
    case StencilOperation::Keep:
        return GL_KEEP;
    case StencilOperation::Zero:
        return GL_ZERO;
    case StencilOperation::Replace:
        return GL_REPLACE;
    case StencilOperation::Increment:
        return GL_INCR;
    case StencilOperation::IncrementWrap:
        return GL_INCR_WRAP;
    case StencilOperation::Decrement:
        return GL_DECR;
    case StencilOperation::DecrementWrap:
        return GL_DECR_WRAP;
    case StencilOperation::Invert:
        return GL_INVERT;
    }
    return GL_KEEP;
}

} // namespace

GlState::GlState(QOpenGLExtraFunctions &gl) : m_gl(&gl) {}

void GlState::reset()
{
    *this = GlState(*m_gl);
}

std::optional<bool> GlState::cachedCapability(unsigned capability) const
{
    int cached = -1;
    switch (capability) {
    case GL_BLEND:
        cached = m_blend;
        break;
    case GL_DEPTH_TEST:
        cached = m_depthTest;
        break;
    case GL_CULL_FACE:
        cached = m_cull;
        break;
    case GL_STENCIL_TEST:
        cached = m_stencilTest;
        break;
    case GL_POLYGON_OFFSET_FILL:
        cached = m_polygonOffsetFill;
        break;
    case GL_SCISSOR_TEST:
        cached = m_scissorTest;
        break;
    default:
        break;
    }
    if (cached < 0)
        return std::nullopt;
    return cached == 1;
}

void GlState::setEnabled(unsigned capability, bool enabled, int &cached)
{
    if (cached == static_cast<int>(enabled))
        return;
    cached = enabled;
    if (enabled)
        m_gl->glEnable(capability);
    else
        m_gl->glDisable(capability);
}

void GlState::applyMaterial(const Material &m)
{
    // Normal blending of an opaque material is no blending at all.
    const bool blend =
        m.blending != Blending::None && !(m.blending == Blending::Normal && !m.transparent);
    setEnabled(GL_BLEND, blend, m_blend);
    if (blend) {
        std::array<int, 6> wanted{};
        switch (m.blending) {
        case Blending::Normal:
            wanted = {GL_FUNC_ADD, GL_FUNC_ADD,           GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                      GL_ONE,      GL_ONE_MINUS_SRC_ALPHA};
            break;
        case Blending::Additive:
            wanted = {GL_FUNC_ADD, GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE};
            break;
        case Blending::Custom:
            wanted = {static_cast<int>(blendEquation(m.blendEquation)),
                      static_cast<int>(blendEquation(m.blendEquationAlpha)),
                      static_cast<int>(blendFactor(m.blendSrc)),
                      static_cast<int>(blendFactor(m.blendDst)),
                      static_cast<int>(blendFactor(m.blendSrcAlpha)),
                      static_cast<int>(blendFactor(m.blendDstAlpha))};
            break;
        case Blending::None:
            break;
        }
        if (wanted != m_blendState) {
            m_blendState = wanted;
            m_gl->glBlendEquationSeparate(wanted[0], wanted[1]);
            m_gl->glBlendFuncSeparate(wanted[2], wanted[3], wanted[4], wanted[5]);
        }
    }

    setEnabled(GL_DEPTH_TEST, m.depthTest, m_depthTest);
    setDepthMask(m.depthWrite);
    const int depthFunc = static_cast<int>(compareFunction(m.depthFunc));
    if (depthFunc != m_depthFunc) {
        m_depthFunc = depthFunc;
        m_gl->glDepthFunc(depthFunc);
    }
    setColorMask(m.colorWrite);

    setEnabled(GL_CULL_FACE, m.side != Side::Double, m_cull);
    if (m.side != Side::Double) {
        const int face = m.side == Side::Front ? GL_BACK : GL_FRONT;
        if (face != m_cullFace) {
            m_cullFace = face;
            m_gl->glCullFace(face);
        }
    }

    setEnabled(GL_STENCIL_TEST, m.stencilWrite, m_stencilTest);
    if (m.stencilWrite) {
        setStencilMask(m.stencilWriteMask);
        const std::array<std::int64_t, 6> wanted{compareFunction(m.stencilFunc),
                                                 m.stencilRef,
                                                 m.stencilFuncMask,
                                                 stencilOperation(m.stencilFail),
                                                 stencilOperation(m.stencilZFail),
                                                 stencilOperation(m.stencilZPass)};
        if (wanted != m_stencilState) {
            m_stencilState = wanted;
            m_gl->glStencilFunc(static_cast<GLenum>(wanted[0]), static_cast<GLint>(wanted[1]),
                                static_cast<GLuint>(wanted[2]));
            m_gl->glStencilOp(static_cast<GLenum>(wanted[3]), static_cast<GLenum>(wanted[4]),
                              static_cast<GLenum>(wanted[5]));
        }
    }

    setEnabled(GL_POLYGON_OFFSET_FILL, m.polygonOffset, m_polygonOffsetFill);
    if (m.polygonOffset) {
        const std::array<float, 2> wanted{m.polygonOffsetFactor, m.polygonOffsetUnits};
        if (wanted != m_polygonOffset) {
            m_polygonOffset = wanted;
            m_gl->glPolygonOffset(wanted[0], wanted[1]);
        }
    }
}

void GlState::setDepthMask(bool write)
{
    if (m_depthMask == static_cast<int>(write))
        return;
    m_depthMask = write;
    m_gl->glDepthMask(write ? GL_TRUE : GL_FALSE);
}

void GlState::setColorMask(bool write)
{
    if (m_colorMask == static_cast<int>(write))
        return;
    m_colorMask = write;
    const GLboolean value = write ? GL_TRUE : GL_FALSE;
    m_gl->glColorMask(value, value, value, value);
}

void GlState::setStencilMask(std::uint32_t mask)
{
    if (m_stencilMask == static_cast<std::int64_t>(mask))
        return;
    m_stencilMask = mask;
    m_gl->glStencilMask(mask);
}

void GlState::setScissorTest(bool enabled)
{
    setEnabled(GL_SCISSOR_TEST, enabled, m_scissorTest);
}

void GlState::setScissor(const std::array<int, 4> &rect)
{
    if (rect == m_scissor)
        return;
    m_scissor = rect;
    m_gl->glScissor(rect[0], rect[1], rect[2], rect[3]);
}

void GlState::setViewport(const std::array<int, 4> &rect)
{
    if (rect == m_viewport)
        return;
    m_viewport = rect;
    m_gl->glViewport(rect[0], rect[1], rect[2], rect[3]);
}

void GlState::useProgram(unsigned program)
{
    if (program == m_program)
        return;
    m_program = program;
    m_gl->glUseProgram(program);
}

void GlState::bindFramebuffer(unsigned framebuffer)
{
    if (framebuffer == m_framebuffer)
        return;
    m_framebuffer = framebuffer;
    m_gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

} // namespace scene
