#include "scene/core/buffer_attribute.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace scene {

namespace {

template <typename T> float readNormalized(const std::byte *p, bool normalized)
{
    T value;
    std::memcpy(&value, p, sizeof(T));
    if (!normalized)
        return static_cast<float>(value);
    if constexpr (std::numeric_limits<T>::is_signed)
        return std::max(static_cast<float>(value) / std::numeric_limits<T>::max(), -1.0f);
    else
        return static_cast<float>(value) / std::numeric_limits<T>::max();
}

template <typename T> void writeNormalized(std::byte *p, float value, bool normalized)
{
    const float scaled = normalized ? value * std::numeric_limits<T>::max() : value;
    const float clamped = std::clamp(scaled, static_cast<float>(std::numeric_limits<T>::lowest()),
                                     static_cast<float>(std::numeric_limits<T>::max()));
    const T stored = static_cast<T>(normalized ? std::lround(clamped) : clamped);
    std::memcpy(p, &stored, sizeof(T));
}

} // namespace

std::size_t attributeTypeSize(AttributeType type)
{
    switch (type) {
    case AttributeType::Int8:
    case AttributeType::UInt8:
        return 1;
    case AttributeType::HalfFloat:
    case AttributeType::Int16:
    case AttributeType::UInt16:
        return 2;
    case AttributeType::Float32:
    case AttributeType::Int32:
    case AttributeType::UInt32:
        return 4;
    }
    return 4;
}

BufferAttribute::BufferAttribute(AttributeType type, int itemSize, std::size_t count,
                                 bool normalized)
    : m_type(type), m_itemSize(std::clamp(itemSize, 1, 16)), m_count(count),
      m_normalized(normalized),
      m_bytes(count * static_cast<std::size_t>(m_itemSize) * attributeTypeSize(type)),
      m_data(m_bytes.data()), m_size(m_bytes.size())
{}

BufferAttribute::BufferAttribute(const BufferAttribute &other)
    : GpuResource(other), m_type(other.m_type), m_itemSize(other.m_itemSize),
      m_count(other.m_count), m_normalized(other.m_normalized), m_integer(other.m_integer),
      m_dynamic(other.m_dynamic), m_divisor(other.m_divisor), m_version(other.m_version),
      m_bytes(other.m_bytes), m_owner(other.m_owner),
      m_data(other.m_owner ? other.m_data : m_bytes.data()), m_size(other.m_size)
{}

BufferAttribute &BufferAttribute::operator=(const BufferAttribute &other)
{
    if (this == &other)
        return *this;
    GpuResource::operator=(other);
    m_type = other.m_type;
    m_itemSize = other.m_itemSize;
    m_count = other.m_count;
    m_normalized = other.m_normalized;
    m_integer = other.m_integer;
    m_dynamic = other.m_dynamic;
    m_divisor = other.m_divisor;
    m_version = other.m_version;
    m_bytes = other.m_bytes;
    m_owner = other.m_owner;
    m_data = m_owner ? other.m_data : m_bytes.data();
    m_size = other.m_size;
    return *this;
}

std::shared_ptr<BufferAttribute> BufferAttribute::wrap(AttributeType type, int itemSize,
                                                       std::shared_ptr<void> owner,
                                                       std::span<std::byte> bytes, bool normalized)
{
    auto attribute = std::make_shared<BufferAttribute>(type, itemSize, 0, normalized);
    attribute->rewrap(std::move(owner), bytes);
    attribute->m_version = 0;
    return attribute;
}

void BufferAttribute::rewrap(std::shared_ptr<void> owner, std::span<std::byte> bytes)
{
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_owner = std::move(owner);
    m_data = bytes.data();
    m_size = bytes.size();
    m_count = m_size / (static_cast<std::size_t>(m_itemSize) * attributeTypeSize(m_type));
    markChanged();
}

std::shared_ptr<BufferAttribute> BufferAttribute::fromFloats(std::span<const float> values,
                                                             int itemSize)
{
    auto attribute = std::make_shared<BufferAttribute>(AttributeType::Float32, itemSize,
                                                       values.size() / std::max(itemSize, 1));
    if (attribute->m_size > 0) // an empty attribute has no storage
        std::memcpy(attribute->m_data, values.data(), attribute->m_size);
    return attribute;
}

std::shared_ptr<BufferAttribute>
BufferAttribute::fromHalfFloats(std::span<const std::uint16_t> codes, int itemSize)
{
    auto attribute = std::make_shared<BufferAttribute>(AttributeType::HalfFloat, itemSize,
                                                       codes.size() / std::max(itemSize, 1));
    if (attribute->m_size > 0) // an empty attribute has no storage
        std::memcpy(attribute->m_data, codes.data(), attribute->m_size);
    return attribute;
}

