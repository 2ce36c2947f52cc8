#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include "kestrum_ui_kit/theme/ui_kit_fonts.h"
#include "kestrum_ui_kit/theme/ui_kit_markdown_style_sheet.h"
#include "kestrum_ui_kit/theme/ui_kit_scope.h"

#include <QPalette>
#include <QWidget>

namespace kestrum::ui_kit {

namespace {
const QColor kPrimaryPurple = QColor::fromRgba(0xFFA422E1);
const QColor kThemeOrange = QColor::fromRgba(0xFFFF5C00);
const QColor kThemeWhite = QColor::fromRgba(0xFFFFFFFF);
const QColor kBlack = QColor::fromRgba(0xFF000000);
const QColor kThemeGrey = QColor::fromRgba(0xFF9E9E9E);
const QColor kThemeInk = QColor::fromRgba(0xFF141821);
const QColor kThemeErrorRed = QColor::fromRgba(0xFFD93636);

TextStyle lexend(int size, int weight, std::optional<double> height = std::nullopt)
{
    return TextStyle::make(UIKitTheme::ksPrimaryFont(), size, weight, height);
}

TextStyle mono(int size, int weight, std::optional<double> height = std::nullopt)
{
    return TextStyle::make(UIKitTheme::ksTertiaryFont(), size, weight, height);
}

UIKitTextTheme textTheme(const QColor &color)
{
    UIKitTextTheme text;
    text.displayLarge = UIKitTheme::ksHeading1().withColor(color);
    text.displayMedium = UIKitTheme::ksHeading2().withColor(color);
    text.displaySmall = UIKitTheme::ksHeading3().withColor(color);
    text.headlineMedium = UIKitTheme::ksHeading4().withColor(color);
    text.headlineSmall = UIKitTheme::ksHeading5().withColor(color);
    text.titleLarge = UIKitTheme::ksHeading5().withColor(color);
    text.titleMedium = UIKitTheme::ksBodySmall().withColor(color);
    text.titleSmall = UIKitTheme::ksBodyExtraSmall().withColor(color);
    text.bodyLarge = UIKitTheme::ksBodyLarge().withColor(color);
    text.bodyMedium = UIKitTheme::ksBodyRegular().withColor(color);
    text.bodySmall = UIKitTheme::ksBodyExtraSmall().withColor(color);
    text.labelLarge = UIKitTheme::ksButton().withColor(color);
    text.labelSmall = UIKitTheme::ksBodyExtraSmall().withColor(color);
    return text;
}

// The settings both themes share; the callers set what differs by brightness.
UIKitThemeData baseTheme()
{
    UIKitThemeData theme;
    theme.fontFamily = UIKitTheme::ksPrimaryFont();
    // Compact is what the toolkit picks on a desktop host, so both themes agree.
    theme.visualDensity = VisualDensity::compact;
    theme.primary = kPrimaryPurple;
    theme.shadow = kBlack;
    theme.divider = kThemeGrey;
    theme.cursor = kPrimaryPurple;
    theme.iconSize = 20;
    theme.slider.activeTrack = kThemeOrange;
    theme.slider.inactiveTrack = kPrimaryPurple;
    theme.slider.thumb = kThemeWhite;
    theme.slider.overlay = QColor::fromRgba(0x80FF5C00);
    theme.bottomNavigation.selectedLabel = UIKitTheme::ksLabelSmall();
    theme.bottomNavigation.unselectedLabel = UIKitTheme::ksLabelSmall();
    auto &input = theme.input;
    input.label = UIKitTheme::ksHeading5().withColor(kPrimaryPurple);
    input.helper = UIKitTheme::ksBodyExtraSmall();
    input.error = UIKitTheme::ksHeading5().withColor(Qt::transparent);
    input.restingBorder = Qt::transparent;
    input.focusedBorder = kPrimaryPurple;
    input.errorBorder = kThemeErrorRed;
    return theme;
}

QPalette paletteFor(const UIKitThemeData &theme)
{
    QPalette palette;
    palette.setColor(QPalette::Window, theme.scaffoldBackground);
    palette.setColor(QPalette::Base, theme.canvas);
    palette.setColor(QPalette::Text, theme.textColor);
    palette.setColor(QPalette::WindowText, theme.textColor);
    palette.setColor(QPalette::ButtonText, theme.textColor);
    palette.setColor(QPalette::Button, theme.card);
    palette.setColor(QPalette::Highlight, theme.primary);
    palette.setColor(QPalette::PlaceholderText, theme.input.hint.color.value_or(kThemeGrey));
    return palette;
}
} // namespace

UIKitThemeData UIKitTheme::getLightTheme()
{
    UIKitThemeData theme = baseTheme();
    theme.brightness = Brightness::light;
    theme.disabled = QColor::fromRgba(0xFFD2D4D9);
    theme.dividerTheme = QColor::fromRgba(0xFFE8E8E8);
    theme.scaffoldBackground = kThemeWhite;
    theme.canvas = kThemeWhite;
    theme.card = QColor::fromRgba(0xFFFAFAFA);
    theme.iconColor = kThemeInk;
    theme.textColor = kThemeInk;
    theme.text = textTheme(kThemeInk);
    theme.slider.valueIndicator = QColor::fromRgba(0xFFFAFAFA);
    theme.slider.valueIndicatorText = ksLabelSmall().withColor(kBlack);
    theme.bottomNavigation.background = kThemeWhite;
    theme.bottomNavigation.selectedItem = kPrimaryPurple;
    theme.bottomNavigation.unselectedItem = kThemeGrey;
    theme.appBar.background = QColor::fromRgba(0xFFFAFAFA);
    theme.appBar.iconColor = kThemeInk;
    theme.appBar.title = ksHeading5().withColor(kThemeInk);
    theme.input.fill = kThemeWhite;
    theme.input.hint = ksHeading5().withColor(QColor::fromRgba(0xFFB8BABF));
    theme.input.enabledBorder = QColor::fromRgba(0xFFE8E8E8);
    return theme;
}

UIKitThemeData UIKitTheme::getDarkTheme()
{
    UIKitThemeData theme = baseTheme();
    theme.brightness = Brightness::dark;
    theme.disabled = QColor::fromRgba(0xFF41454D);
    theme.dividerTheme = QColor::fromRgba(0xFF2A2A2A);
    theme.scaffoldBackground = QColor::fromRgba(0xFF121212);
    theme.canvas = QColor::fromRgba(0xFF121212);
    theme.card = QColor::fromRgba(0xFF1A1A1A);
    theme.iconColor = kThemeWhite;
    theme.textColor = kThemeWhite;
    theme.text = textTheme(kThemeWhite);
    theme.slider.valueIndicator = QColor::fromRgba(0xFF1A1A1A);
    theme.slider.valueIndicatorText = ksLabelSmall().withColor(kThemeWhite);
    theme.bottomNavigation.background = QColor::fromRgba(0xFF121212);
    theme.bottomNavigation.selectedItem = QColor::fromRgba(0xFFD291F1);
    theme.bottomNavigation.unselectedItem = QColor::fromRgba(0xFFB8BABF);
    theme.appBar.background = QColor::fromRgba(0xFF1A1A1A);
    theme.appBar.iconColor = kThemeWhite;
    theme.appBar.title = ksHeading5().withColor(kThemeWhite);
    theme.input.fill = QColor::fromRgba(0xFF121212);
    theme.input.hint = ksHeading5().withColor(kThemeWhite);
    theme.input.enabledBorder = QColor::fromRgba(0xFF2A2A2A);
    return theme;
}

void UIKitTheme::install(QWidget *region, const UIKitThemeData &theme)
{
    UIKitScope::setDark(region, theme.isDark());
    QFont font = region->font();
    font.setFamily(theme.fontFamily);
    region->setFont(font);
    // A palette change reaches every descendant, also when only the brightness changed.
    region->setPalette(paletteFor(theme));
    region->update();
}

bool UIKitTheme::isDarkMode(const QWidget *context)
{
    return UIKitScope::isDark(context);
}

const QString &UIKitTheme::ksPrimaryFont()
{
    static const QString family = UIKitFonts::primaryFamily();
    return family;
}

const QString &UIKitTheme::ksTertiaryFont()
{
    static const QString family = UIKitFonts::monospaceFamily();
    return family;
}

#define KS_STYLE(name, expression)                                                                 \
    const TextStyle &UIKitTheme::name()                                                            \
    {                                                                                              \
        static const TextStyle style = expression;                                                 \
        return style;                                                                              \
    }

KS_STYLE(ksHeading1, lexend(40, 300))
KS_STYLE(ksHeading2, lexend(32, 300))
KS_STYLE(ksHeading3, lexend(24, 300))
KS_STYLE(ksHeading4, lexend(20, 300))
KS_STYLE(ksHeading5, lexend(16, 300))
KS_STYLE(ksHeadingWallet, lexend(50, 200))
KS_STYLE(ksBodyExtraLarge, lexend(22, 300))
KS_STYLE(ksBodyLarge, lexend(18, 300))
KS_STYLE(ksBodyRegular, lexend(16, 300))
KS_STYLE(ksBodySmall, lexend(14, 300))
KS_STYLE(ksBodyExtraSmall, lexend(12, 300))
KS_STYLE(ksBodyTiny, lexend(8, 300))
KS_STYLE(ksLabelLarge, lexend(14, 400))
KS_STYLE(ksButton, lexend(14, 400))
KS_STYLE(ksLabelMedium, lexend(12, 400))
KS_STYLE(ksLabelSmall, lexend(12, 400))
KS_STYLE(ksLabelExtraSmall, lexend(10, 500))
KS_STYLE(ksLabelThin, lexend(12, 300))
KS_STYLE(ksCode, mono(14, 300))
KS_STYLE(displayLg, lexend(57, 300, 1.12))
KS_STYLE(displayMd, lexend(45, 300, 1.16))
KS_STYLE(displaySm, lexend(36, 300, 1.22))
KS_STYLE(headlineLg, lexend(32, 400, 1.25))
KS_STYLE(headlineMd, lexend(28, 400, 1.29))
KS_STYLE(headlineSm, lexend(24, 400, 1.33))
KS_STYLE(titleLg, lexend(22, 500, 1.27))
KS_STYLE(titleMd, lexend(16, 500, 1.5))
KS_STYLE(titleSm, lexend(14, 500, 1.43))
KS_STYLE(labelLg, lexend(14, 500, 1.43))
KS_STYLE(labelMd, lexend(12, 500, 1.33))
KS_STYLE(labelSm, lexend(11, 500, 1.45))
KS_STYLE(bodyLg, lexend(16, 400, 1.5))
KS_STYLE(bodyMd, lexend(14, 400, 1.43))
KS_STYLE(bodySm, lexend(12, 400, 1.33))
KS_STYLE(codeSm, mono(12, 400, 1.33))

#undef KS_STYLE

const TextStyle &UIKitTheme::ksTableCellText()
{
    return ksLabelSmall();
}

const UIKitMarkdownStyleSheet &UIKitTheme::markdownStyleSheet()
{
    static const UIKitMarkdownStyleSheet sheet = [] {
        UIKitMarkdownStyleSheet s;
        s.link = ksBodyRegular().withColor(kThemeGrey);
        s.paragraph = s.listItem = s.preformatted = ksBodyRegular();
        s.inlineCode = s.codeBlock = ksCode();
        s.heading1 = ksHeading1();
        s.heading2 = ksHeading2();
        s.heading3 = ksHeading3();
        s.heading4 = ksHeading5().withColor(kThemeGrey);
        s.heading5 = ksHeading5().withColor(kThemeOrange);
        s.heading6 = ksHeading5().withColor(kPrimaryPurple);
        s.emphasis = s.strong = s.strikeThrough = ksBodyRegular();
        s.blockquoteText = s.imageText = s.checkbox = s.listBullet = ksBodyRegular();
        s.tableHead = s.tableBody = ksBodySmall();
        s.blockquoteFill = Qt::transparent;
        s.blockquoteBorder = kThemeGrey;
        s.codeBlockFill = QColor::fromRgba(0xFF50CC3D);
        s.horizontalRule = kThemeGrey;
        return s;
    }();
    return sheet;
}

} // namespace kestrum::ui_kit
