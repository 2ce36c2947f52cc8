#pragma once

#include "annotation_editor/utils/half_float_points_decoder.h"
#include "annotation_editor/utils/half_float_texture_pass.h"

#include "scene/math/scene_math.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace annotation_editor {

// Decodes half-float points (x, y, z per point) to 32-bit floats on the GPU and rotates each
// point by a quaternion in the same pass: one texel a point. Coordinates that are not numbers
// or exceed 1e10 in magnitude pass through unrotated. Built for a point count and reused for
// any smaller input; its GL objects are released by dispose() or its destruction. Use it only
// with the renderer's context current.
class HalfFloatConverterWithRotation final
{
public:
    // std::length_error (computeTextureDimensions) for more than 4096 x 4096 points. A count
    // of 0 makes a converter without GPU objects that converts only empty inputs.
    HalfFloatConverterWithRotation(HalfFloatRendererProvider rendererProvider,
                                   std::size_t pointCount);
    ~HalfFloatConverterWithRotation();

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] std::shared_ptr<scene::Texture> texture() const;

    // One float per input value: every point rotated by the quaternion. A last point with
    // fewer than three values is completed with zeros for the pass and returned as given.
    // std::invalid_argument for more points than the converter was built for or after
    // dispose(); std::runtime_error when the GPU pass fails.
    [[nodiscard]] std::vector<float> convertWithRotation(std::span<const std::uint16_t> values,
                                                         const scene::Quat &quaternion);
    // The same into `out`, which holds at least values.size() floats.
    void convertWithRotation(std::span<const std::uint16_t> values, const scene::Quat &quaternion,
                             std::span<float> out);

    // Releases the GPU objects; the converter converts nothing afterwards.
    void dispose();

private:
    int m_width = 0;
    int m_height = 0;
    std::size_t m_pointCapacity = 0;
    std::unique_ptr<HalfFloatTexturePass> m_pass;
    std::vector<float> m_readBack;
    std::vector<std::uint16_t> m_packed;
};

// The rotating converter as a points decoder with a fixed rotation.
class HalfFloatRotatingPointsDecoder final : public HalfFloatPointsDecoder
{
public:
    // The converter must outlive the decoder.
    HalfFloatRotatingPointsDecoder(HalfFloatConverterWithRotation &converter,
                                   const scene::Quat &rotation)
        : m_converter(converter), m_rotation(rotation)
    {}

    void decode(std::span<const std::uint16_t> values, std::span<float> out) override
    {
        m_converter.convertWithRotation(values, m_rotation, out);
    }
    [[nodiscard]] bool isThreadSafe() const override { return false; }

private:
    HalfFloatConverterWithRotation &m_converter;
    scene::Quat m_rotation;
};

} // namespace annotation_editor
