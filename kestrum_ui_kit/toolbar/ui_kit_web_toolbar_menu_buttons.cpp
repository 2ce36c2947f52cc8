#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_menu_buttons.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu.h"
#include "kestrum_ui_kit/menus/ui_kit_web_dropdown_icon_button.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"

#include <QGraphicsDropShadowEffect>
#include <QPointer>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {
UIKitWebDropdownIconButton *toolbarDropdown(std::vector<UIKitDropdownMenuEntry> items,
                                            char32_t glyph, const QString &tooltip, bool chevron,
                                            QWidget *parent)
{
    UIKitWebDropdownIconButtonOptions options;
    options.items = std::move(items);
    options.icon = UIKitIcon::light(glyph);
    options.tooltip = tooltip;
    options.menuWidth = 250;
    options.showChevron = chevron;
    options.color = QColor(Qt::transparent);
    options.animatePress = true;
    return new UIKitWebDropdownIconButton(std::move(options), parent);
}
} // namespace

UIKitWebDropdownIconButton *
createUIKitWebToolbarHelpButton(std::vector<UIKitDropdownMenuEntry> items, QWidget *parent)
{
    return toolbarDropdown(std::move(items), 0x3F,
                           QStringLiteral("Docs, support, sales, and\nkeyboard shortcuts"), true,
                           parent);
}

UIKitWebDropdownIconButton *
createUIKitWebToolbarEditButton(std::vector<UIKitDropdownMenuEntry> items, QWidget *parent)
{
    return toolbarDropdown(std::move(items), 0xF5AD, QStringLiteral("Enter annotation mode"), false,
                           parent);
}

UIKitWebDropdownIconButton *createUIKitWebAddNewButton(std::vector<UIKitDropdownMenuEntry> items,
                                                       QWidget *parent)
{
    return toolbarDropdown(std::move(items), 0x2B, QStringLiteral("Add new..."), true, parent);
}

UIKitWebToolbarIconButtonWithMenu::UIKitWebToolbarIconButtonWithMenu(
    ToolbarIconButtonWithMenuOptions options, QWidget *parent)
    : QWidget(parent), m_controller(new PopupMenuController(this))
{
    ToolbarIconButtonOptions button;
    button.icon = options.icon;
    button.iconSize = options.iconSize;
    button.borderRadius = options.borderRadius;
    button.width = options.width;
    button.height = options.height;
    button.animatePress = false;
    button.color = options.isTransparent
                       ? QColor(Qt::transparent)
                       : options.color.value_or(UIKitColor::getAppToolbarColor(parent));
    button.tooltip = options.tooltip;
    QPointer<PopupMenuController> controller = m_controller;
    button.onPressed = [controller] {
        if (controller)
            controller->showMenu();
    };
    m_button = new UIKitWebToolbarIconButton(button, parent);
    if (!options.isTransparent) {
        auto *shadow = new QGraphicsDropShadowEffect(m_button);
        shadow->setBlurRadius(10);
        shadow->setOffset(0, 2);
        shadow->setColor(UIKitColor::getElevationShadowColor(parent));
        m_button->setGraphicsEffect(shadow);
    }
    UIKitDropdownMenuOptions menu;
    menu.items = std::move(options.items);
    menu.width = options.menuWidth;
    menu.maxHeight = options.menuMaxHeight;
    menu.menuOnChange = std::move(options.onMenuVisibilityChange);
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
