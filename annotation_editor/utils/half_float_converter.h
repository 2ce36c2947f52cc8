#pragma once

#include "annotation_editor/utils/half_float_points_decoder.h"
#include "annotation_editor/utils/half_float_texture_pass.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace annotation_editor {

// Decodes half-float arrays to 32-bit floats on the GPU: the array is uploaded as an RGBA
// half-float texture (four values a texel), drawn into a float target and read back. Made for
// the largest array of one pass over the frames and used for every frame of that pass; its GL
// objects are released when it is destroyed. Use it only on the thread whose context the
// renderer uses, with that context current.
class HalfFloatConverter final : public HalfFloatPointsDecoder
{
public:
    // Able to take arrays of up to valueCount half floats (a texture of ceil(valueCount / 4)
    // texels, see computeTextureDimensions, which also gives its size error). A count of 0
    // makes a converter without GPU objects that converts only empty arrays.
    HalfFloatConverter(HalfFloatRendererProvider rendererProvider, std::size_t valueCount);
    ~HalfFloatConverter() override;

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    // The half-float data texture; null for a converter made for 0 values.
    [[nodiscard]] std::shared_ptr<scene::Texture> texture() const;

    // width x height x 4 floats: the values in order, then the rest of the texture (zeros, or
    // the values of an earlier, longer array). Empty for a converter made for 0 values.
    // std::invalid_argument for more values than the texture holds; std::runtime_error when
    // the GPU pass fails.
    [[nodiscard]] std::vector<float> convert(std::span<const std::uint16_t> values);

    void decode(std::span<const std::uint16_t> values, std::span<float> out) override;
    [[nodiscard]] bool isThreadSafe() const override { return false; }

private:
    // Copies the values into the texture; false when there is nothing to draw.
    bool upload(std::span<const std::uint16_t> values);

    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<HalfFloatTexturePass> m_pass;
    std::vector<float> m_readBack;
};

} // namespace annotation_editor
