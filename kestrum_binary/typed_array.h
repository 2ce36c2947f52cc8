#pragma once

#include "kestrum_binary/kestrum_binary_type.h"

#include <QtGlobal>

#include <cstddef>
#include <memory>
#include <span>

namespace kestrum::binary {

// A zero-filled, contiguous array of elements of one KestrumBinaryType, little-endian in
// memory. Its owner may release the memory early with release(); the array is then empty.
class TypedArray final
{
public:
    // Throws std::bad_alloc when the memory cannot be had, std::length_error for a negative
    // or overflowing length.
    TypedArray(KestrumBinaryType type, qint64 length);
    ~TypedArray();
    TypedArray(const TypedArray &) = delete;
    TypedArray &operator=(const TypedArray &) = delete;

    static std::shared_ptr<TypedArray> create(KestrumBinaryType type, qint64 length)
    {
        return std::make_shared<TypedArray>(type, length);
    }

    [[nodiscard]] KestrumBinaryType type() const { return m_type; }
    [[nodiscard]] qint64 length() const { return m_length; }
    [[nodiscard]] qint64 byteLength() const { return m_length * elementSize(m_type); }
    [[nodiscard]] std::byte *data() { return m_data; }
    [[nodiscard]] const std::byte *data() const { return m_data; }
    [[nodiscard]] std::span<const std::byte> bytes() const
    {
        return {m_data, static_cast<std::size_t>(byteLength())};
    }

    // The elements seen as T; T must have the element size of the array's type.
    template <typename T> [[nodiscard]] std::span<T> as()
    {
        Q_ASSERT(sizeof(T) == static_cast<std::size_t>(elementSize(m_type)));
        return {reinterpret_cast<T *>(m_data), static_cast<std::size_t>(m_length)};
    }
    template <typename T> [[nodiscard]] std::span<const T> as() const
    {
        Q_ASSERT(sizeof(T) == static_cast<std::size_t>(elementSize(m_type)));
        return {reinterpret_cast<const T *>(m_data), static_cast<std::size_t>(m_length)};
    }

    void release();

private:
    KestrumBinaryType m_type;
    qint64 m_length = 0;
    std::byte *m_data = nullptr;
};

} // namespace kestrum::binary
