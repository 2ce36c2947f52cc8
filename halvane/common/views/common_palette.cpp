#include "halvane/common/views/common_palette.h"

#include "halvane/i18n/s.h"

#include "kestrum_common/localizations/locale.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QWidget>

#include <stdexcept>

namespace halvane {

namespace common_palette {

using kestrum::ui_kit::UIKitColor;

QColor brandPurple()
{
    return QColor::fromRgba(0xFFA422E1);
}

QColor errorRed()
{
    return QColor::fromRgba(0xFFD93636);
}

QColor secondaryText(const QWidget *context)
{
    return UIKitColor::getTextColorL600D400(context);
}

QColor text(const QWidget *context)
{
    return UIKitColor::getTextColor(context);
}

QColor border(const QWidget *context)
{
    return UIKitColor::getWebBorderColor(context);
}

QColor toolbar(const QWidget *context)
{
    return UIKitColor::getAppToolbarColor(context);
}

QColor canvas(const QWidget *context)
{
    return UIKitColor::getAppCanvasColor(context);
}

} // namespace common_palette

} // namespace halvane
