#pragma once

#include <QtGlobal>

namespace kestrum::binary {

// Bytes before the metadata: one version byte and the metadata length (32-bit little-endian).
inline constexpr qint64 kContainerHeaderSize = 5;

// Element type of a container's array. The type is not stored in the file: the reader's
// caller chooses it.
enum class KestrumBinaryType {
    float16LikeArray, // IEEE 754 half float kept as its 16-bit pattern
    float32Array,
    float64Array,
    int8Array,
    int16Array,
    int32Array,
    uint32Array,
    uint16Array,
    uint8Array,
};

[[nodiscard]] constexpr int elementSize(KestrumBinaryType type)
{
    switch (type) {
    case KestrumBinaryType::float16LikeArray:
    case KestrumBinaryType::int16Array:
    case KestrumBinaryType::uint16Array:
        return 2;
    case KestrumBinaryType::float32Array:
    case KestrumBinaryType::int32Array:
    case KestrumBinaryType::uint32Array:
        return 4;
    case KestrumBinaryType::float64Array:
        return 8;
    case KestrumBinaryType::int8Array:
    case KestrumBinaryType::uint8Array:
        return 1;
    }
    return 1;
}

} // namespace kestrum::binary
