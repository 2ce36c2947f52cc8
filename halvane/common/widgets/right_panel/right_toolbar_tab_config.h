#pragma once

#include "halvane/common/utils/identity_callback.h"

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace halvane {

// One tab of the right toolbar's vertical strip.
struct RightToolbarTabConfig
{
    kestrum::ui_kit::UIKitIcon icon;
    kestrum::ui_kit::UIKitIcon selectedIcon;
    IdentityCallback onTap;
    QString label;
    bool isSelected = false;
    std::optional<QColor> color;

    bool operator==(const RightToolbarTabConfig &) const = default;
};

// Tab lists are compared by identity when the strip is rebuilt.
using RightToolbarTabList = std::shared_ptr<const std::vector<RightToolbarTabConfig>>;

// The selection rules of the vertical tab strip, apart from its drawing.
class RightToolbarTabsSelection
{
public:
    RightToolbarTabsSelection(RightToolbarTabList tabs, bool allowDeselect);

    [[nodiscard]] int selectedIndex() const { return m_selectedIndex; }
    [[nodiscard]] const RightToolbarTabList &tabs() const { return m_tabs; }

    // A different list object recomputes the selection; the same object keeps it.
    void setTabs(RightToolbarTabList tabs);
    void setAllowDeselect(bool allowDeselect) { m_allowDeselect = allowDeselect; }
    // Selects (or, when allowed, deselects) tab i, then runs its callback.
    void tap(int index);

    // The first tab marked selected, or -1.
    [[nodiscard]] static int initialSelection(const RightToolbarTabList &tabs);

private:
    RightToolbarTabList m_tabs;
    bool m_allowDeselect;
    int m_selectedIndex;
};

} // namespace halvane
