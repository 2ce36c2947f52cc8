#pragma once

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace kestrum::ui_kit {

class PopupMenuController;
class UIKitAvatar;
class UIKitDropdownMenu;
class UIKitWebDropdownIconButton;
class UIKitWebToolbarIconButton;

// The ready-made 51 x 51 dropdown buttons of the top toolbar (menu width 250).
[[nodiscard]] UIKitWebDropdownIconButton *
createUIKitWebToolbarHelpButton(std::vector<UIKitDropdownMenuEntry> items, QWidget *parent);
[[nodiscard]] UIKitWebDropdownIconButton *
createUIKitWebToolbarEditButton(std::vector<UIKitDropdownMenuEntry> items, QWidget *parent);
[[nodiscard]] UIKitWebDropdownIconButton *
createUIKitWebAddNewButton(std::vector<UIKitDropdownMenuEntry> items, QWidget *parent);

struct ToolbarIconButtonWithMenuOptions
{
    std::vector<UIKitDropdownMenuEntry> items;
    UIKitIcon icon;
    std::optional<double> iconSize;
    double width = 30;
    double height = 30;
    double menuWidth = 200;
    bool isTransparent = false;
    std::optional<QColor> color;
    std::optional<QString> tooltip;
    double borderRadius = 9999;
    std::optional<double> menuMaxHeight;
    std::function<void(bool)> onMenuVisibilityChange;
};

// An icon button (elevated unless transparent) that opens its own menu of entries. It owns its
// controller.
class UIKitWebToolbarIconButtonWithMenu final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitWebToolbarIconButtonWithMenu(ToolbarIconButtonWithMenuOptions options,
                                               QWidget *parent = nullptr);

    [[nodiscard]] PopupMenuController *controller() const { return m_controller; }
    [[nodiscard]] UIKitWebToolbarIconButton *button() const { return m_button; }
    [[nodiscard]] UIKitDropdownMenu *menu() const { return m_menu; }

private:
    PopupMenuController *m_controller;
    UIKitWebToolbarIconButton *m_button = nullptr;
    UIKitDropdownMenu *m_menu = nullptr;
};

} // namespace kestrum::ui_kit