std::shared_ptr<BufferAttribute> BufferAttribute::fromBytes(std::span<const std::uint8_t> values,
                                                            int itemSize, bool normalized)
{
    auto attribute = std::make_shared<BufferAttribute>(
        AttributeType::UInt8, itemSize, values.size() / std::max(itemSize, 1), normalized);
    if (attribute->m_size > 0) // an empty attribute has no storage
        std::memcpy(attribute->m_data, values.data(), attribute->m_size);
    return attribute;
}

std::shared_ptr<BufferAttribute> BufferAttribute::makeIndex(std::span<const std::uint32_t> indices)
{
    const std::uint32_t largest =
        indices.empty() ? 0u : *std::max_element(indices.begin(), indices.end());
    if (largest < 0xffffu) {
        auto attribute =
            std::make_shared<BufferAttribute>(AttributeType::UInt16, 1, indices.size());
        auto out = attribute->values<std::uint16_t>();
        std::transform(indices.begin(), indices.end(), out.begin(),
                       [](std::uint32_t i) { return static_cast<std::uint16_t>(i); });
        return attribute;
    }
    auto attribute = std::make_shared<BufferAttribute>(AttributeType::UInt32, 1, indices.size());
    if (attribute->m_size > 0) // an empty attribute has no storage
        std::memcpy(attribute->m_data, indices.data(), attribute->m_size);
    return attribute;
}

float BufferAttribute::component(std::size_t item, int c) const
{
    const std::size_t size = attributeTypeSize(m_type);
    const std::byte *p = m_data + (item * m_itemSize + c) * size;
    switch (m_type) {
    case AttributeType::Float32: {
        float value;
        std::memcpy(&value, p, sizeof(float));
        return value;
    }
    case AttributeType::HalfFloat: {
        std::uint16_t code;
        std::memcpy(&code, p, sizeof(code));
        return halfToFloat(code);
    }
    case AttributeType::Int8:
        return readNormalized<std::int8_t>(p, m_normalized);
    case AttributeType::UInt8:
        return readNormalized<std::uint8_t>(p, m_normalized);
    case AttributeType::Int16:
        return readNormalized<std::int16_t>(p, m_normalized);
    case AttributeType::UInt16:
        return readNormalized<std::uint16_t>(p, m_normalized);
    case AttributeType::Int32:
        return readNormalized<std::int32_t>(p, m_normalized);
    case AttributeType::UInt32:
        return readNormalized<std::uint32_t>(p, m_normalized);
    }
    return 0.0f;
}

void BufferAttribute::setComponent(std::size_t item, int c, float value)
{
    const std::size_t size = attributeTypeSize(m_type);
    std::byte *p = m_data + (item * m_itemSize + c) * size;
    switch (m_type) {
    case AttributeType::Float32:
        std::memcpy(p, &value, sizeof(float));
        break;
    case AttributeType::HalfFloat: {
        const std::uint16_t code = floatToHalf(value);
        std::memcpy(p, &code, sizeof(code));
        break;
    }
    case AttributeType::Int8:
        writeNormalized<std::int8_t>(p, value, m_normalized);
        break;
    case AttributeType::UInt8:
        writeNormalized<std::uint8_t>(p, value, m_normalized);
        break;
    case AttributeType::Int16:
        writeNormalized<std::int16_t>(p, value, m_normalized);
        break;
    case AttributeType::UInt16:
        writeNormalized<std::uint16_t>(p, value, m_normalized);
        break;
    case AttributeType::Int32:
        writeNormalized<std::int32_t>(p, value, m_normalized);
        break;
    case AttributeType::UInt32:
        writeNormalized<std::uint32_t>(p, value, m_normalized);
        break;
    }
}

Vec3 BufferAttribute::vec3(std::size_t item) const
{
    if (m_type == AttributeType::Float32 && m_itemSize >= 3) {
        const float *p = reinterpret_cast<const float *>(m_data) + item * m_itemSize;
        return {p[0], p[1], p[2]};
    }
    return {component(item, 0), m_itemSize > 1 ? component(item, 1) : 0.0f,
            m_itemSize > 2 ? component(item, 2) : 0.0f};
}

void BufferAttribute::setVec3(std::size_t item, const Vec3 &value)
{
    for (int c = 0; c < std::min(m_itemSize, 3); ++c)
        setComponent(item, c, value[c]);
}

std::uint32_t BufferAttribute::indexAt(std::size_t i) const
{
    switch (m_type) {
    case AttributeType::UInt8:
        return static_cast<std::uint8_t>(m_data[i]);
    case AttributeType::UInt16:
        return values<std::uint16_t>()[i];
    case AttributeType::UInt32:
        return values<std::uint32_t>()[i];
    default:
        return static_cast<std::uint32_t>(component(i, 0));
    }
}

void BufferAttribute::resize(std::size_t count)
{
    if (m_owner) {
        m_bytes.assign(m_data, m_data + m_size);
        m_owner.reset();
    }
    m_count = count;
    m_bytes.resize(count * static_cast<std::size_t>(m_itemSize) * attributeTypeSize(m_type));
    m_data = m_bytes.data();
    m_size = m_bytes.size();
    markChanged();
}

} // namespace scene
