#include "annotation_editor/utils/half_float_converter_with_rotation.h"

#include "scene/materials/shader_material.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace annotation_editor {
namespace {

// NaN is tested on each coordinate's bits: max() and comparisons may drop NaN, and drivers
// may fold isnan away.
constexpr char kHalfFloatRotationFragmentShader[] = R"(
uniform sampler2D halfFloatTexture;
uniform vec4 quaternion;
bool isNotANumber(float value) {
    return (floatBitsToUint(value) & 0x7fffffffu) > 0x7f800000u;
}
void main() {
    vec4 texel = texelFetch(halfFloatTexture, ivec2(gl_FragCoord.xy), 0);
    vec3 v = texel.xyz;
    float largest = max(max(abs(v.x), abs(v.y)), abs(v.z));
    if (isNotANumber(v.x) || isNotANumber(v.y) || isNotANumber(v.z) || largest > 1e10) {
        gl_FragColor = texel;
        return;
    }
    vec3 q = quaternion.xyz;
    vec3 u = cross(q, v);
    vec3 offset = 2.0 * (quaternion.w * u + cross(q, u));
    // A zero offset leaves the coordinate as it is (-0 stays -0).
    vec3 rotated = vec3(offset.x == 0.0 ? v.x : v.x + offset.x,
                        offset.y == 0.0 ? v.y : v.y + offset.y,
                        offset.z == 0.0 ? v.z : v.z + offset.z);
    gl_FragColor = vec4(rotated, texel.w);
})";

} // namespace

HalfFloatConverterWithRotation::HalfFloatConverterWithRotation(
    HalfFloatRendererProvider rendererProvider, std::size_t pointCount)
{
    const auto [width, height] = computeTextureDimensions(pointCount);
    m_width = width;
    m_height = height;
    m_pointCapacity = pointCount;
    if (width > 0) {
        m_pass = std::make_unique<HalfFloatTexturePass>(std::move(rendererProvider), width, height,
                                                        kHalfFloatRotationFragmentShader);
        m_pass->material().uniforms["quaternion"] = scene::Vec4(0, 0, 0, 1);
    }
}

HalfFloatConverterWithRotation::~HalfFloatConverterWithRotation() = default;

std::shared_ptr<scene::Texture> HalfFloatConverterWithRotation::texture() const
{
    return m_pass ? m_pass->texture() : nullptr;
}

std::vector<float>
HalfFloatConverterWithRotation::convertWithRotation(std::span<const std::uint16_t> values,
                                                    const scene::Quat &quaternion)
{
    std::vector<float> result(values.size());
    convertWithRotation(values, quaternion, result);
    return result;
}

void HalfFloatConverterWithRotation::convertWithRotation(std::span<const std::uint16_t> values,
                                                         const scene::Quat &quaternion,
                                                         std::span<float> out)
{
    if (out.size() < values.size())
        throw std::invalid_argument("The rotated values do not fit the output");
    const std::size_t points = (values.size() + 2) / 3;
    const std::size_t capacity = m_pass ? m_pointCapacity : 0;
    if (points > capacity)
        throw std::invalid_argument("The rotating half-float converter holds " +
                                    std::to_string(capacity) + " points, not " +
                                    std::to_string(points));
    if (points == 0)
        return;

    // One texel a point: (x, y, z, 0).
    m_packed.resize(4 * points);
    const std::size_t whole = values.size() / 3;
    for (std::size_t k = 0; k < whole; ++k) {
        m_packed[4 * k] = values[3 * k];
        m_packed[4 * k + 1] = values[3 * k + 1];
        m_packed[4 * k + 2] = values[3 * k + 2];
        m_packed[4 * k + 3] = 0;
    }
    if (whole < points) {
        const std::size_t rest = values.size() - 3 * whole;
        for (std::size_t c = 0; c < 4; ++c)
            m_packed[4 * whole + c] = c < rest ? values[3 * whole + c] : 0;
    }
    m_pass->writeTexels(m_packed);
    m_pass->material().uniforms["quaternion"] =
        scene::Vec4(quaternion.x(), quaternion.y(), quaternion.z(), quaternion.w());

    m_readBack.resize(m_pass->valueCount());
    m_pass->run(m_readBack);
    for (std::size_t i = 0; i < values.size(); ++i)
        out[i] = m_readBack[4 * (i / 3) + i % 3];
}

void HalfFloatConverterWithRotation::dispose()
{
    m_pass.reset();
    m_readBack = {};
    m_packed = {};
}

} // namespace annotation_editor
