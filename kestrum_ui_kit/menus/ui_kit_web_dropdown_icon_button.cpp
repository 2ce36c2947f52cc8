#include "kestrum_ui_kit/menus/ui_kit_web_dropdown_icon_button.h"

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"

#include <QPointer>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitWebDropdownIconButton::UIKitWebDropdownIconButton(UIKitWebDropdownIconButtonOptions options,
                                                       QWidget *parent)
    : QWidget(parent), m_controller(new PopupMenuController(this))
{
    ToolbarIconButtonOptions button;
    button.icon = options.icon;
    button.iconSize = options.iconSize;
    button.borderRadius = 0;
    button.width = options.width;
    button.height = options.height;
    button.showChevron = options.showChevron;
    button.animatePress = options.animatePress;
    button.color = options.color;
    button.tooltip = options.tooltip;
    QPointer<PopupMenuController> controller = m_controller;
    button.onPressed = [controller] {
        if (controller)
            controller->showMenu();
    };
    m_button = new UIKitWebToolbarIconButton(button, parent);
    UIKitDropdownMenuOptions menu;
    menu.items = std::move(options.items);
    menu.width = options.menuWidth;
    menu.keepOpenOnSelect = false;
    menu.showArrow = false;
    menu.verticalMargin = 16;
    menu.horizontalMargin = 16;
    m_menu = new UIKitDropdownMenu(m_button, m_controller, std::move(menu), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_menu);
}

} // namespace kestrum::ui_kit
