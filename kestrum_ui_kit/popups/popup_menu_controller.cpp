#include "kestrum_ui_kit/popups/popup_menu_controller.h"

#include "kestrum_ui_kit/popups/popup_menu.h"
#include "kestrum_ui_kit/popups/ui_kit_dropdown_menu_list.h"

#include <stdexcept>

namespace kestrum::ui_kit {

void PopupMenuController::showMenu()
{
    m_shown = true;
    Q_EMIT changed();
}

void PopupMenuController::hideMenu()
{
    m_shown = false;
    Q_EMIT changed();
}

void PopupMenuMixin::initPopupController(QObject *owner)
{
    if (m_popupController)
        throw std::logic_error("popupController was already created for this control");
    m_popupController = new PopupMenuController(owner);
}

void PopupMenuMixin::showPopupMenu()
{
    if (m_popupController)
        m_popupController->showMenu();
}

PopupMenu *PopupMenuMixin::wrapWithDropdownMenu(QWidget *button,
                                                std::vector<UIKitDropdownMenuButtonItem> entries,
                                                double menuWidth, QWidget *parent) const
{
    PopupMenuController *controller = m_popupController;
    PopupMenuOptions options;
    options.horizontalMargin = 16;
    options.verticalMargin = 16;
    options.menuBuilder = [entries = std::move(entries), controller, menuWidth](QWidget *layer) {
        return new UIKitDropdownMenuList(entries, controller, menuWidth, layer);
    };
    return new PopupMenu(button, controller, std::move(options), parent);
}

} // namespace kestrum::ui_kit
