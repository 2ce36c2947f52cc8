#include "kestrum_ui_kit/colors/hex_color.h"
#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_markdown_style_sheet.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace kestrum::ui_kit;

namespace {

struct ModeFixture : ::testing::Test
{
    QWidget lightRoot;
    QWidget darkRoot;
    ModeFixture()
    {
        UIKitTheme::install(&lightRoot, UIKitTheme::getLightTheme());
        UIKitTheme::install(&darkRoot, UIKitTheme::getDarkTheme());
    }
};

struct RoleCase
{
    const char *name;
    std::function<QColor(const QWidget *)> role;
    QRgb dark;
    QRgb light;
};

using ColorRoles = ModeFixture;

TEST_F(ColorRoles, AnswerTheirDarkAndLightValuesByTheThemeInForce)
{
    const RoleCase cases[] = {
        {"getTextColor", UIKitColor::getTextColor, 0xFFFFFFFF, 0xFF000000},
        {"getTextColorL600D400", UIKitColor::getTextColorL600D400, 0xFFB8BABF, 0xFF676B73},
        {"getTextColorL800D50", UIKitColor::getTextColorL800D50, 0xFFFFFFFF, 0xFF292C33},
        {"getAppCanvasColor", UIKitColor::getAppCanvasColor, 0xFF121212, 0xFFFFFFFF},
        {"getWebCanvasColor", UIKitColor::getWebCanvasColor, 0xFF121212, 0xFFFFFFFF},
        {"getAppCardColor", UIKitColor::getAppCardColor, 0xFF1E1E1E, 0xFFF5F5F5},
        {"getWebCardColor", UIKitColor::getWebCardColor, 0xFF1E1E1E, 0xFFF5F5F5},
        {"getAppToolbarColor", UIKitColor::getAppToolbarColor, 0xFF1A1A1A, 0xFFFAFAFA},
        {"getWebBorderColor", UIKitColor::getWebBorderColor, 0xFF2A2A2A, 0xFFE8E8E8},
        {"getBorderColor", UIKitColor::getBorderColor, 0xFF2A2A2A, 0xFFE8E8E8},
        {"getWebProjectBlockColor", UIKitColor::getWebProjectBlockColor, 0xFF1B1B1B, 0xFFFFFFFF},
        {"getBackground1", UIKitColor::getBackground1, 0xFF121212, 0xFFF7F9FC},
        {"getBackground3", UIKitColor::getBackground3, 0xFF292C33, 0xFFFFFFFF},
        {"getBackground4", UIKitColor::getBackground4, 0xCC1B1B1B, 0xCCFFFFFF},
        {"getBorder1", UIKitColor::getBorder1, 0xFF676B73, 0xFFD2D4D9},
        {"getBorder2", UIKitColor::getBorder2, 0xFF292C33, 0xFFE6E8ED},
        {"getForeground1", UIKitColor::getForeground1, 0xFFFFFFFF, 0xFF1B1B1B},
        {"getForeground2", UIKitColor::getForeground2, 0xFFD2D4D9, 0xFF292C33},
        {"getForeground3", UIKitColor::getForeground3, 0xFF9C9FA6, 0xFF676B73},
        {"getForeground4", UIKitColor::getForeground4, 0xFF9C9FA6, 0xFF9C9FA6},
        {"getForeground5", UIKitColor::getForeground5, 0xFFB8BABF, 0xFFFFFFFF},
        {"getPrimary1", UIKitColor::getPrimary1, 0xFFD291F1, 0xFFA422E1},
        {"getPrimary2", UIKitColor::getPrimary2, 0xFF6B238C, 0xFFF7E5FF},
        {"getPrimaryButton", UIKitColor::getPrimaryButton, 0xFFA422E1, 0xFFA422E1},
        {"getSuccess1", UIKitColor::getSuccess1, 0xFF50CC3D, 0xFF50CC3D},
        {"getSuccess2", UIKitColor::getSuccess2, 0xFF227016, 0xFFD7F7D2},
        {"getWarning1", UIKitColor::getWarning1, 0xFFF7B100, 0xFFF7B100},
        {"getWarning2", UIKitColor::getWarning2, 0xFFCB950D, 0xFFFFF4D9},
        {"getDanger1", UIKitColor::getDanger1, 0xFFD93636, 0xFFD93636},
        {"getBlue1", UIKitColor::getBlue1, 0xFF6FC1E0, 0xFF6FC1E0},
        {"getBlue2", UIKitColor::getBlue2, 0xFF40A2C7, 0xFFCBE7EE},
        {"getAccent2", UIKitColor::getAccent2, 0xFFB24E2D, 0xFFFFB499},
        {"getKanbanInCalibrationColor", UIKitColor::getKanbanInCalibrationColor, 0xFFCFC8D7,
         0xFF8B7FA1},
        {"getElevationShadowColor", UIKitColor::getElevationShadowColor, 0xFF000000, 0xFF000000},
        {"getWhite", UIKitColor::getWhite, 0xFFFFFFFF, 0xFFFFFFFF},
        {"getLightGridPaintColor", UIKitColor::getLightGridPaintColor, 0xFF1E1E1E, 0xFFF2F2F2},
        {"getSolidGridPaintColor", UIKitColor::getSolidGridPaintColor, 0xFF2A2A2A, 0xFFE6E6E6},
    };
    QWidget darkChild(&darkRoot);
    QWidget lightChild(&lightRoot);
    for (const RoleCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.role(&darkChild).rgba(), c.dark);
        EXPECT_EQ(c.role(&lightChild).rgba(), c.light);
    }
}

