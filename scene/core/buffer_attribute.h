#pragma once

#include "scene/core/gpu_resource.h"
#include "scene/math/scene_math.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace scene {

enum class AttributeType : std::uint8_t {
    Float32,
    HalfFloat,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32
};

[[nodiscard]] std::size_t attributeTypeSize(AttributeType type);

// A typed array of count items of itemSize components, uploaded as one GL buffer. Changing
// the contents requires markChanged(), which raises the version; a renderer uploads an
// attribute again only when its version differs from the one it uploaded, with one
// glBufferSubData when the size is unchanged.
class BufferAttribute final : public GpuResource
{
public:
    BufferAttribute(AttributeType type, int itemSize, std::size_t count, bool normalized = false);
    // A copy owns a copy of owned bytes and shares wrapped ones.
    BufferAttribute(const BufferAttribute &other);
    BufferAttribute &operator=(const BufferAttribute &other);

    [[nodiscard]] static std::shared_ptr<BufferAttribute> fromFloats(std::span<const float> values,
                                                                     int itemSize);
    // Half-float codes as produced by floatToHalf.
    [[nodiscard]] static std::shared_ptr<BufferAttribute>
    fromHalfFloats(std::span<const std::uint16_t> codes, int itemSize);
    [[nodiscard]] static std::shared_ptr<BufferAttribute>
    fromBytes(std::span<const std::uint8_t> values, int itemSize, bool normalized);
    // Over memory that the owner keeps alive and that is neither copied nor resized here: the
    // attribute and the owner's other users see the same bytes, and an edit through either needs
    // markChanged() before the renderer sees it. The count is the bytes' length over one item.
    [[nodiscard]] static std::shared_ptr<BufferAttribute> wrap(AttributeType type, int itemSize,
                                                               std::shared_ptr<void> owner,
                                                               std::span<std::byte> bytes,
                                                               bool normalized = false);
    // An index buffer: 16-bit when every index fits, else 32-bit.
    [[nodiscard]] static std::shared_ptr<BufferAttribute>
    makeIndex(std::span<const std::uint32_t> indices);

    [[nodiscard]] AttributeType type() const { return m_type; }
    [[nodiscard]] int itemSize() const { return m_itemSize; }
    [[nodiscard]] std::size_t count() const { return m_count; }
    [[nodiscard]] bool normalized() const { return m_normalized; }
    [[nodiscard]] std::size_t byteSize() const { return m_bytes.size(); }

    // Integer attributes reach the shader as ints (ivec/uvec), not converted to floats.
    [[nodiscard]] bool integer() const { return m_integer; }
    void setInteger(bool integer) { m_integer = integer; }
    // 0: one item per vertex; 1: one item per instance.
    [[nodiscard]] int divisor() const { return m_divisor; }
    void setDivisor(int divisor) { m_divisor = divisor; }
    // Hint that the contents change often (streamed each frame).
    [[nodiscard]] bool dynamic() const { return m_dynamic; }
    void setDynamic(bool dynamic) { m_dynamic = dynamic; }

    [[nodiscard]] std::span<std::byte> bytes() { return {m_data, m_size}; }
    [[nodiscard]] std::span<const std::byte> bytes() const { return {m_data, m_size}; }
    template <typename T> [[nodiscard]] std::span<T> values()
    {
        return {reinterpret_cast<T *>(m_data), m_size / sizeof(T)};
    }
    template <typename T> [[nodiscard]] std::span<const T> values() const
    {
        return {reinterpret_cast<const T *>(m_data), m_size / sizeof(T)};
    }
    // Whether the bytes belong to an outside owner (see wrap).
    [[nodiscard]] bool wrapsOutsideMemory() const { return m_owner != nullptr; }
    // Swaps in other outside memory of the same type and item size; raises the version.
    void rewrap(std::shared_ptr<void> owner, std::span<std::byte> bytes);

    // Component c of item i as a float (half floats decoded, normalized types scaled).
    [[nodiscard]] float component(std::size_t item, int c) const;
    void setComponent(std::size_t item, int c, float value);
    [[nodiscard]] Vec3 vec3(std::size_t item) const;
    void setVec3(std::size_t item, const Vec3 &value);
    // Index value i of an index attribute.
    [[nodiscard]] std::uint32_t indexAt(std::size_t i) const;

    // Changes the item count, keeping the leading items; raises the version. Wrapped memory
    // is copied into the attribute's own first.
    void resize(std::size_t count);

    [[nodiscard]] std::uint32_t version() const { return m_version; }
    void markChanged() { ++m_version; }

private:
    AttributeType m_type;
    int m_itemSize;
    std::size_t m_count;
    bool m_normalized;
    bool m_integer = false;
    bool m_dynamic = false;
    int m_divisor = 0;
    std::uint32_t m_version = 0;
    std::vector<std::byte> m_bytes;
    std::shared_ptr<void> m_owner;
    std::byte *m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace scene
