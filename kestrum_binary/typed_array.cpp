#include "kestrum_binary/typed_array.h"

#include <sys/mman.h>

#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>

namespace kestrum::binary {

namespace {

// Arrays from this size on are mapped directly and asked to use huge pages: a fresh 60 MB
// point array then costs a few dozen page faults instead of fifteen thousand.
constexpr std::size_t kMappedFrom = 4u << 20;

std::byte *allocateZeroed(std::size_t bytes)
{
    if (bytes >= kMappedFrom) {
        void *mapped =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            return nullptr;
        madvise(mapped, bytes, MADV_HUGEPAGE);
        return static_cast<std::byte *>(mapped);
    }
    return static_cast<std::byte *>(std::calloc(bytes, 1));
}

void freeZeroed(std::byte *data, std::size_t bytes)
{
    if (!data)
        return;
    if (bytes >= kMappedFrom)
        munmap(data, bytes);
    else
        std::free(data);
}

} // namespace

TypedArray::TypedArray(KestrumBinaryType type, qint64 length) : m_type(type)
{
    const qint64 size = elementSize(type);
    if (length < 0 || length > std::numeric_limits<qint64>::max() / size)
        throw std::length_error("Typed array length out of range");
    if (length == 0)
        return;
    m_data = allocateZeroed(static_cast<std::size_t>(length * size));
    if (!m_data)
        throw std::bad_alloc();
    m_length = length;
}

TypedArray::~TypedArray()
{
    freeZeroed(m_data, static_cast<std::size_t>(byteLength()));
}

void TypedArray::release()
{
    freeZeroed(m_data, static_cast<std::size_t>(byteLength()));
    m_data = nullptr;
    m_length = 0;
}

} // namespace kestrum::binary
