#include "kestrum_ui_kit/popups/popup_menu_controller.h"

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu.h"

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

UIKitDropdownMenu *PopupMenuMixin::wrapWithDropdownMenu(QWidget *button,
                                                        std::vector<UIKitDropdownMenuEntry> entries,
                                                        std::optional<double> menuWidth,
                                                        QWidget *parent) const
{
    if (!m_popupController)
        throw std::logic_error("popupController is used before it was created");
    UIKitDropdownMenuOptions options;
    options.items = std::move(entries);
    options.width = menuWidth.value_or(250);
    options.keepOpenOnSelect = false;
    options.showArrow = false;
    options.verticalMargin = 16;
    options.horizontalMargin = 16;
    return new UIKitDropdownMenu(button, m_popupController, std::move(options), parent);
}

} // namespace kestrum::ui_kit
