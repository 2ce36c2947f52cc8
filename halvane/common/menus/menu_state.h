#pragma once

#include "halvane/common/menus/nested_menus_utils.h"

#include <optional>
#include <vector>

namespace halvane {

// The tree of a side menu and the id of its active item.
template <typename T> class MenuState
{
public:
    MenuState() = default;
    MenuState(std::vector<MenuItemPtr<T>> items, std::optional<T> activeItemId = std::nullopt)
        : m_items(std::move(items)), m_activeItemId(activeItemId)
    {}

    [[nodiscard]] const std::vector<MenuItemPtr<T>> &items() const { return m_items; }
    [[nodiscard]] const std::optional<T> &activeItemId() const { return m_activeItemId; }

    [[nodiscard]] std::vector<MenuItemPtr<T>>
    deepCopyItemsWithTransformation(const MenuItemTransformation<T> &transformation) const
    {
        std::vector<MenuItemPtr<T>> copied;
        copied.reserve(m_items.size());
        for (const MenuItemPtr<T> &item : m_items)
            copied.push_back(item->deepCopy(transformation));
        return copied;
    }

    // Deep-copied items with the given or the old active id.
    [[nodiscard]] MenuState copy(std::optional<T> activeItemId,
                                 const MenuItemTransformation<T> &transformation) const
    {
        return MenuState(deepCopyItemsWithTransformation(transformation),
                         activeItemId ? activeItemId : m_activeItemId);
    }

    [[nodiscard]] MenuItemPtr<T> getMenuItem(T id) const
    {
        return NestedMenusUtils::deepFindById(m_items, id);
    }

    bool operator==(const MenuState &other) const
    {
        return sameMenuItems(m_items, other.m_items) && m_activeItemId == other.m_activeItemId;
    }

private:
    std::vector<MenuItemPtr<T>> m_items;
    std::optional<T> m_activeItemId;
};

} // namespace halvane
