#include "kestrum_ui_kit/avatar/ui_kit_avatar.h"
#include "kestrum_ui_kit/buttons/ui_kit_web_base_toolbar_button.h"
#include "kestrum_ui_kit/menus/ui_kit_web_dropdown_icon_button.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_profile_button.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_menu_buttons.h"

#include "kit_test_support.h"

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(ToolbarMenuButtons, ReadyMadeButtonsCarryTheirTooltipsAndSize)
{
    KitWindow host;
    auto *help = createUIKitWebToolbarHelpButton({}, host.window.get());
    auto *edit = createUIKitWebToolbarEditButton({}, host.window.get());
    auto *add = createUIKitWebAddNewButton({}, host.window.get());
    for (auto *button : {help, edit, add})
        EXPECT_EQ(button->button()->size(), QSize(51, 51));
    EXPECT_EQ(help->button()->options().tooltip,
              QStringLiteral("Docs, support, sales, and\nkeyboard shortcuts"));
    EXPECT_EQ(edit->button()->options().tooltip, QStringLiteral("Enter annotation mode"));
    EXPECT_EQ(add->button()->options().tooltip, QStringLiteral("Add new..."));
}

TEST(ToolbarMenuButtons, IconButtonWithMenuReportsVisibility)
{
    KitWindow host;
    std::vector<bool> visibility;
    auto *button = new UIKitWebToolbarIconButtonWithMenu(
        {.items = {UIKitDropdownMenuButtonItem{.label = QStringLiteral("Delete"), .onTap = [] {}}},
         .icon = UIKitIcon::light(0xF141),
         .onMenuVisibilityChange = [&](bool shown) { visibility.push_back(shown); }},
        host.window.get());
    button->show();
    QApplication::processEvents();
    EXPECT_EQ(button->button()->size(), QSize(30, 30));
    button->controller()->showMenu();
    button->controller()->hideMenu();
    EXPECT_EQ(visibility, (std::vector<bool>{true, false}));
}

TEST(ToolbarMenuButtons, ProfileButtonOpensItsMenu)
{
    KitWindow host;
    auto *avatar = new UIKitAvatar({.username = QStringLiteral("ada"), .radius = 12});
    auto *profile = new UIKitWebToolbarProfileButton(
        {UIKitDropdownMenuButtonItem{.label = QStringLiteral("Sign out"), .onTap = [] {}}}, avatar,
        host.window.get());
    profile->show();
    QApplication::processEvents();
    EXPECT_EQ(profile->button()->size(), QSize(60, 51));
    EXPECT_EQ(avatar->parentWidget(), profile->button());
    press(profile->button());
    host.advance(400ms);
    release(profile->button());
    host.advance(400ms);
    QApplication::processEvents();
    EXPECT_TRUE(profile->controller()->menuIsShowing());
}
