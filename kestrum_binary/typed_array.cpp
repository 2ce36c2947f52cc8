#include "kestrum_binary/typed_array.h"

#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>

namespace kestrum::binary {

TypedArray::TypedArray(KestrumBinaryType type, qint64 length) : m_type(type)
{
    const qint64 size = elementSize(type);
    if (length < 0 || length > std::numeric_limits<qint64>::max() / size)
        throw std::length_error("Typed array length out of range");
    if (length == 0)
        return;
    // calloc hands out zero pages lazily for large arrays, so a fresh array costs no memset.
    m_data = static_cast<std::byte *>(
        std::calloc(static_cast<std::size_t>(length), static_cast<std::size_t>(size)));
    if (!m_data)
        throw std::bad_alloc();
    m_length = length;
}

TypedArray::~TypedArray()
{
    std::free(m_data);
}

void TypedArray::release()
{
    std::free(m_data);
    m_data = nullptr;
    m_length = 0;
}

} // namespace kestrum::binary
