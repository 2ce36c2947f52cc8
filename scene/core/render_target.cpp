#include "scene/core/render_target.h"

#include <algorithm>

namespace scene {

RenderTarget::RenderTarget(int width, int height, TextureDataType type, bool depthBuffer,
                           bool stencilBuffer)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)),
      m_depthBuffer(depthBuffer || stencilBuffer), m_stencilBuffer(stencilBuffer),
      m_texture(std::make_shared<Texture>())
{
    m_texture->m_width = m_width;
    m_texture->m_height = m_height;
    m_texture->m_format = TextureFormat::RGBA;
    m_texture->m_type = type;
    m_texture->m_renderTargetId = id();
    if (type != TextureDataType::UnsignedByte) {
        m_texture->minFilter = TextureFilter::Nearest;
        m_texture->magFilter = TextureFilter::Nearest;
    }
}

void RenderTarget::setSize(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    m_texture->m_width = width;
    m_texture->m_height = height;
    ++m_version;
}

} // namespace scene
