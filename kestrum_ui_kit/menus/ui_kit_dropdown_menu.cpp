#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu.h"

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_body.h"
#include "kestrum_ui_kit/popups/popup_menu.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {
std::optional<bool> selectedOf(const UIKitDropdownMenuEntry &entry)
{
    return std::visit(
        [](const auto &item) -> std::optional<bool> {
            if constexpr (requires { item.selected; })
                return item.selected;
            else
                return std::nullopt;
        },
        entry.value);
}
} // namespace

UIKitDropdownMenu::UIKitDropdownMenu(QWidget *anchor, PopupMenuController *controller,
                                     UIKitDropdownMenuOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_controller(controller)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_popup = new PopupMenu(anchor, controller, {}, this);
    layout->addWidget(m_popup);
    applyToPopup();
}

void UIKitDropdownMenu::applyToPopup()
{
    PopupMenuOptions popup;
    popup.menuBuilder = [this](QWidget *parent) -> QWidget * {
        return new UIKitDropdownMenuBody(m_options.items, m_options.width, m_options.maxHeight,
                                         m_options.keepOpenOnSelect, m_controller, parent);
    };
    popup.showArrow = m_options.showArrow;
    popup.arrowColor =
        UIKitTheme::isDarkMode(this) ? QColor::fromRgba(0xFF292C33) : QColor(Qt::white);
    popup.arrowSize = 15;
    popup.verticalMargin = m_options.verticalMargin;
    popup.horizontalMargin = m_options.horizontalMargin;
    popup.enablePassEvent = false;
    popup.menuOnChange = m_options.menuOnChange;
    m_popup->setOptions(std::move(popup));
}

void UIKitDropdownMenu::setOptions(UIKitDropdownMenuOptions options)
{
    bool selectionChanged = false;
    if (options.keepOpenOnSelect) {
        const std::size_t common = std::min(options.items.size(), m_options.items.size());
        for (std::size_t i = 0; i < common && !selectionChanged; ++i) {
            // Only a position whose items both carry a mark can show a changed mark.
            const std::optional<bool> before = selectedOf(m_options.items[i]);
            const std::optional<bool> after = selectedOf(options.items[i]);
            selectionChanged = before && after && *before != *after;
        }
    }
    m_options = std::move(options);
    applyToPopup();
    if (selectionChanged && m_controller && m_controller->menuIsShowing()) {
        m_controller->hideMenu();
        m_controller->showMenu();
    }
}

} // namespace kestrum::ui_kit
