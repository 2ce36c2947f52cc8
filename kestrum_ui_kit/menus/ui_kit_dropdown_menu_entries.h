#pragma once

#include "kestrum_ui_kit/popups/ui_kit_dropdown_menu_item.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <variant>
#include <vector>

namespace kestrum::ui_kit {

struct UIKitDropdownMenuEntry;

enum class UIKitDropdownCheckBoxItemIconPosition { left, right };

// A row with a ticked or empty box; a tap calls onTap and the menu stays open.
struct UIKitDropdownCheckBoxItem
{
    QString label;
    bool selected = false;
    std::optional<QColor> color;
    std::function<void()> onTap;
    UIKitDropdownCheckBoxItemIconPosition iconPosition =
        UIKitDropdownCheckBoxItemIconPosition::left;
    UIKitIcon checkedIcon = UIKitIcon::solid(0xF14A);
    UIKitIcon uncheckedIcon = UIKitIcon::light(0xF0C8);
};

// A command row that opens a submenu of its entries beside the panel on hover.
struct UIKitDropdownMenuSubmenuItem
{
    QString label;
    UIKitIcon icon;
    std::vector<UIKitDropdownMenuEntry> items;
    std::function<void()> onTap;
    bool selected = false;
};

// A section caption.
struct UIKitDropdownMenuTitleItem
{
    QString text;
    bool emphasized = false;
    bool centered = false;
    bool upperCase = true;
};

// A section caption with a close icon at the right.
struct UIKitDropdownMenuTitleItemWithAction
{
    UIKitDropdownMenuTitleItem title;
    std::function<void()> onAction;
};

// Any element; it claims the given height in the panel.
struct UIKitDropdownMenuWidgetItem
{
    std::function<QWidget *(QWidget *parent)> child;
    double height = 35;
};

struct UIKitDropdownMenuDividerItem
{
};

// One entry of a kit dropdown menu (commands are UIKitDropdownMenuButtonItem).
struct UIKitDropdownMenuEntry
{
    std::variant<UIKitDropdownMenuButtonItem, UIKitDropdownCheckBoxItem,
                 UIKitDropdownMenuSubmenuItem, UIKitDropdownMenuTitleItem,
                 UIKitDropdownMenuTitleItemWithAction, UIKitDropdownMenuWidgetItem,
                 UIKitDropdownMenuDividerItem>
        value;

    template <typename T> UIKitDropdownMenuEntry(T entry) : value(std::move(entry)) {}
};

} // namespace kestrum::ui_kit
