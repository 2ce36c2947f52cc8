#include "kestrum_ui_kit/buttons/ui_kit_theme_colors.h"

#include "kestrum_ui_kit/theme/ui_kit_theme.h"

namespace kestrum::ui_kit {

QColor themeDisabledColor(const QWidget *context)
{
    return QColor::fromRgba(UIKitTheme::isDarkMode(context) ? 0xFF41454D : 0xFFD2D4D9);
}

QColor themePrimaryColor()
{
    return QColor::fromRgba(0xFFA422E1);
}

} // namespace kestrum::ui_kit
