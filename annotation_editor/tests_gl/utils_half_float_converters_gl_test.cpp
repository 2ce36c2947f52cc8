// The GPU half-float converters against the table decode, on a real GL context: exact values
// (subnormals, signed zeros, infinities, NaN, the largest halves), the rotation against Eigen,
// the renderer state a conversion leaves, and the GL objects it gives back.

#include "editor_gl_offscreen_fixture.h"

#include "annotation_editor/utils/half_float_converter.h"
#include "annotation_editor/utils/half_float_converter_with_rotation.h"

#include "kestrum_binary/half_float_utils.h"
#include "scene/core/render_target.h"
#include "scene/gl/gl_renderer.h"
#include "testing/gl_test_support.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using annotation_editor::HalfFloatConverter;
using annotation_editor::HalfFloatConverterWithRotation;
using annotation_editor::HalfFloatPointsDecoder;
using annotation_editor::HalfFloatRotatingPointsDecoder;

// Half-float patterns a lidar frame can hold, the awkward ones first.
const std::vector<std::uint16_t> kHalfFloatEdgeValues = {
    0x0000, // +0
    0x8000, // -0
    0x0001, // smallest subnormal
    0x8001, // smallest negative subnormal
    0x03FF, // largest subnormal
    0x0400, // smallest normal
    0x3C00, // 1
    0xBC00, // -1
    0x3555, // about 1/3
    0x7BFF, // 65504, the largest half
    0xFBFF, // -65504
    0x7C00, // +infinity
    0xFC00, // -infinity
    0x7E00, // quiet NaN
    0xFE00, // negative quiet NaN
    0x5A3C, // 199.5
    0xD1F4, // -47.625
};

std::vector<float> tableDecoded(const std::vector<std::uint16_t> &values)
{
    std::vector<float> out(values.size());
    kestrum::binary::HalfFloatUtils::fromHalfFloats(values.data(), out.data(), values.size());
    return out;
}

void expectSameBits(std::span<const float> actual, std::span<const float> expected)
{
    ASSERT_GE(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(actual[i]),
                  std::bit_cast<std::uint32_t>(expected[i]))
            << "value " << i << ": " << actual[i] << " instead of " << expected[i];
}

class HalfFloatConvertersGl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gl = testing_support::makeCurrentGlContext();
        if (gl)
            renderer = std::make_unique<scene::GlRenderer>();
    }
    void TearDown() override
    {
        if (renderer)
            renderer->release();
        renderer.reset();
    }

    [[nodiscard]] annotation_editor::HalfFloatRendererProvider provider()
    {
        return [this] { return renderer.get(); };
    }

    std::unique_ptr<testing_support::GlContext> gl;
    std::unique_ptr<scene::GlRenderer> renderer;
};

TEST_F(HalfFloatConvertersGl, ConverterEqualsTheTableDecodeBitForBit)
{
    EDITOR_GL_REQUIRE();
    HalfFloatConverter converter(provider(), kHalfFloatEdgeValues.size());
    const std::vector<float> converted = converter.convert(kHalfFloatEdgeValues);
    ASSERT_EQ(converted.size(),
              static_cast<std::size_t>(converter.width() * converter.height() * 4));
    expectSameBits(converted, tableDecoded(kHalfFloatEdgeValues));
    for (std::size_t i = kHalfFloatEdgeValues.size(); i < converted.size(); ++i)
        EXPECT_EQ(converted[i], 0.0f) << "texture rest " << i;
}

TEST_F(HalfFloatConvertersGl, AShorterArrayLeavesTheRestOfTheTextureAsItWas)
{
    EDITOR_GL_REQUIRE();
    HalfFloatConverter converter(provider(), 12);
    EXPECT_EQ(converter.width(), 2);
    EXPECT_EQ(converter.height(), 2);

    const std::vector<std::uint16_t> six(kHalfFloatEdgeValues.begin() + 4,
                                         kHalfFloatEdgeValues.begin() + 10);
    const std::vector<float> first = converter.convert(six);
    ASSERT_EQ(first.size(), 16u);
    expectSameBits(first, tableDecoded(six));
    EXPECT_EQ(first[6], 0.0f);

    const std::vector<std::uint16_t> twelve(12, 0x3C00);
    ASSERT_EQ(converter.convert(twelve).size(), 16u);
    const std::vector<float> again = converter.convert(six);
    expectSameBits(again, tableDecoded(six));
    EXPECT_EQ(again[6], 1.0f) << "left from the longer array";
    EXPECT_EQ(again[12], 0.0f);
}

