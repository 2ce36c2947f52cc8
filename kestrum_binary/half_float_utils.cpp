#include "kestrum_binary/half_float_utils.h"

#include "platform/console/console_print.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>

namespace kestrum::binary {

namespace {

constexpr double kMaxHalf = 65504.0;

struct HalfFloatTables
{
    std::array<std::uint32_t, 64> exponent{};
    std::array<std::uint16_t, 64> offset{};
    std::array<std::uint32_t, 2048> mantissa{};
    std::array<std::uint16_t, 512> base{};
    std::array<std::uint8_t, 512> shift{};

    HalfFloatTables()
    {
        for (std::uint32_t i = 1; i < 31; ++i)
            exponent[i] = i << 23;
        exponent[31] = 0x47800000u;
        exponent[32] = 0x80000000u;
        for (std::uint32_t i = 33; i < 63; ++i)
            exponent[i] = 0x80000000u + ((i - 32) << 23);
        exponent[63] = 0xC7800000u;

        offset.fill(1024);
        offset[0] = 0;
        offset[32] = 0;

        for (std::uint32_t i = 1; i < 1024; ++i) {
            std::uint32_t m = i << 13;
            std::uint32_t e = 0;
            while ((m & 0x00800000u) == 0) {
                e -= 0x00800000u;
                m <<= 1;
            }
            m &= ~0x00800000u;
            e += 0x38800000u;
            mantissa[i] = m | e;
        }
        for (std::uint32_t i = 1024; i < 2048; ++i)
            mantissa[i] = 0x38000000u + ((i - 1024) << 13);

        for (int i = 0; i < 256; ++i) {
            const int e = i - 127;
            std::uint16_t b = 0;
            std::uint8_t s = 24;
            if (e < -27) {
                b = 0;
                s = 24;
            } else if (e < -14) {
                b = static_cast<std::uint16_t>(0x0400 >> (-e - 14));
                s = static_cast<std::uint8_t>(-e - 1);
            } else if (e <= 15) {
                b = static_cast<std::uint16_t>((e + 15) << 10);
                s = 13;
            } else if (e < 128) {
                b = 0x7C00;
                s = 24;
            } else {
                b = 0x7C00;
                s = 13;
            }
            base[i] = b;
            base[i + 256] = static_cast<std::uint16_t>(b | 0x8000);
            shift[i] = s;
            shift[i + 256] = s;
        }
    }
};

const HalfFloatTables &tables()
{
    static const HalfFloatTables instance;
    return instance;
}

inline std::uint32_t halfToFloatBits(const HalfFloatTables &t, std::uint16_t h)
{
    const std::uint32_t high = h >> 10;
    return t.mantissa[t.offset[high] + (h & 0x3FFu)] + t.exponent[high];
}

// Every 16-bit pattern's float: whole point arrays decode with one load per value.
struct HalfToFloatTable
{
    std::array<float, 65536> values{};

    HalfToFloatTable()
    {
        const HalfFloatTables &t = tables();
        for (std::uint32_t bits = 0; bits < values.size(); ++bits)
            values[bits] =
                std::bit_cast<float>(halfToFloatBits(t, static_cast<std::uint16_t>(bits)));
    }
};

const HalfToFloatTable &halfToFloatTable()
{
    // Built once; a function-local static starts safely when several threads ask first.
    static const HalfToFloatTable instance;
    return instance;
}

inline std::uint16_t floatBitsToHalf(const HalfFloatTables &t, std::uint32_t c)
{
    const std::uint32_t index = c >> 23;
    return static_cast<std::uint16_t>(t.base[index] + ((c & 0x007FFFFFu) >> t.shift[index]));
}

} // namespace

std::optional<double> HalfFloatUtils::fromHalfFloat(std::uint16_t bits)
{
    const float value = std::bit_cast<float>(halfToFloatBits(tables(), bits));
    if (!std::isfinite(value))
        return std::nullopt;
    return static_cast<double>(value);
}

std::uint16_t HalfFloatUtils::toHalfFloat(double value)
{
    if (std::abs(value) > kMaxHalf)
        platform::debugPrint(QStringLiteral("toHalfFloat(): Value out of range."));
    // NaN orders above every number, so it clamps to the largest finite half.
    const double clamped = std::isnan(value) ? kMaxHalf : std::clamp(value, -kMaxHalf, kMaxHalf);
    return floatBitsToHalf(tables(), std::bit_cast<std::uint32_t>(static_cast<float>(clamped)));
}

void HalfFloatUtils::fromHalfFloats(const std::uint16_t *bits, float *out, std::size_t count)
{
    const float *table = halfToFloatTable().values.data();
    for (std::size_t i = 0; i < count; ++i)
        out[i] = table[bits[i]];
}

void HalfFloatUtils::toHalfFloats(const float *values, std::uint16_t *out, std::size_t count)
{
    const HalfFloatTables &t = tables();
    for (std::size_t i = 0; i < count; ++i) {
        const float clamped =
            std::isnan(values[i]) ? 65504.0f : std::clamp(values[i], -65504.0f, 65504.0f);
        out[i] = floatBitsToHalf(t, std::bit_cast<std::uint32_t>(clamped));
    }
}

} // namespace kestrum::binary
