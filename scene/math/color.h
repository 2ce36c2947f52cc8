#pragma once

#include <cstdint>

namespace scene {

// Linear RGBA colour with float channels in 0..1.
struct Color
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    // 0xRRGGBB, opaque.
    [[nodiscard]] static constexpr Color fromHex(std::uint32_t rgb)
    {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                1.0f};
    }

    bool operator==(const Color &) const = default;
};

} // namespace scene
