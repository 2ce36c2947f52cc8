#pragma once

#include "annotation_editor/utils/half_float_points_decoder.h"

namespace annotation_editor {

// The default decoder: one lookup per value in the shared table of all 65,536 half-float
// patterns. Infinities and NaN decode as they are. Any thread may decode through it.
class HalfFloatTableDecoder final : public HalfFloatPointsDecoder
{
public:
    void decode(std::span<const std::uint16_t> values, std::span<float> out) override;
    [[nodiscard]] bool isThreadSafe() const override { return true; }
};

} // namespace annotation_editor
