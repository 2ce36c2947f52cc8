#include "kestrum_ui_kit/popups/popup_menu_controller.h"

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

} // namespace kestrum::ui_kit
