#pragma once

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace kestrum::ui_kit {

class PopupMenuController;
class UIKitDropdownMenu;

struct UIKitDropdownMenuWithImplicitControllerOptions
{
    // Builds the anchor; the anchor's own handlers open the menu with showMenu on the
    // controller they are given.
    std::function<QWidget *(QWidget *parent, PopupMenuController *controller)> childBuilder;
    std::vector<UIKitDropdownMenuEntry> items;
    double width = 250;
    std::optional<double> verticalMargin;   // none: 16
    std::optional<double> horizontalMargin; // none: 16
};

// A dropdown menu that owns its controller (created hidden with the element, deleted with it):
// no arrow, closes after a command.
class UIKitDropdownMenuWithImplicitController final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitDropdownMenuWithImplicitController(
        UIKitDropdownMenuWithImplicitControllerOptions options, QWidget *parent = nullptr);

    [[nodiscard]] PopupMenuController *controller() const { return m_controller; }
    [[nodiscard]] UIKitDropdownMenu *menu() const { return m_menu; }
    [[nodiscard]] QWidget *anchor() const { return m_anchor; }

private:
    PopupMenuController *m_controller;
    QWidget *m_anchor = nullptr;
    UIKitDropdownMenu *m_menu = nullptr;
};

} // namespace kestrum::ui_kit
