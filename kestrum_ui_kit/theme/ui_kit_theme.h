#pragma once

#include "kestrum_ui_kit/theme/ui_kit_text_style.h"
#include "kestrum_ui_kit/theme/ui_kit_theme_data.h"

class QWidget;

namespace kestrum::ui_kit {

struct UIKitMarkdownStyleSheet;

// The application's look: the light and dark themes, the dark-mode query and the named text
// styles. Text styles are created on first read and shared for the whole run.
class UIKitTheme final
{
public:
    [[nodiscard]] static UIKitThemeData getLightTheme();
    [[nodiscard]] static UIKitThemeData getDarkTheme();

    // Installs a theme on a region (the main window, or an editor that stays dark in both
    // modes): every colour role asked inside it follows the theme's brightness, and the region's
    // palette changes so that widgets that cache colours are told (QEvent::PaletteChange).
    static void install(QWidget *region, const UIKitThemeData &theme);
    // True exactly when the theme in force at that place has dark brightness.
    [[nodiscard]] static bool isDarkMode(const QWidget *context);

    [[nodiscard]] static const QString &ksPrimaryFont();
    [[nodiscard]] static const QString &ksTertiaryFont();

    static const TextStyle &ksHeading1();
    static const TextStyle &ksHeading2();
    static const TextStyle &ksHeading3();
    static const TextStyle &ksHeading4();
    static const TextStyle &ksHeading5();
    static const TextStyle &ksHeadingWallet();
    static const TextStyle &ksBodyExtraLarge();
    static const TextStyle &ksBodyLarge();
    static const TextStyle &ksBodyRegular();
    static const TextStyle &ksBodySmall();
    static const TextStyle &ksBodyExtraSmall();
    static const TextStyle &ksBodyTiny();
    static const TextStyle &ksLabelLarge();
    static const TextStyle &ksButton();
    static const TextStyle &ksLabelMedium();
    static const TextStyle &ksLabelSmall();
    static const TextStyle &ksLabelExtraSmall();
    static const TextStyle &ksLabelThin();
    static const TextStyle &ksCode();
    // The very ksLabelSmall object.
    static const TextStyle &ksTableCellText();

    static const TextStyle &displayLg();
    static const TextStyle &displayMd();
    static const TextStyle &displaySm();
    static const TextStyle &headlineLg();
    static const TextStyle &headlineMd();
    static const TextStyle &headlineSm();
    static const TextStyle &titleLg();
    static const TextStyle &titleMd();
    static const TextStyle &titleSm();
    static const TextStyle &labelLg();
    static const TextStyle &labelMd();
    static const TextStyle &labelSm();
    static const TextStyle &bodyLg();
    static const TextStyle &bodyMd();
    static const TextStyle &bodySm();
    static const TextStyle &codeSm();

    static const UIKitMarkdownStyleSheet &markdownStyleSheet();
};

} // namespace kestrum::ui_kit
