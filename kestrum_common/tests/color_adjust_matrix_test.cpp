#include "kestrum_common/utils/image_color_transformation_cubit.h"

#include <gtest/gtest.h>

#include <array>

namespace kestrum::common {
namespace {

using Rows = std::array<double, 20>;

void expectRows(const Rows &actual, const Rows &expected)
{
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i], expected[i], 1e-9);
    }
}

std::array<double, 4> apply(const Rows &m, std::array<double, 4> rgba)
{
    std::array<double, 4> out{};
    for (int c = 0; c < 4; ++c) {
        out[c] = m[c * 5 + 4];
        for (int i = 0; i < 4; ++i) {
            out[c] += m[c * 5 + i] * rgba[i];
        }
    }
    return out;
}

ImageColorTransformationCubitState with(double b, double c, double s, double e)
{
    ImageColorTransformationCubitState st;
    st.brightness = b;
    st.contrast = c;
    st.saturation = s;
    st.exposure = e;
    return st;
}

TEST(ColorAdjustMatrix, SingleAdjustments)
{
    struct Case
    {
        const char *name;
        ImageColorTransformationCubitState state;
        Rows rows;
    };
    const Case cases[] = {
        {"identity", with(0, 0, 0, 0), {1, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                                        0, 0, 1, 0, 0, 0, 0, 0, 1, 0}},
        {"brightness", with(0.1, 0, 0, 0), {1, 0, 0, 0, 25.5, 0, 1, 0, 0, 25.5,
                                            0, 0, 1, 0, 25.5, 0, 0, 0, 1, 0}},
        {"contrast", with(0, 0.15, 0, 0), {1.15, 0, 0,    0, -19.125, 0, 1.15, 0, 0, -19.125,
                                           0,    0, 1.15, 0, -19.125, 0, 0,    0, 1, 0}},
        {"brightness then contrast",
         with(0.1, 0.1, 0, 0),
         {1.1, 0, 0, 0, 15.3, 0, 1.1, 0, 0, 15.3, 0, 0, 1.1, 0, 15.3, 0, 0, 0, 1, 0}},
        {"exposure", with(0, 0, 0, 0.5), {2, 0, 0, 0, 0, 0, 2, 0, 0, 0,
                                          0, 0, 2, 0, 0, 0, 0, 0, 1, 0}},
        // Every output channel is the luminance of the input.
        {"saturation -1",
         with(0, 0, -1, 0),
         {0.2126, 0.7152, 0.0722, 0, 0, 0.2126, 0.7152, 0.0722, 0, 0,
          0.2126, 0.7152, 0.0722, 0, 0, 0,      0,      0,      1, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectRows(c.state.rowMajorMatrix(), c.rows);
    }
    const Rows sat = with(0, 0, 0.1, 0).rowMajorMatrix();
    EXPECT_NEAR(sat[0], 1.07874, 1e-12);
    EXPECT_NEAR(sat[1], -0.07152, 1e-12);
    EXPECT_NEAR(sat[2], -0.00722, 1e-12);
}

TEST(ColorAdjustMatrix, SaturationKeepsGreyAndMovesSaturatedPixels)
{
    for (const double saturation : {-1.0, -0.3, 0.1, 0.8}) {
        SCOPED_TRACE(saturation);
        const Rows m = with(0, 0, saturation, 0).rowMajorMatrix();
        for (const double grey : {0.0, 77.0, 200.0, 255.0}) {
            const auto out = apply(m, {grey, grey, grey, 255});
            EXPECT_NEAR(out[0], grey, 1e-9);
            EXPECT_NEAR(out[1], grey, 1e-9);
            EXPECT_NEAR(out[2], grey, 1e-9);
            EXPECT_NEAR(out[3], 255, 1e-9);
        }
    }
    // Full desaturation of pure red gives its luminance in every channel.
    const auto red = apply(with(0, 0, -1, 0).rowMajorMatrix(), {255, 0, 0, 255});
    EXPECT_NEAR(red[0], 0.2126 * 255, 1e-9);
    EXPECT_NEAR(red[1], 0.2126 * 255, 1e-9);
    EXPECT_NEAR(red[2], 0.2126 * 255, 1e-9);
    // More saturation pushes red further from its luminance.
    const auto vivid = apply(with(0, 0, 0.5, 0).rowMajorMatrix(), {200, 100, 100, 255});
    EXPECT_GT(vivid[0], 200);
    EXPECT_LT(vivid[1], 100);
}

TEST(ColorAdjustMatrix, ProgramOnlyValuesLeaveIdentity)
{
    ImageColorTransformationCubitState s;
    s.gamma = 0.5;
    s.shadows = 0.3;
    s.highlights = -0.4;
    expectRows(s.rowMajorMatrix(), with(0, 0, 0, 0).rowMajorMatrix());
}

TEST(ColorAdjustCubit, SettersPresetsAndCacheReset)
{
    ImageColorTransformationCubit cubit;
    EXPECT_EQ(cubit.state(), ImageColorTransformationCubitState{});
    cubit.setBrightness(0.1);
    EXPECT_NEAR(cubit.state().rowMajorMatrix()[4], 25.5, 1e-12);
    cubit.setContrast(0.1);
    EXPECT_NEAR(cubit.state().rowMajorMatrix()[4], 15.3, 1e-9); // a copy does not reuse the cache
    cubit.setGamma(2);
    cubit.setSaturation(0.2);
    cubit.setExposure(0.3);
    cubit.setShadows(0.4);
    cubit.setHighlights(0.5);
    EXPECT_EQ(cubit.state().highlights, 0.5);

    struct Case
    {
        ImageColorPreset preset;
        std::array<double, 7> values;
        const char *text;
        const char *label;
    };
    const Case cases[] = {
        {ImageColorPreset::dayScene,
         {0, 0.15, 1, 0.1, 0, 0, 0},
         "ImageColorPreset.dayScene",
         "Day Scene"},
        {ImageColorPreset::nightScene,
         {0, -0.1, 0.7, 0, 0.2, 0.5, 0},
         "ImageColorPreset.nightScene",
         "Night Scene"},
        {ImageColorPreset::lowLight,
         {0.1, 0.1, 0.5, -0.1, 0.4, 0.7, 0},
         "ImageColorPreset.lowLight",
         "Low Light"},
        {ImageColorPreset::highContrast,
         {0, 0.4, 0.9, 0.15, 0, -0.2, 0.2},
         "ImageColorPreset.highContrast",
         "High Contrast"},
        {ImageColorPreset::none, {0, 0, 1, 0, 0, 0, 0}, "ImageColorPreset.none", "Default"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        cubit.applyPreset(c.preset);
        const auto &s = cubit.state();
        EXPECT_EQ((std::array<double, 7>{s.brightness, s.contrast, s.gamma, s.saturation,
                                         s.exposure, s.shadows, s.highlights}),
                  c.values);
        EXPECT_EQ(toString(c.preset), c.text);
        EXPECT_EQ(presetLabel(c.preset), c.label);
    }
    EXPECT_EQ(cubit.state(), ImageColorTransformationCubitState{});
}

} // namespace
} // namespace kestrum::common
