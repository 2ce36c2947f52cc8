#include "kestrum_ui_kit/menus/ks_context_menu.h"

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_body.h"
#include "kestrum_ui_kit/popups/popup_menu.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"

#include <QVBoxLayout>

namespace kestrum::ui_kit {

KsContextMenu::KsContextMenu(QWidget *child, std::vector<UIKitDropdownMenuEntry> items,
                             double width, PopupMenuController *controller, QWidget *parent)
    : QWidget(parent), m_items(std::move(items)), m_width(width),
      m_internalController(new PopupMenuController(this)), m_controller(controller)
{
    PopupMenuOptions options;
    options.showArrow = false;
    options.menuBuilder = [this](QWidget *layer) -> QWidget * {
        return new UIKitDropdownMenuBody(m_items, m_width, std::nullopt, false, this->controller(),
                                         layer);
    };
    m_popup = new PopupMenu(child, this->controller(), std::move(options), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_popup);
}

PopupMenuController *KsContextMenu::controller() const
{
    return m_controller ? m_controller.data() : m_internalController;
}

} // namespace kestrum::ui_kit
