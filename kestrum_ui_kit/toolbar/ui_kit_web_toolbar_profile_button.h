#pragma once

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"

#include <QWidget>

#include <vector>

namespace kestrum::ui_kit {

class PopupMenuController;
class UIKitDropdownMenu;
class UIKitWebBaseToolbarButton;

// The top toolbar's 60 x 51 profile button: the user's avatar and a chevron, opening a 250 px
// menu of the entries. It owns its controller.
class UIKitWebToolbarProfileButton final : public QWidget
{
    Q_OBJECT

public:
    // Takes over the avatar.
    UIKitWebToolbarProfileButton(std::vector<UIKitDropdownMenuEntry> items, QWidget *avatar,
                                 QWidget *parent = nullptr);

    [[nodiscard]] PopupMenuController *controller() const { return m_controller; }
    [[nodiscard]] UIKitWebBaseToolbarButton *button() const { return m_button; }
    [[nodiscard]] QWidget *avatar() const { return m_avatar; }

private:
    PopupMenuController *m_controller;
    UIKitWebBaseToolbarButton *m_button = nullptr;
    QWidget *m_avatar = nullptr;
    UIKitDropdownMenu *m_menu = nullptr;
};

} // namespace kestrum::ui_kit
