#pragma once

#include "halvane/common/menus/menu_item.h"

#include <optional>
#include <vector>

namespace halvane {

// Depth-first searches of a menu tree: items in list order, an item before its children,
// and only groups are descended into.
class NestedMenusUtils
{
public:
    // The ids from the top-level ancestor down to the first item with `id` (its own id last);
    // nothing when no item has that id.
    template <typename T>
    [[nodiscard]] static std::optional<std::vector<T>>
    getBreadcrumbs(const std::vector<MenuItemPtr<T>> &items, T id)
    {
        std::vector<T> path;
        if (findPath(items, id, path))
            return path;
        return std::nullopt;
    }

    // The first item with `id` in depth-first order; null when absent.
    template <typename T>
    [[nodiscard]] static MenuItemPtr<T> deepFindById(const std::vector<MenuItemPtr<T>> &items, T id)
    {
        for (const MenuItemPtr<T> &item : items) {
            if (item->id() == id)
                return item;
            if (const auto *group = dynamic_cast<const GroupHeaderMenuItem<T> *>(item.get())) {
                if (MenuItemPtr<T> found = deepFindById(group->children(), id))
                    return found;
            }
        }
        return nullptr;
    }

private:
    template <typename T>
    static bool findPath(const std::vector<MenuItemPtr<T>> &items, T id, std::vector<T> &path)
    {
        for (const MenuItemPtr<T> &item : items) {
            if (item->id() == id) {
                path.push_back(id);
                return true;
            }
            if (const auto *group = dynamic_cast<const GroupHeaderMenuItem<T> *>(item.get())) {
                path.push_back(item->id());
                if (findPath(group->children(), id, path))
                    return true;
                path.pop_back();
            }
        }
        return false;
    }
};

} // namespace halvane
