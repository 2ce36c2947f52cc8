#pragma once

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"

#include <QPointF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace kestrum::ui_kit {

// Sizes and placement of dropdown panels, computed before the panel is built.
struct UIKitDropdownMenuGeometry
{
    static constexpr double verticalMenuPadding = 8;
    static constexpr double rowHeight = 35;
    static constexpr double dividerHeight = 12;

    // 2 x padding plus 35 per command, check-box, submenu or title, the claimed height of an
    // element entry and 12 per divider.
    [[nodiscard]] static double
    calcSubmenuSizeByItemsList(const std::vector<UIKitDropdownMenuEntry> &entries);
    // The list height plus the 1 px border at top and bottom, capped by maxHeight.
    [[nodiscard]] static double panelHeight(const std::vector<UIKitDropdownMenuEntry> &entries,
                                            std::optional<double> maxHeight);
    // Where a submenu panel of the size opens for an entry at the global position on a screen:
    // to the right overlapping the parent by 3 px when there is room for two panels, else to
    // the left, else at the entry's x; moved up to end 3 px above the bottom when it would pass
    // it.
    [[nodiscard]] static QPointF submenuPosition(QPointF entry, QSizeF screen, double width,
                                                 double height);
};

} // namespace kestrum::ui_kit