TEST_F(ColorRoles, ARegionForcedDarkInsideALightWindowGetsDarkValues)
{
    QWidget editor(&lightRoot);
    UIKitTheme::install(&editor, UIKitTheme::getDarkTheme());
    QWidget inside(&editor);
    EXPECT_TRUE(UIKitTheme::isDarkMode(&inside));
    EXPECT_EQ(UIKitColor::getAppCardColor(&inside).rgba(), 0xFF1E1E1Eu);
    EXPECT_FALSE(UIKitTheme::isDarkMode(&lightRoot));
    // Switching the window's theme reaches widgets that did not override it.
    QWidget plain(&lightRoot);
    UIKitTheme::install(&lightRoot, UIKitTheme::getDarkTheme());
    EXPECT_EQ(UIKitColor::getTextColor(&plain).rgba(), 0xFFFFFFFFu);
}

TEST(ColorArithmetic, DarkenAndLightenRoundHalvesAwayFromZeroAndKeepAlpha)
{
    EXPECT_EQ(UIKitColor::darken(QColor::fromRgba(0xFFFFFFFF)).rgba(), 0xFFE6E6E6u);
    EXPECT_EQ(UIKitColor::darken(QColor::fromRgba(0x80FFFFFF)).rgba(), 0x80E6E6E6u);
    EXPECT_EQ(UIKitColor::darken(QColor::fromRgba(0x7F123456), 100).rgba(), 0x7F000000u);
    EXPECT_EQ(UIKitColor::darken(QColor::fromRgba(0xFF123456), 150).rgba(), 0xFF000000u);
    EXPECT_EQ(UIKitColor::lighten(QColor::fromRgba(0x40123456), 100).rgba(), 0x40FFFFFFu);
    EXPECT_EQ(UIKitColor::lighten(QColor::fromRgba(0xFF123456), 0).rgba(), 0xFF123456u);
    EXPECT_EQ(UIKitColor::lighten(QColor::fromRgba(0xFF121212), 5).rgba(), 0xFF1E1E1Eu);
    EXPECT_EQ(UIKitColor::overlayBackgroundDim().rgba(), 0x99000000u);
}

TEST(HexColorExtension, ConvertsAsStoredSettingsExpect)
{
    EXPECT_EQ(HexColor::hexWithoutHashtag(QColor(10, 11, 12)), QStringLiteral("0a0b0c"));
    QColor orange = QColor::fromRgba(0xFFFF5C00);
    orange.setAlphaF(0.5);
    EXPECT_EQ(HexColor::intValue(orange), 0x80FF5C00u);
    EXPECT_NEAR(HexColor::getHueIn0to360(QColor::fromRgba(0xFF0000FF)), 240.0, 1e-9);
    EXPECT_NEAR(HexColor::getHueIn0to360(QColor::fromRgba(0xFFFF0080)), 329.88, 0.01);
}

