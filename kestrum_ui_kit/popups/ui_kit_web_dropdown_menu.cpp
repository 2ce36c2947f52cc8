#include "kestrum_ui_kit/popups/ui_kit_web_dropdown_menu.h"

#include "kestrum_ui_kit/buttons/ui_kit_web_base_toolbar_button.h"
#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/popups/popup_menu.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/popups/ui_kit_dropdown_menu_list.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QEvent>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitWebDropdownMenu::UIKitWebDropdownMenu(UIKitWebDropdownMenuOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_controller(new PopupMenuController(this))
{
    setObjectName(QStringLiteral("hv-web-dropdown-menu"));
    m_selectedFlags.assign(m_options.items.size(), false);
    m_button = new UIKitWebBaseToolbarButton(ToolbarButtonOptions{});
    PopupMenuOptions menu;
    menu.showArrow = false;
    menu.verticalMargin = 4;
    menu.position = PreferredPosition::bottom;
    menu.menuBuilder = [this](QWidget *layer) {
        std::vector<UIKitDropdownMenuButtonItem> entries;
        for (int i = 0; i < int(m_options.items.size()); ++i) {
            UIKitDropdownMenuButtonItem entry;
            entry.label = m_options.items[i].label;
            entry.selected = i < int(m_selectedFlags.size()) && m_selectedFlags[i];
            entry.onTap = [this, i] { choose(i); };
            entries.push_back(std::move(entry));
        }
        return new UIKitDropdownMenuList(std::move(entries), m_controller, m_options.width, layer);
    };
    m_popup = new PopupMenu(m_button, m_controller, std::move(menu), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_popup);
    applyInitialValue();
    refreshButton();
}

void UIKitWebDropdownMenu::setOptions(UIKitWebDropdownMenuOptions options)
{
    const bool initialChanged = options.initialValue != m_options.initialValue;
    m_options = std::move(options);
    if (initialChanged)
        applyInitialValue();
    refreshButton();
}

QString UIKitWebDropdownMenu::shownLabel() const
{
    if (m_selectedIndex < 0 || m_selectedIndex >= int(m_options.items.size()))
        return {};
    return m_options.items[m_selectedIndex].label;
}

void UIKitWebDropdownMenu::applyInitialValue()
{
    if (!m_options.initialValue)
        return;
    for (int i = 0; i < int(m_options.items.size()); ++i) {
        if (m_options.items[i].value == *m_options.initialValue) {
            select(i);
            return;
        }
    }
}

void UIKitWebDropdownMenu::select(int index)
{
    m_selectedIndex = index;
    for (int i = 0; i < int(m_selectedFlags.size()); ++i)
        m_selectedFlags[i] = i == index;
    refreshButton();
}

void UIKitWebDropdownMenu::choose(int index)
{
    if (index < 0 || index >= int(m_options.items.size()))
        return;
    select(index);
    if (m_options.onChanged)
        m_options.onChanged(m_options.items[index].value, index);
}

void UIKitWebDropdownMenu::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        refreshButton();
    QWidget::changeEvent(event);
}

void UIKitWebDropdownMenu::refreshButton()
{
    ToolbarButtonOptions button;
    button.color = defaultButtonBaseColor(this, ButtonStatus::idle);
    button.hoverColor = defaultButtonBaseColor(this, ButtonStatus::hover);
    button.tapColor = defaultButtonBaseColor(this, ButtonStatus::tap);
    button.width = m_options.width;
    button.height = m_options.height;
    button.borderRadius = m_options.borderRadius;
    button.label = shownLabel();
    button.labelStyle = UIKitTheme::ksLabelLarge();
    button.contentColor = defaultButtonTextColor(this, ButtonStatus::idle);
    // The menu opens on the anchor's click (see PopupMenu); the action only makes it interactive.
    button.onPressed = [] {};
    m_button->setOptions(button);
}

} // namespace kestrum::ui_kit
