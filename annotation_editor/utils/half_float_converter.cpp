#include "annotation_editor/utils/half_float_converter.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace annotation_editor {
namespace {

constexpr char kHalfFloatConverterFragmentShader[] = R"(
uniform sampler2D halfFloatTexture;
void main() {
    gl_FragColor = texelFetch(halfFloatTexture, ivec2(gl_FragCoord.xy), 0);
})";

} // namespace

HalfFloatConverter::HalfFloatConverter(HalfFloatRendererProvider rendererProvider,
                                       std::size_t valueCount)
{
    const auto [width, height] = computeTextureDimensions((valueCount + 3) / 4);
    m_width = width;
    m_height = height;
    if (width > 0)
        m_pass = std::make_unique<HalfFloatTexturePass>(std::move(rendererProvider), width, height,
                                                        kHalfFloatConverterFragmentShader);
}

HalfFloatConverter::~HalfFloatConverter() = default;

std::shared_ptr<scene::Texture> HalfFloatConverter::texture() const
{
    return m_pass ? m_pass->texture() : nullptr;
}

bool HalfFloatConverter::upload(std::span<const std::uint16_t> values)
{
    const std::size_t capacity = m_pass ? m_pass->valueCount() : 0;
    if (values.size() > capacity)
        throw std::invalid_argument("The half-float converter holds " + std::to_string(capacity) +
                                    " values, not " + std::to_string(values.size()));
    if (!m_pass)
        return false;
    m_pass->writeTexels(values);
    return true;
}

std::vector<float> HalfFloatConverter::convert(std::span<const std::uint16_t> values)
{
    if (!upload(values))
        return {};
    std::vector<float> result(m_pass->valueCount());
    m_pass->run(result);
    return result;
}

void HalfFloatConverter::decode(std::span<const std::uint16_t> values, std::span<float> out)
{
    if (out.size() < values.size())
        throw std::invalid_argument("The decoded values do not fit the output");
    if (values.empty() || !upload(values))
        return;
    m_readBack.resize(m_pass->valueCount());
    m_pass->run(m_readBack);
    std::copy_n(m_readBack.begin(), values.size(), out.begin());
}

} // namespace annotation_editor
