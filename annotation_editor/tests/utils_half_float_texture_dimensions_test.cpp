// The texture size of the half-float converters, and converters made for nothing.

#include "annotation_editor/utils/half_float_converter.h"
#include "annotation_editor/utils/half_float_converter_with_rotation.h"
#include "annotation_editor/utils/half_float_texture_pass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using annotation_editor::computeTextureDimensions;

TEST(HalfFloatTextureDimensions, NearSquareSizesUpTo4096)
{
    struct Case
    {
        std::size_t texels;
        std::pair<int, int> size;
    };
    const Case cases[] = {
        {0, {0, 0}},
        {1, {1, 1}},
        {3, {2, 2}},
        {10, {4, 3}},
        {16, {4, 4}},
        {17, {5, 4}},
        {4095 * 4095 + 1, {4096, 4095}},
        {4096u * 4096u, {4096, 4096}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.texels);
        EXPECT_EQ(computeTextureDimensions(c.texels), c.size);
    }
}

TEST(HalfFloatTextureDimensions, OneTexelOver4096Squared)
{
    try {
        (void)computeTextureDimensions(4096u * 4096u + 1);
        FAIL() << "no error";
    } catch (const std::length_error &error) {
        EXPECT_STREQ(error.what(), "Data array is too large for a single texture. Points: "
                                   "16777217. Computed size: 4097x4096");
    }
}

TEST(HalfFloatTextureDimensions, ConvertersMadeForNothingConvertOnlyEmptyInputs)
{
    // No renderer is asked: nothing is drawn.
    const annotation_editor::HalfFloatRendererProvider noRenderer = [] {
        ADD_FAILURE() << "the renderer was asked";
        return static_cast<scene::GlRenderer *>(nullptr);
    };
    annotation_editor::HalfFloatConverter converter(noRenderer, 0);
    EXPECT_EQ(converter.width(), 0);
    EXPECT_EQ(converter.texture(), nullptr);
    EXPECT_TRUE(converter.convert({}).empty());
    std::vector<float> out;
    converter.decode({}, out);
    EXPECT_THROW((void)converter.convert(std::vector<std::uint16_t>{1}), std::invalid_argument);

    annotation_editor::HalfFloatConverterWithRotation rotating(noRenderer, 0);
    EXPECT_TRUE(rotating.convertWithRotation({}, scene::Quat::Identity()).empty());
    EXPECT_THROW((void)rotating.convertWithRotation(std::vector<std::uint16_t>{1, 2, 3},
                                                    scene::Quat::Identity()),
                 std::invalid_argument);
    // Converters too large are not made.
    EXPECT_THROW(annotation_editor::HalfFloatConverter(noRenderer, 4u * (4096u * 4096u + 1)),
                 std::length_error);
    EXPECT_THROW(annotation_editor::HalfFloatConverterWithRotation(noRenderer, 4096u * 4096u + 1),
                 std::length_error);
}

} // namespace
