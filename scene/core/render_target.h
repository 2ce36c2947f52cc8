#pragma once

#include "scene/core/texture.h"

namespace scene {

// An offscreen framebuffer: one colour texture (8-bit, half-float or 32-bit float RGBA) with
// optional depth and stencil buffers. Its texture() can be sampled by materials once drawn.
class RenderTarget final : public GpuResource
{
public:
    RenderTarget(int width, int height, TextureDataType type = TextureDataType::UnsignedByte,
                 bool depthBuffer = true, bool stencilBuffer = false);

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    // Changes the size; the GL objects are made again on next use and the contents are lost.
    void setSize(int width, int height);
    [[nodiscard]] TextureDataType type() const { return m_texture->type(); }
    [[nodiscard]] bool depthBuffer() const { return m_depthBuffer; }
    [[nodiscard]] bool stencilBuffer() const { return m_stencilBuffer; }
    [[nodiscard]] const std::shared_ptr<Texture> &texture() const { return m_texture; }
    [[nodiscard]] std::uint32_t version() const { return m_version; }

private:
    int m_width;
    int m_height;
    bool m_depthBuffer;
    bool m_stencilBuffer;
    std::shared_ptr<Texture> m_texture;
    std::uint32_t m_version = 1;
};

} // namespace scene
