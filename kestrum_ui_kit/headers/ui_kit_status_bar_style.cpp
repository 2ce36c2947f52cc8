#include "kestrum_ui_kit/headers/ui_kit_status_bar_style.h"

#include "kestrum_ui_kit/theme/ui_kit_theme.h"

namespace kestrum::ui_kit {

UIKitStatusBarStyle defaultStatusBarStyle(const QWidget *context)
{
    return UIKitTheme::isDarkMode(context) ? UIKitStatusBarStyle::light : UIKitStatusBarStyle::dark;
}

} // namespace kestrum::ui_kit
