#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_geometry.h"
#include "kestrum_core/utils/overloaded.h"

#include <algorithm>

namespace kestrum::ui_kit {

namespace {
using kestrum::core::Overloaded;
} // namespace

double UIKitDropdownMenuGeometry::calcSubmenuSizeByItemsList(
    const std::vector<UIKitDropdownMenuEntry> &entries)
{
    double total = 2 * verticalMenuPadding;
    for (const auto &entry : entries)
        total += std::visit(
            Overloaded{
                [](const UIKitDropdownMenuWidgetItem &item) { return std::max(0.0, item.height); },
                [](const UIKitDropdownMenuDividerItem &) { return dividerHeight; },
                [](const auto &) { return rowHeight; }},
            entry.value);
    return total;
}

double UIKitDropdownMenuGeometry::panelHeight(const std::vector<UIKitDropdownMenuEntry> &entries,
                                              std::optional<double> maxHeight)
{
    const double natural = calcSubmenuSizeByItemsList(entries) + 2;
    return maxHeight ? std::min(natural, *maxHeight) : natural;
}

QPointF UIKitDropdownMenuGeometry::submenuPosition(QPointF entry, QSizeF screen, double width,
                                                   double height)
{
    double x = entry.x();
    if (screen.width() > entry.x() + 2 * width)
        x = entry.x() + width - 3;
    else if (entry.x() - width > 0)
        x = entry.x() - width + 3;
    double y = entry.y();
    if (entry.y() + height > screen.height())
        y = screen.height() - height - 3;
    return {x, y};
}

} // namespace kestrum::ui_kit