using StatusColors = ModeFixture;

TEST_F(StatusColors, ButtonStatusTableHoldsInBothModes)
{
    struct Case
    {
        ButtonStatus status;
        QRgb baseLight, baseDark, iconLight, iconDark, textLight, textDark;
    };
    const Case cases[] = {
        {ButtonStatus::hover, 0xFFF0F2F7, 0xFF000000, 0xFF141821, 0xFFFFFFFF, 0xFF141821,
         0xFFFFFFFF},
        {ButtonStatus::tap, 0xFFF7E5FF, 0xFFA422E1, 0xFFA422E1, 0xFFA422E1, 0xFF141821, 0xFFFFFFFF},
        {ButtonStatus::selected, 0xFFF7E5FF, 0xFFA422E1, 0xFFA422E1, 0xFFA422E1, 0xFF141821,
         0xFFFFFFFF},
        {ButtonStatus::selectedAlt, 0xFFF5F5F5, 0xFF1E1E1E, 0xFF141821, 0xFFFFFFFF, 0xFF141821,
         0xFFFFFFFF},
        {ButtonStatus::disabled, 0xFFF5F5F5, 0xFF1E1E1E, 0xFFD2D4D9, 0xFF676B73, 0xFFE6E8ED,
         0xFF41454D},
        {ButtonStatus::idle, 0xFFF5F5F5, 0xFF1E1E1E, 0xFF141821, 0xFFFFFFFF, 0xFF141821,
         0xFFFFFFFF},
        {ButtonStatus::idleAlt, 0xFFF5F5F5, 0xFF1E1E1E, 0xFF9C9FA6, 0xFFB8BABF, 0xFF141821,
         0xFFFFFFFF},
        {ButtonStatus::transparent, 0, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(toString(c.status).toStdString());
        EXPECT_EQ(defaultButtonBaseColor(&lightRoot, c.status).rgba(), c.baseLight);
        EXPECT_EQ(defaultButtonBaseColor(&darkRoot, c.status).rgba(), c.baseDark);
        EXPECT_EQ(defaultButtonIconColor(&lightRoot, c.status).rgba(), c.iconLight);
        EXPECT_EQ(defaultButtonIconColor(&darkRoot, c.status).rgba(), c.iconDark);
        EXPECT_EQ(defaultButtonTextColor(&lightRoot, c.status).rgba(), c.textLight);
        EXPECT_EQ(defaultButtonTextColor(&darkRoot, c.status).rgba(), c.textDark);
    }
}

TEST_F(StatusColors, LifeCycleStatusColoursOnlyArchivedFollowsTheMode)
{
    struct Case
    {
        UIKitStatus status;
        QRgb color;
    };
    const Case fixed[] = {
        {UIKitStatus::draft, 0xFF6FC1E0},          {UIKitStatus::pending, 0xFF6FC1E0},
        {UIKitStatus::paused, 0xFFF7B100},         {UIKitStatus::pendingApproval, 0xFFF7B100},
        {UIKitStatus::customerReview, 0xFFA422E1}, {UIKitStatus::active, 0xFFA422E1},
        {UIKitStatus::reworkRequired, 0xFFA422E1}, {UIKitStatus::customerApproved, 0xFFA422E1},
        {UIKitStatus::complete, 0xFF50CC3D},       {UIKitStatus::canceled, 0xFFD93636},
        {UIKitStatus::error, 0xFFD93636},          {UIKitStatus::none, 0xFFD93636},
        {UIKitStatus::unattempted, 0xFF676B73}};
    for (const Case &c : fixed) {
        SCOPED_TRACE(toString(c.status).toStdString());
        EXPECT_EQ(colorFromUIKitStatus(&lightRoot, c.status).rgba(), c.color);
        EXPECT_EQ(colorFromUIKitStatus(&darkRoot, c.status).rgba(), c.color);
    }
    EXPECT_EQ(colorFromUIKitStatus(&lightRoot, UIKitStatus::archived).rgba(), 0xFFF5F5F5u);
    EXPECT_EQ(colorFromUIKitStatus(&darkRoot, UIKitStatus::archived).rgba(), 0xFF1E1E1Eu);
    EXPECT_EQ(toString(UIKitStatus::pendingApproval),
              QStringLiteral("UIKitStatus.pendingApproval"));
}

TEST_F(StatusColors, ChartSeriesWrapAroundSevenColours)
{
    EXPECT_EQ(chartColorForDimension(&lightRoot, 7), chartColorForDimension(&lightRoot, 0));
    EXPECT_EQ(chartColorForDimension(&lightRoot, 9).rgba(), 0xFF1E5715u);
    EXPECT_EQ(chartColorForDimension(&darkRoot, 9).rgba(), 0xFF88FB75u);
    EXPECT_EQ(chartColorForDimension(&lightRoot, -1).rgba(), 0xFFD93636u);
}

TEST(TextStyles, SizesWeightsAndSharedObjects)
{
    struct Case
    {
        const char *name;
        const TextStyle &style;
        int size;
        int weight;
        double height;
    };
    const Case cases[] = {
        {"ksHeading1", UIKitTheme::ksHeading1(), 40, 300, 0},
        {"ksHeading5", UIKitTheme::ksHeading5(), 16, 300, 0},
        {"ksHeadingWallet", UIKitTheme::ksHeadingWallet(), 50, 200, 0},
        {"ksBodyTiny", UIKitTheme::ksBodyTiny(), 8, 300, 0},
        {"ksButton", UIKitTheme::ksButton(), 14, 400, 0},
        {"ksLabelExtraSmall", UIKitTheme::ksLabelExtraSmall(), 10, 500, 0},
        {"displayLg", UIKitTheme::displayLg(), 57, 300, 1.12},
        {"labelSm", UIKitTheme::labelSm(), 11, 500, 1.45},
        {"codeSm", UIKitTheme::codeSm(), 12, 400, 1.33},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.style.pixelSize(), c.size);
        EXPECT_EQ(c.style.weight(), c.weight);
        EXPECT_EQ(c.style.height.value_or(0), c.height);
        EXPECT_FALSE(c.style.color.has_value());
    }
    EXPECT_EQ(&UIKitTheme::ksTableCellText(), &UIKitTheme::ksLabelSmall());
    EXPECT_NE(&UIKitTheme::ksBodyRegular(), &UIKitTheme::ksHeading5());
    EXPECT_EQ(UIKitTheme::ksBodyRegular(), UIKitTheme::ksHeading5());
    EXPECT_EQ(UIKitTheme::labelLg(), UIKitTheme::titleSm());
    EXPECT_EQ(UIKitTheme::ksCode().font.family(), UIKitTheme::ksTertiaryFont());
    EXPECT_EQ(UIKitTheme::ksBodySmall().withErrorColor().color->rgba(), 0xFFD93636u);
}

