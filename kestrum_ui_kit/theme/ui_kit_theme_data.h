#pragma once

#include "kestrum_ui_kit/theme/ui_kit_text_style.h"

#include <QColor>
#include <QString>

namespace kestrum::ui_kit {

enum class Brightness { light, dark };
enum class VisualDensity { standard, compact };

// The text-theme slots that the application theme fills (each a named kit style in the
// theme's text colour). Headline large and label medium keep the toolkit defaults: absent.
struct UIKitTextTheme
{
    TextStyle displayLarge, displayMedium, displaySmall;
    TextStyle headlineMedium, headlineSmall;
    TextStyle titleLarge, titleMedium, titleSmall;
    TextStyle bodyLarge, bodyMedium, bodySmall;
    TextStyle labelLarge, labelSmall;
    bool operator==(const UIKitTextTheme &) const = default;
};

struct UIKitSliderTheme
{
    double trackHeight = 2;
    QColor activeTrack, inactiveTrack, thumb;
    double thumbRadius = 8, thumbElevation = 1, thumbPressedElevation = 6;
    QColor overlay;
    double overlayRadius = 16;
    QColor valueIndicator;
    TextStyle valueIndicatorText;
    bool operator==(const UIKitSliderTheme &) const = default;
};

struct UIKitBottomNavigationTheme
{
    QColor background, selectedItem, unselectedItem;
    double elevation = 0, iconSize = 20;
    TextStyle selectedLabel, unselectedLabel;
    bool showLabels = true, fixedLayout = true, feedback = false;
    bool operator==(const UIKitBottomNavigationTheme &) const = default;
};

struct UIKitAppBarTheme
{
    QColor background, iconColor;
    double elevation = 0, iconSize = 20;
    TextStyle title;
    bool operator==(const UIKitAppBarTheme &) const = default;
};

struct UIKitInputDecorationTheme
{
    bool filled = true;
    QColor fill;
    TextStyle label, hint, helper, error;
    int helperMaxLines = 4;
    double borderWidth = 1, borderRadius = 4, labelGap = 4;
    QColor restingBorder, enabledBorder, focusedBorder, errorBorder;
    bool dense = false, collapsed = false, alignLabelWithHint = false;
    bool operator==(const UIKitInputDecorationTheme &) const = default;
};

// One application theme (light or dark): what the application root installs on a region.
struct UIKitThemeData
{
    Brightness brightness = Brightness::light;
    QString targetPlatform = QStringLiteral("iOS");
    QString fontFamily;
    VisualDensity visualDensity = VisualDensity::compact;
    QColor primary, disabled, shadow, divider, dividerTheme;
    QColor scaffoldBackground, canvas, card, cursor;
    double iconSize = 20;
    QColor iconColor, textColor;
    UIKitTextTheme text;
    UIKitSliderTheme slider;
    UIKitBottomNavigationTheme bottomNavigation;
    UIKitAppBarTheme appBar;
    UIKitInputDecorationTheme input;

    [[nodiscard]] bool isDark() const { return brightness == Brightness::dark; }
    bool operator==(const UIKitThemeData &) const = default;
};

} // namespace kestrum::ui_kit
