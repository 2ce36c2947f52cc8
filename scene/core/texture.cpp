#include "scene/core/texture.h"

#include <QImage>

#include <cstring>

namespace scene {

int textureChannelCount(TextureFormat format)
{
    switch (format) {
    case TextureFormat::Red:
        return 1;
    case TextureFormat::RG:
        return 2;
    case TextureFormat::RGB:
        return 3;
    case TextureFormat::RGBA:
        return 4;
    }
    return 4;
}

std::size_t textureTypeSize(TextureDataType type)
{
    switch (type) {
    case TextureDataType::UnsignedByte:
        return 1;
    case TextureDataType::HalfFloat:
        return 2;
    case TextureDataType::Float:
        return 4;
    }
    return 1;
}

std::shared_ptr<Texture> Texture::fromData(std::vector<std::byte> data, int width, int height,
                                           TextureFormat format, TextureDataType type)
{
    auto texture = std::make_shared<Texture>();
    const std::size_t expected = static_cast<std::size_t>(std::max(width, 0)) *
                                 static_cast<std::size_t>(std::max(height, 0)) *
                                 textureChannelCount(format) * textureTypeSize(type);
    if (width <= 0 || height <= 0 || data.size() != expected)
        return nullptr;
    texture->m_width = width;
    texture->m_height = height;
    texture->m_format = format;
    texture->m_type = type;
    texture->m_data = std::move(data);
    if (type != TextureDataType::UnsignedByte) {
        // Linear filtering of float textures is optional on GLES; nearest always works.
        texture->minFilter = TextureFilter::Nearest;
        texture->magFilter = TextureFilter::Nearest;
    }
    return texture;
}

namespace {
template <typename T> std::vector<std::byte> copyBytes(std::span<const T> values)
{
    std::vector<std::byte> bytes(values.size_bytes());
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}
} // namespace

std::shared_ptr<Texture> Texture::fromFloats(std::span<const float> texels, int width, int height,
                                             TextureFormat format)
{
    return fromData(copyBytes(texels), width, height, format, TextureDataType::Float);
}

std::shared_ptr<Texture> Texture::fromHalfFloats(std::span<const std::uint16_t> texels, int width,
                                                 int height, TextureFormat format)
{
    return fromData(copyBytes(texels), width, height, format, TextureDataType::HalfFloat);
}

std::shared_ptr<Texture> Texture::fromBytes(std::span<const std::uint8_t> texels, int width,
                                            int height, TextureFormat format)
{
    return fromData(copyBytes(texels), width, height, format, TextureDataType::UnsignedByte);
}

std::shared_ptr<Texture> Texture::fromImage(const QImage &image)
{
    if (image.isNull())
        return nullptr;
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888).mirrored(false, true);
    const std::size_t rowBytes = static_cast<std::size_t>(rgba.width()) * 4;
    std::vector<std::byte> data(rowBytes * static_cast<std::size_t>(rgba.height()));
    for (int row = 0; row < rgba.height(); ++row)
        std::memcpy(data.data() + row * rowBytes, rgba.constScanLine(row), rowBytes);
    return fromData(std::move(data), rgba.width(), rgba.height(), TextureFormat::RGBA,
                    TextureDataType::UnsignedByte);
}

std::shared_ptr<Texture> Texture::fromCompressed(std::vector<CompressedMipLevel> levels,
                                                 std::uint32_t compressedFormat)
{
    if (levels.empty() || levels.front().width <= 0 || levels.front().height <= 0)
        return nullptr;
    auto texture = std::make_shared<Texture>();
    texture->m_width = levels.front().width;
    texture->m_height = levels.front().height;
    texture->m_levels = std::move(levels);
    texture->m_compressedFormat = compressedFormat;
    texture->minFilter =
        texture->m_levels.size() > 1 ? TextureFilter::LinearMipmapLinear : TextureFilter::Linear;
    return texture;
}

} // namespace scene