TEST(Themes, DifferWhereTheModesDiffer)
{
    const UIKitThemeData light = UIKitTheme::getLightTheme();
    const UIKitThemeData dark = UIKitTheme::getDarkTheme();
    EXPECT_FALSE(light.isDark());
    EXPECT_TRUE(dark.isDark());
    EXPECT_EQ(light.card.rgba(), 0xFFFAFAFAu);
    EXPECT_EQ(dark.card.rgba(), 0xFF1A1A1Au);
    EXPECT_EQ(light.disabled.rgba(), 0xFFD2D4D9u);
    EXPECT_EQ(dark.disabled.rgba(), 0xFF41454Du);
    EXPECT_EQ(light.text.bodyMedium.color->rgba(), 0xFF141821u);
    EXPECT_EQ(dark.text.bodyMedium.color->rgba(), 0xFFFFFFFFu);
    // A field in error keeps its red border and shows no readable error text.
    EXPECT_EQ(light.input.errorBorder.rgba(), 0xFFD93636u);
    EXPECT_EQ(light.input.error.color->alpha(), 0);
    EXPECT_EQ(dark.input.enabledBorder.rgba(), 0xFF2A2A2Au);
    EXPECT_EQ(light.input.enabledBorder.rgba(), 0xFFE8E8E8u);
    EXPECT_EQ(light.primary, dark.primary);
    const auto &markdown = UIKitTheme::markdownStyleSheet();
    EXPECT_EQ(markdown.heading4.pixelSize(), markdown.heading6.pixelSize());
    EXPECT_NE(markdown.heading4.color, markdown.heading5.color);
}

} // namespace
