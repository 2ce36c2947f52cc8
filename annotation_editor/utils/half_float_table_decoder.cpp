#include "annotation_editor/utils/half_float_table_decoder.h"

#include <kestrum_binary/half_float_utils.h>

#include <stdexcept>

namespace annotation_editor {

void HalfFloatTableDecoder::decode(std::span<const std::uint16_t> values, std::span<float> out)
{
    if (out.size() < values.size())
        throw std::invalid_argument("The output of a half-float decode is shorter than its input");
    kestrum::binary::HalfFloatUtils::fromHalfFloats(values.data(), out.data(), values.size());
}

} // namespace annotation_editor
