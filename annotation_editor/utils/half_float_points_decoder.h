#pragma once

#include <cstdint>
#include <span>

namespace annotation_editor {

// Decodes a lidar frame's half-float point values (x, y, z per point) to 32-bit floats. The
// visible-points walk decodes every frame through one decoder: the table decoder by default;
// decoders that draw on the GPU work only on the thread whose GL context is current.
class HalfFloatPointsDecoder
{
public:
    virtual ~HalfFloatPointsDecoder() = default;

    // Writes values.size() floats, value k of the input to out[k]; out holds at least as many.
    virtual void decode(std::span<const std::uint16_t> values, std::span<float> out) = 0;

    // Whether several threads may decode through this decoder at once.
    [[nodiscard]] virtual bool isThreadSafe() const = 0;
};

} // namespace annotation_editor
