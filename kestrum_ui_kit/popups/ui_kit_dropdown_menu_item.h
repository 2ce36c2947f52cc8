#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/theme/ui_kit_text_style.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

// An entry of the kit's dropdown menus: a label with a tap callback and optional icon, colours,
// sizes and picture; selected entries are highlighted. With a tooltip, the kit's tooltip shows it
// after 400 ms while the pointer rests on the row.
struct UIKitDropdownMenuButtonItem
{
    QString label;
    std::function<void()> onTap;
    UIKitIcon icon;
    std::optional<QColor> iconColor;
    std::optional<double> iconSize;
    std::optional<QColor> labelColor;
    std::optional<double> labelSize;
    std::optional<TextStyle> labelStyle;
    QImage picture;
    bool selected = false;
    std::optional<QString> tooltip;
};

} // namespace kestrum::ui_kit
