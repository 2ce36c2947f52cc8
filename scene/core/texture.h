#pragma once

#include "scene/core/gpu_resource.h"

#include <QVariantMap>

class QImage;

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace scene {

enum class TextureFormat : std::uint8_t { Red, RG, RGB, RGBA };
enum class TextureDataType : std::uint8_t { UnsignedByte, HalfFloat, Float };
enum class TextureFilter : std::uint8_t { Nearest, Linear, LinearMipmapLinear };
enum class TextureWrap : std::uint8_t { ClampToEdge, Repeat, MirroredRepeat };

[[nodiscard]] int textureChannelCount(TextureFormat format);
[[nodiscard]] std::size_t textureTypeSize(TextureDataType type);

// One level of a block-compressed texture.
struct CompressedMipLevel
{
    int width = 0;
    int height = 0;
    std::vector<std::byte> data;
};

// Texel data for the GPU: raw rows bottom-up as GL reads them (flipY turns top-down rows over
// at upload), or block-compressed levels with their GL internal format. Changing data or
// parameters requires markChanged(). Textures of render targets carry no data.
class Texture final : public GpuResource
{
public:
    Texture() = default;
    // A data texture of width x height texels; data must hold exactly that many texels.
    static std::shared_ptr<Texture> fromData(std::vector<std::byte> data, int width, int height,
                                             TextureFormat format, TextureDataType type);
    static std::shared_ptr<Texture> fromFloats(std::span<const float> texels, int width, int height,
                                               TextureFormat format);
    static std::shared_ptr<Texture> fromHalfFloats(std::span<const std::uint16_t> texels, int width,
                                                   int height, TextureFormat format);
    static std::shared_ptr<Texture> fromBytes(std::span<const std::uint8_t> texels, int width,
                                              int height, TextureFormat format);
    // RGBA8 texels of a decoded image (rows turned bottom-up); null for a null image.
    static std::shared_ptr<Texture> fromImage(const QImage &image);
    // compressedFormat is the GL internal format enum (for example an ETC2 or S3TC format).
    static std::shared_ptr<Texture> fromCompressed(std::vector<CompressedMipLevel> levels,
                                                   std::uint32_t compressedFormat);

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] TextureFormat format() const { return m_format; }
    [[nodiscard]] TextureDataType type() const { return m_type; }
    [[nodiscard]] std::span<const std::byte> data() const { return m_data; }
    [[nodiscard]] std::span<std::byte> data() { return m_data; }
    [[nodiscard]] const std::vector<CompressedMipLevel> &compressedLevels() const
    {
        return m_levels;
    }
    [[nodiscard]] std::uint32_t compressedFormat() const { return m_compressedFormat; }
    [[nodiscard]] bool isCompressed() const { return !m_levels.empty(); }
    // Set for the colour texture of a render target: its texels live only on the GPU.
    [[nodiscard]] std::uint64_t renderTargetId() const { return m_renderTargetId; }

    TextureFilter minFilter = TextureFilter::Linear;
    TextureFilter magFilter = TextureFilter::Linear;
    TextureWrap wrapS = TextureWrap::ClampToEdge;
    TextureWrap wrapT = TextureWrap::ClampToEdge;
    bool flipY = false;
    QVariantMap userData;

    [[nodiscard]] std::uint32_t version() const { return m_version; }
    void markChanged() { ++m_version; }

private:
    friend class RenderTarget;
    int m_width = 0;
    int m_height = 0;
    TextureFormat m_format = TextureFormat::RGBA;
    TextureDataType m_type = TextureDataType::UnsignedByte;
    std::vector<std::byte> m_data;
    std::vector<CompressedMipLevel> m_levels;
    std::uint32_t m_compressedFormat = 0;
    std::uint64_t m_renderTargetId = 0;
    std::uint32_t m_version = 1;
};

} // namespace scene
