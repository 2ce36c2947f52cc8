#include "kestrum_ui_kit/colors/neon_color.h"
#include "kestrum_ui_kit/colors/ui_kit_colors_for_objects.h"

#include <gtest/gtest.h>

using namespace kestrum::ui_kit;

namespace {

TEST(ObjectColors, KnownClassNamesIgnoreCase)
{
    struct Case
    {
        const char *name;
        QRgb color;
    };
    const Case cases[] = {{"VEHICLE.CAR", 0xFF45A2C9},  {"vehicle.car", 0xFF45A2C9},
                          {"vehicle", 0xFF0000FF},      {"object.other", 0xFFFF00EA},
                          {"sky", 0xFF1200FF},          {"AC (Phase 1)", 0xFFFC0E34},
                          {"ac (phase 1)", 0xFFFC0E34}, {"iMpLiCiT", 0xFF1E90FF}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UIKitColorsForObjects::fromName(QString::fromUtf8(c.name)).rgba(), c.color);
    }
}

TEST(ObjectColors, EmptyOrAbsentNamesGiveTheFallback)
{
    EXPECT_EQ(UIKitColorsForObjects::fromName(QString()).rgba(), 0xFF66FF00u);
    EXPECT_EQ(UIKitColorsForObjects::fromName(std::nullopt).rgba(), 0xFF66FF00u);
    EXPECT_EQ(UIKitColorsForObjects::getRandomColorUsingHash(QString()).rgba(), 0xFF66FF00u);
}

TEST(ObjectColors, HashColoursAreStableMd5Positions)
{
    // MD5("abc") starts 90 01 50 98: 2416005272 mod 73 = 46, ElectricBlue.
    EXPECT_EQ(UIKitColorsForObjects::stableHash(QStringLiteral("abc")), 2416005272u);
    EXPECT_EQ(UIKitColorsForObjects::getRandomColorUsingHash(QStringLiteral("abc")).rgba(),
              0xFF7DF9FFu);
    EXPECT_EQ(UIKitColorsForObjects::getRandomColorUsingHash(QStringLiteral("ABC")).rgba(),
              0xFF7DF9FFu);
    EXPECT_EQ(UIKitColorsForObjects::fromName(QStringLiteral("abc")).rgba(), 0xFF7DF9FFu);
}

TEST(ObjectColors, ReservedPaletteDropsGreysRedsOrangesAndYellows)
{
    const auto &palette = UIKitColorsForObjects::nonColorNameHashPalette();
    ASSERT_EQ(palette.size(), 45u);
    EXPECT_EQ(palette.front(), 0xFF66FF00u);
    EXPECT_EQ(palette[12], 0xFF55FFFFu);
    EXPECT_EQ(palette.back(), 0xFFFF006Cu);
    EXPECT_TRUE(UIKitColorsForObjects::looksLikeReservedColorName(0xFFFF0055));  // hue exactly 340
    EXPECT_FALSE(UIKitColorsForObjects::looksLikeReservedColorName(0xFFCCFF00)); // hue 72
}

TEST(ObjectColors, ClassificationValuesNeverLookLikeAReservedColour)
{
    EXPECT_EQ(UIKitColorsForObjects::colorForClassificationValue(QStringLiteral("any"),
                                                                 QStringLiteral("  Yellow "))
                  .rgba(),
              0xFFFCFB51u);
    EXPECT_EQ(UIKitColorsForObjects::stableHash(QStringLiteral("lane_color::dark_red")),
              1825733937u);
    EXPECT_EQ(UIKitColorsForObjects::colorForClassificationValue(QStringLiteral("lane_color"),
                                                                 QStringLiteral("dark_red"))
                  .rgba(),
              0xFF55FFFFu);
    for (int i = 0; i < 200; ++i) {
        const QColor color = UIKitColorsForObjects::colorForClassificationValue(
            QStringLiteral("c"), QStringLiteral("v%1").arg(i));
        EXPECT_FALSE(UIKitColorsForObjects::looksLikeReservedColorName(color.rgba())) << i;
    }
}

TEST(ObjectColors, LaneLabelsNormaliseSeparators)
{
    EXPECT_EQ(UIKitColorsForObjects::colorForQuendalLabel(
                  QStringLiteral("double-left-dashed-right-solid"))
                  ->rgba(),
              0xFFFFC800u);
    EXPECT_EQ(UIKitColorsForObjects::colorForQuendalLabel(QStringLiteral("Not_Painted-No  Color"))
                  ->rgba(),
              0xFF3B3B3Bu);
    EXPECT_FALSE(UIKitColorsForObjects::colorForQuendalLabel(QString()).has_value());
    EXPECT_FALSE(UIKitColorsForObjects::colorForQuendalLabel(QStringLiteral(" _- ")).has_value());
    EXPECT_FALSE(UIKitColorsForObjects::colorForQuendalLabel(QStringLiteral("purple")).has_value());
    EXPECT_FALSE(UIKitColorsForObjects::colorForQuendalLabel(std::nullopt).has_value());
}

} // namespace
