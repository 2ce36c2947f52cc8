#pragma once

#include "halvane/common/menus/left_nav_menu_id.h"
#include "halvane/common/menus/menu_state.h"

namespace halvane {

// The left navigation's menu tree, its active entry and whether the sliding panel is open.
class LeftNavState : public MenuState<LeftNavMenuId>
{
public:
    LeftNavState() = default;
    LeftNavState(std::vector<MenuItemPtr<LeftNavMenuId>> items,
                 std::optional<LeftNavMenuId> activeItemId, bool isOpened)
        : MenuState(std::move(items), activeItemId), m_isOpened(isOpened)
    {}

    [[nodiscard]] bool isOpened() const { return m_isOpened; }

    // Deep copy with the transformation (identity when none); fields not given are kept.
    [[nodiscard]] LeftNavState
    copy(std::optional<LeftNavMenuId> activeItemId = std::nullopt,
         const MenuItemTransformation<LeftNavMenuId> &transformation = {},
         std::optional<bool> isOpened = std::nullopt) const
    {
        const MenuItemTransformation<LeftNavMenuId> applied =
            transformation ? transformation : noOpMenuItemTransformation<LeftNavMenuId>;
        return LeftNavState(deepCopyItemsWithTransformation(applied),
                            activeItemId ? activeItemId : this->activeItemId(),
                            isOpened.value_or(m_isOpened));
    }

    // The complete tree: every entry inactive, groups expanded except Analytics.
    [[nodiscard]] static std::vector<MenuItemPtr<LeftNavMenuId>> completeMenuTree();
    // The tree, no active id, closed.
    [[nodiscard]] static LeftNavState initial();

    bool operator==(const LeftNavState &other) const
    {
        return MenuState::operator==(other) && m_isOpened == other.m_isOpened;
    }

private:
    bool m_isOpened = false;
};

} // namespace halvane
