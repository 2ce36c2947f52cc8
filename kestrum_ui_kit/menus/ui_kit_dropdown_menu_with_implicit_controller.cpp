#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_with_implicit_controller.h"

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"

#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitDropdownMenuWithImplicitController::UIKitDropdownMenuWithImplicitController(
    UIKitDropdownMenuWithImplicitControllerOptions options, QWidget *parent)
    : QWidget(parent), m_controller(new PopupMenuController(this))
{
    setObjectName(QStringLiteral("hv-dropdown-menu-implicit"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_anchor = options.childBuilder ? options.childBuilder(this, m_controller) : nullptr;
    if (!m_anchor)
        m_anchor = new QWidget;
    UIKitDropdownMenuOptions menu;
    menu.items = std::move(options.items);
    menu.width = options.width;
    menu.keepOpenOnSelect = false;
    menu.showArrow = false;
    menu.verticalMargin = options.verticalMargin.value_or(16);
    menu.horizontalMargin = options.horizontalMargin.value_or(16);
    m_menu = new UIKitDropdownMenu(m_anchor, m_controller, std::move(menu), this);
    layout->addWidget(m_menu);
}

} // namespace kestrum::ui_kit
