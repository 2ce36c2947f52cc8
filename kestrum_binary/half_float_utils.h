#pragma once

#include <cstdint>
#include <optional>

namespace kestrum::binary {

// IEEE 754 half-float conversion by table lookup (tables built once, on first use).
class HalfFloatUtils final
{
public:
    // A 16-bit pattern to a double; nothing for infinities and NaN.
    [[nodiscard]] static std::optional<double> fromHalfFloat(std::uint16_t bits);
    // A double to a 16-bit pattern: clamped to +-65504 (NaN gives 0x7BFF), mantissa
    // truncated. Prints "toHalfFloat(): Value out of range." for magnitudes above 65504.
    [[nodiscard]] static std::uint16_t toHalfFloat(double value);

    // The same conversions for whole arrays, without the out-of-range message; NaN and
    // infinities decode as they are. Decoding reads a table of all 65,536 patterns; both are
    // safe to call from several threads at once.
    static void fromHalfFloats(const std::uint16_t *bits, float *out, std::size_t count);
    static void toHalfFloats(const float *values, std::uint16_t *out, std::size_t count);
};

} // namespace kestrum::binary
