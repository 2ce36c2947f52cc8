#pragma once

#include <QColor>

class QWidget;

namespace kestrum::ui_kit {

// The kit's palette. Every role takes the widget where the colour is used and answers with its
// dark or light value according to the theme in force there (UIKitTheme::isDarkMode); roles
// whose two values are equal still ask. Nothing is cached.
class UIKitColor final
{
public:
    static QColor getTextColor(const QWidget *context);
    static QColor getTextColorL600D400(const QWidget *context);
    static QColor getTextColorL800D50(const QWidget *context);
    static QColor getAppCanvasColor(const QWidget *context);
    static QColor getWebCanvasColor(const QWidget *context) { return getAppCanvasColor(context); }
    static QColor getAppCardColor(const QWidget *context);
    static QColor getWebCardColor(const QWidget *context) { return getAppCardColor(context); }
    static QColor getAppToolbarColor(const QWidget *context);
    static QColor getWebBorderColor(const QWidget *context);
    static QColor getBorderColor(const QWidget *context) { return getWebBorderColor(context); }
    static QColor getWebProjectBlockColor(const QWidget *context);
    static QColor getBackground1(const QWidget *context);
    static QColor getBackground3(const QWidget *context);
    static QColor getBackground4(const QWidget *context);
    static QColor getBorder1(const QWidget *context);
    static QColor getBorder2(const QWidget *context);
    static QColor getForeground1(const QWidget *context);
    static QColor getForeground2(const QWidget *context);
    static QColor getForeground3(const QWidget *context);
    static QColor getForeground4(const QWidget *context);
    static QColor getForeground5(const QWidget *context);
    static QColor getPrimary1(const QWidget *context);
    static QColor getPrimary2(const QWidget *context);
    static QColor getPrimaryButton(const QWidget *context);
    static QColor getSuccess1(const QWidget *context);
    static QColor getSuccess2(const QWidget *context);
    static QColor getWarning1(const QWidget *context);
    static QColor getWarning2(const QWidget *context);
    static QColor getDanger1(const QWidget *context);
    static QColor getBlue1(const QWidget *context);
    static QColor getBlue2(const QWidget *context);
    static QColor getAccent2(const QWidget *context);
    static QColor getKanbanInCalibrationColor(const QWidget *context);
    static QColor getElevationShadowColor(const QWidget *context);
    static QColor getWhite(const QWidget *context);
    static QColor getLightGridPaintColor(const QWidget *context);
    static QColor getSolidGridPaintColor(const QWidget *context);

    static QColor getColorWhenCuboidHasUniqueSize();
    // Black at 60 %: the dimmed backdrop behind overlays.
    static const QColor &overlayBackgroundDim();

    // Each of red, green and blue times (1 - percent/100), clamped and rounded half away from
    // zero; alpha unchanged.
    static QColor darken(const QColor &color, int percent = 10);
    // Each of red, green and blue moved toward 255 by percent of the remaining distance.
    static QColor lighten(const QColor &color, int percent);
    // Shows the widget at 30 % opacity when the flag is set; otherwise leaves it untouched
    // (an opacity effect set by an earlier call is removed).
    static void desaturate(bool desaturated, QWidget *widget);

    // An opacity o as the 8-bit alpha o x 255, rounded half away from zero.
    static QColor withOpacity(const QColor &color, double opacity);
};

} // namespace kestrum::ui_kit