TEST_F(HalfFloatConvertersGl, AsADecoderBothWriteOnlyTheValuesGiven)
{
    EDITOR_GL_REQUIRE();
    const std::vector<std::uint16_t> values(kHalfFloatEdgeValues.begin(),
                                            kHalfFloatEdgeValues.begin() + 7);
    HalfFloatConverter plain(provider(), 100);
    HalfFloatConverterWithRotation rotating(provider(), 40);
    HalfFloatRotatingPointsDecoder identity(rotating, scene::Quat::Identity());
    HalfFloatPointsDecoder *decoders[] = {&plain, &identity};
    for (HalfFloatPointsDecoder *decoder : decoders) {
        EXPECT_FALSE(decoder->isThreadSafe());
        std::vector<float> out(values.size() + 2, 42.0f);
        decoder->decode(values, out);
        expectSameBits(out, tableDecoded(values));
        EXPECT_EQ(out[values.size()], 42.0f);
        EXPECT_EQ(out[values.size() + 1], 42.0f);
        std::vector<float> small(values.size() - 1);
        EXPECT_THROW(decoder->decode(values, small), std::invalid_argument);
    }
}

TEST_F(HalfFloatConvertersGl, IdentityRotationReturnsTheTableDecodeBitForBit)
{
    EDITOR_GL_REQUIRE();
    // 17 values: five whole points and a last point of two values.
    HalfFloatConverterWithRotation converter(provider(), 6);
    const std::vector<float> converted =
        converter.convertWithRotation(kHalfFloatEdgeValues, scene::Quat::Identity());
    ASSERT_EQ(converted.size(), kHalfFloatEdgeValues.size());
    expectSameBits(converted, tableDecoded(kHalfFloatEdgeValues));
}

TEST_F(HalfFloatConvertersGl, RotationMatchesEigenAndPassesNonFiniteCoordinatesThrough)
{
    EDITOR_GL_REQUIRE();
    std::vector<float> source;
    for (int i = 0; i < 300; ++i)
        source.push_back(std::sin(0.37f * static_cast<float>(i)) * 180.0f);
    std::vector<std::uint16_t> halves(source.size());
    kestrum::binary::HalfFloatUtils::toHalfFloats(source.data(), halves.data(), source.size());
    // Point 10 has a NaN y, point 20 an infinite z: both come back as they went in.
    halves[31] = 0x7E00;
    halves[62] = 0xFC00;

    const scene::Quat rotation(Eigen::AngleAxisf(0.7f, Eigen::Vector3f(1, 2, 3).normalized()));
    HalfFloatConverterWithRotation converter(provider(), halves.size() / 3);
    const std::vector<float> rotated = converter.convertWithRotation(halves, rotation);
    ASSERT_EQ(rotated.size(), halves.size());

    const std::vector<float> decoded = tableDecoded(halves);
    const Eigen::Matrix3f matrix = rotation.toRotationMatrix();
    for (std::size_t point = 0; point < halves.size() / 3; ++point) {
        SCOPED_TRACE(point);
        const Eigen::Vector3f v(decoded[3 * point], decoded[3 * point + 1], decoded[3 * point + 2]);
        if (point == 10 || point == 20) {
            expectSameBits(std::span(rotated).subspan(3 * point, 3),
                           std::span(decoded).subspan(3 * point, 3));
            continue;
        }
        const Eigen::Vector3f expected = matrix * v;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(rotated[3 * point + axis], expected[axis], 1e-4f * (1.0f + v.norm()));
    }
}

