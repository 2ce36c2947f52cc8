#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kestrum::ui_kit {

namespace {
QColor byMode(const QWidget *context, QRgb dark, QRgb light)
{
    return QColor::fromRgba(UIKitTheme::isDarkMode(context) ? dark : light);
}

int channel(double value)
{
    return static_cast<int>(std::clamp(std::round(value), 0.0, 255.0));
}

constexpr const char *kDesaturateEffect = "kestrumUiKitDesaturate";
} // namespace

#define KS_ROLE(name, dark, light)                                                                 \
    QColor UIKitColor::name(const QWidget *context)                                                \
    {                                                                                              \
        return byMode(context, dark, light);                                                       \
    }

KS_ROLE(getTextColor, 0xFFFFFFFF, 0xFF000000)
KS_ROLE(getTextColorL600D400, 0xFFB8BABF, 0xFF676B73)
KS_ROLE(getTextColorL800D50, 0xFFFFFFFF, 0xFF292C33)
KS_ROLE(getAppCanvasColor, 0xFF121212, 0xFFFFFFFF)
KS_ROLE(getAppCardColor, 0xFF1E1E1E, 0xFFF5F5F5)
KS_ROLE(getAppToolbarColor, 0xFF1A1A1A, 0xFFFAFAFA)
KS_ROLE(getWebBorderColor, 0xFF2A2A2A, 0xFFE8E8E8)
KS_ROLE(getWebProjectBlockColor, 0xFF1B1B1B, 0xFFFFFFFF)
KS_ROLE(getBackground1, 0xFF121212, 0xFFF7F9FC)
KS_ROLE(getBackground3, 0xFF292C33, 0xFFFFFFFF)
KS_ROLE(getBackground4, 0xCC1B1B1B, 0xCCFFFFFF)
KS_ROLE(getBorder1, 0xFF676B73, 0xFFD2D4D9)
KS_ROLE(getBorder2, 0xFF292C33, 0xFFE6E8ED)
KS_ROLE(getForeground1, 0xFFFFFFFF, 0xFF1B1B1B)
KS_ROLE(getForeground2, 0xFFD2D4D9, 0xFF292C33)
KS_ROLE(getForeground3, 0xFF9C9FA6, 0xFF676B73)
KS_ROLE(getForeground4, 0xFF9C9FA6, 0xFF9C9FA6)
KS_ROLE(getForeground5, 0xFFB8BABF, 0xFFFFFFFF)
KS_ROLE(getPrimary1, 0xFFD291F1, 0xFFA422E1)
KS_ROLE(getPrimary2, 0xFF6B238C, 0xFFF7E5FF)
KS_ROLE(getPrimaryButton, 0xFFA422E1, 0xFFA422E1)
KS_ROLE(getSuccess1, 0xFF50CC3D, 0xFF50CC3D)
KS_ROLE(getSuccess2, 0xFF227016, 0xFFD7F7D2)
KS_ROLE(getWarning1, 0xFFF7B100, 0xFFF7B100)
KS_ROLE(getWarning2, 0xFFCB950D, 0xFFFFF4D9)
KS_ROLE(getDanger1, 0xFFD93636, 0xFFD93636)
KS_ROLE(getBlue1, 0xFF6FC1E0, 0xFF6FC1E0)
KS_ROLE(getBlue2, 0xFF40A2C7, 0xFFCBE7EE)
KS_ROLE(getAccent2, 0xFFB24E2D, 0xFFFFB499)
KS_ROLE(getKanbanInCalibrationColor, 0xFFCFC8D7, 0xFF8B7FA1)
KS_ROLE(getElevationShadowColor, 0xFF000000, 0xFF000000)
KS_ROLE(getWhite, 0xFFFFFFFF, 0xFFFFFFFF)

#undef KS_ROLE

QColor UIKitColor::getLightGridPaintColor(const QWidget *context)
{
    return UIKitTheme::isDarkMode(context) ? lighten(QColor::fromRgba(0xFF121212), 5)
                                           : darken(QColor::fromRgba(0xFFFFFFFF), 5);
}

QColor UIKitColor::getSolidGridPaintColor(const QWidget *context)
{
    return UIKitTheme::isDarkMode(context) ? lighten(QColor::fromRgba(0xFF121212), 10)
                                           : darken(QColor::fromRgba(0xFFFFFFFF), 10);
}

QColor UIKitColor::getColorWhenCuboidHasUniqueSize()
{
    return QColor::fromRgba(0xFFFF5C00);
}

const QColor &UIKitColor::overlayBackgroundDim()
{
    static const QColor dim = QColor::fromRgba(0x99000000);
    return dim;
}

QColor UIKitColor::darken(const QColor &color, int percent)
{
    const double factor = 1.0 - percent / 100.0;
    return QColor(channel(color.red() * factor), channel(color.green() * factor),
                  channel(color.blue() * factor), color.alpha());
}

QColor UIKitColor::lighten(const QColor &color, int percent)
{
    const auto toward = [percent](int c) { return channel(c + (255 - c) * percent / 100.0); };
    return QColor(toward(color.red()), toward(color.green()), toward(color.blue()), color.alpha());
}

void UIKitColor::desaturate(bool desaturated, QWidget *widget)
{
    auto *existing = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
    const bool ours = existing && existing->property(kDesaturateEffect).toBool();
    if (!desaturated) {
        if (ours)
            widget->setGraphicsEffect(nullptr);
        return;
    }
    if (ours)
        return;
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(0.3);
    effect->setProperty(kDesaturateEffect, true);
    widget->setGraphicsEffect(effect);
}

QColor UIKitColor::withOpacity(const QColor &color, double opacity)
{
    QColor copy = color;
    copy.setAlpha(channel(std::clamp(opacity, 0.0, 1.0) * 255.0));
    return copy;
}

} // namespace kestrum::ui_kit
