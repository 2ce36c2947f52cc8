#include "halvane/frame/toolbar_add_window_button.h"

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"
#include "kestrum_ui_kit/menus/ui_kit_web_dropdown_icon_button.h"

#include <QVBoxLayout>

namespace halvane::frame {

using namespace kestrum::ui_kit;

namespace {

UIKitWebDropdownIconButton *makeDropdown(std::vector<UIKitDropdownMenuEntry> entries,
                                         QWidget *parent)
{
    UIKitWebDropdownIconButtonOptions options;
    options.items = std::move(entries);
    options.icon = UIKitIcon::light(0x002B);
    options.iconSize = 16;
    options.tooltip = QStringLiteral("Add window");
    options.menuWidth = 200;
    options.showChevron = true;
    auto *button = new UIKitWebDropdownIconButton(std::move(options), parent);
    button->setObjectName(QStringLiteral("hv-common-toolbar-add-window"));
    return button;
}

} // namespace

ToolbarAddWindowButton::ToolbarAddWindowButton(AddWindowTarget &layout,
                                               std::vector<AddWindowChoice> choices,
                                               QWidget *parent)
    : QWidget(parent), m_layout(layout), m_choices(std::move(choices))
{
    std::vector<UIKitDropdownMenuEntry> entries;
    UIKitDropdownMenuTitleItem title;
    title.text = QStringLiteral("Add Window");
    entries.emplace_back(title);
    entries.emplace_back(UIKitDropdownMenuDividerItem{});
    for (std::size_t i = 0; i < m_choices.size(); ++i) {
        UIKitDropdownMenuButtonItem item;
        item.label = m_choices[i].label;
        item.icon = m_choices[i].icon;
        item.onTap = [this, i] { choose(i); };
        entries.emplace_back(std::move(item));
    }
    m_dropdown = makeDropdown(std::move(entries), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_dropdown);
}

void ToolbarAddWindowButton::choose(std::size_t index)
{
    if (index >= m_choices.size() || !m_choices[index].builder)
        return;
    NewWindowFrame window = m_choices[index].builder();
    if (!window.frame)
        return;
    m_layout.addWindow(
        AddedWindowDefinition{window.sensorId, false, kSizeRatePermille, window.frame});
}

} // namespace halvane::frame