TEST_F(HalfFloatConvertersGl,
       AConversionLeavesTheRenderTargetBlendingFramebufferAndPixelRatioAsFound)
{
    EDITOR_GL_REQUIRE();
    QOpenGLFunctions &functions = *gl->context->functions();
    scene::RenderTarget callerTarget(8, 8);
    HalfFloatConverter plain(provider(), 30);
    HalfFloatConverterWithRotation rotating(provider(), 10);
    const std::vector<std::uint16_t> values(30, 0x3C00);

    struct Found
    {
        const char *name;
        scene::RenderTarget *target;
        bool blend;
        float pixelRatio;
    };
    const Found cases[] = {
        {"own target, blending on", &callerTarget, true, 1.0f},
        {"own target, blending off", &callerTarget, false, 1.0f},
        {"no target, blending on, high-density screen", nullptr, true, 2.0f},
    };
    for (const Found &found : cases) {
        SCOPED_TRACE(found.name);
        renderer->setPixelRatio(found.pixelRatio);
        renderer->setRenderTarget(found.target);
        if (found.target)
            renderer->clear();
        if (found.blend)
            functions.glEnable(GL_BLEND);
        else
            functions.glDisable(GL_BLEND);
        GLint framebufferBefore = 0;
        functions.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebufferBefore);

        // Every texel is drawn, whatever the screen's pixel ratio.
        const std::vector<float> plainValues = plain.convert(values);
        ASSERT_EQ(plainValues.size(), 36u);
        EXPECT_EQ(std::vector<float>(plainValues.begin(), plainValues.begin() + 30),
                  std::vector<float>(30, 1.0f));
        EXPECT_EQ(rotating.convertWithRotation(values, scene::Quat::Identity()),
                  std::vector<float>(30, 1.0f));

        EXPECT_EQ(renderer->renderTarget(), found.target);
        EXPECT_EQ(renderer->pixelRatio(), found.pixelRatio);
        EXPECT_EQ(functions.glIsEnabled(GL_BLEND) == GL_TRUE, found.blend);
        GLint framebufferAfter = 0;
        functions.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebufferAfter);
        EXPECT_EQ(framebufferAfter, framebufferBefore);
    }
    functions.glDisable(GL_BLEND);
}

TEST_F(HalfFloatConvertersGl, ConvertersGiveTheirGlObjectsBackWhenTheirPassEnds)
{
    EDITOR_GL_REQUIRE();
    scene::RenderTarget callerTarget(4, 4);
    renderer->setRenderTarget(&callerTarget);
    renderer->clear();
    const scene::GlRendererInfo before = renderer->info();
    const std::vector<std::uint16_t> values(300, 0x4000);

    for (int pass = 0; pass < 3; ++pass) {
        {
            HalfFloatConverter converter(provider(), values.size());
            ASSERT_FALSE(converter.convert(values).empty());
        }
        HalfFloatConverterWithRotation rotating(provider(), values.size() / 3);
        ASSERT_FALSE(rotating.convertWithRotation(values, scene::Quat::Identity()).empty());
        rotating.dispose();
        EXPECT_THROW((void)rotating.convertWithRotation(values, scene::Quat::Identity()),
                     std::invalid_argument);
        // The renderer frees disposed objects at its next clear or render.
        renderer->clear();
        const scene::GlRendererInfo &after = renderer->info();
        EXPECT_EQ(after.liveTextures, before.liveTextures) << "pass " << pass;
        EXPECT_EQ(after.liveRenderTargets, before.liveRenderTargets) << "pass " << pass;
        EXPECT_EQ(after.liveBuffers, before.liveBuffers) << "pass " << pass;
    }
}

TEST_F(HalfFloatConvertersGl, TooManyValuesAreRefusedWithoutDrawing)
{
    EDITOR_GL_REQUIRE();
    HalfFloatConverter plain(provider(), 4);
    EXPECT_THROW((void)plain.convert(std::vector<std::uint16_t>(5, 0)), std::invalid_argument);
    HalfFloatConverterWithRotation rotating(provider(), 2);
    EXPECT_THROW((void)rotating.convertWithRotation(std::vector<std::uint16_t>(7, 0),
                                                    scene::Quat::Identity()),
                 std::invalid_argument);
}

TEST_F(HalfFloatConvertersGl, WithoutARendererTheConversionFails)
{
    EDITOR_GL_REQUIRE();
    HalfFloatConverter converter([] { return static_cast<scene::GlRenderer *>(nullptr); }, 8);
    EXPECT_THROW((void)converter.convert(std::vector<std::uint16_t>(8, 0)), std::runtime_error);
}

} // namespace
