#pragma once

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace kestrum::ui_kit {

class PopupMenuController;
class UIKitDropdownMenu;
class UIKitWebToolbarIconButton;

struct UIKitWebDropdownIconButtonOptions
{
    std::vector<UIKitDropdownMenuEntry> items;
    UIKitIcon icon;
    std::optional<double> iconSize;
    std::optional<QString> tooltip;
    double menuWidth = 250;
    double width = 51;
    double height = 51;
    bool showChevron = false;
    std::optional<QColor> color;
    bool animatePress = true;
};

// A square toolbar icon button whose press opens a menu of dropdown entries (no arrow, 16 px
// margins, a command closes it). It owns its controller.
class UIKitWebDropdownIconButton final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitWebDropdownIconButton(UIKitWebDropdownIconButtonOptions options,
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
