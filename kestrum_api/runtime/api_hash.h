#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace kestrum::api::hashing {

// A 64-bit finaliser (splitmix64): spreads every input bit over the result.
[[nodiscard]] constexpr std::uint64_t mix(std::uint64_t x) noexcept
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Order-dependent combination, for lists.
[[nodiscard]] constexpr std::uint64_t combine(std::uint64_t seed, std::uint64_t value) noexcept
{
    return mix(seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)));
}

// FNV-1a over bytes; used for texts and for the type hash of a record.
[[nodiscard]] constexpr std::uint64_t bytes(std::string_view text) noexcept
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return mix(h);
}

inline constexpr std::uint64_t kAbsent = 0x5bd1e9955bd1e995ULL;
inline constexpr std::uint64_t kNaN = 0x7ff8dead7ff8beefULL;

[[nodiscard]] constexpr std::uint64_t integer(std::int64_t value) noexcept
{
    return mix(static_cast<std::uint64_t>(value));
}

// Agrees with numeric equality: an integral double hashes like the integer of its value,
// -0.0 like 0.0, and every NaN alike.
[[nodiscard]] inline std::uint64_t number(double value) noexcept
{
    if (std::isnan(value))
        return kNaN;
    if (value == std::trunc(value) && value >= -9223372036854775808.0 &&
        value < 9223372036854775808.0)
        return integer(static_cast<std::int64_t>(value));
    return mix(std::bit_cast<std::uint64_t>(value));
}

// For unsigned JSON numbers beyond the signed range.
[[nodiscard]] constexpr std::uint64_t unsignedInteger(std::uint64_t value) noexcept
{
    return mix(value);
}

} // namespace kestrum::api::hashing
