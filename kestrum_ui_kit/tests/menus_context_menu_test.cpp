#include "kestrum_ui_kit/menus/ks_context_menu.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_body.h"
#include "kestrum_ui_kit/menus/ui_kit_menu_item_view.h"
#include "kestrum_ui_kit/popups/popup_menu.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"

#include "kit_test_support.h"

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(ContextMenu, CallersControllerOpensItAndSurvivesIt)
{
    KitWindow host;
    PopupMenuController controller;
    int taps = 0;
    {
        auto *child = new QWidget;
        child->setFixedSize(30, 30);
        KsContextMenu menu(
            child, {UIKitDropdownMenuButtonItem{.label = "Rename", .onTap = [&] { ++taps; }}}, 200,
            &controller, host.window.get());
        menu.move(50, 50);
        menu.show();
        QApplication::processEvents();
        EXPECT_EQ(menu.controller(), &controller);
        controller.showMenu();
        ASSERT_TRUE(menu.popupMenu()->isMenuShown());
        auto *body = menu.popupMenu()->menuLayer()->findChild<UIKitDropdownMenuBody *>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->width(), 200);
        body->pressRow(0);
        EXPECT_EQ(taps, 1);
        EXPECT_FALSE(menu.popupMenu()->isMenuShown());
        // A tap on the child opens the same menu.
        press(child);
        release(child);
        EXPECT_TRUE(controller.menuIsShowing());
    }
    controller.hideMenu(); // still usable after the menu is gone
    EXPECT_FALSE(controller.menuIsShowing());
}

TEST(MenuItemView, LongTextsAreBothCut)
{
    KitWindow host;
    UIKitMenuItemView plain({UIKitIcon::light(0xF065)}, QStringLiteral("Fullscreen"), std::nullopt,
                            host.window.get());
    plain.resize(plain.sizeHint());
    EXPECT_GE(plain.width(), 249);
    EXPECT_EQ(plain.shownText(), QStringLiteral("Fullscreen"));
    UIKitMenuItemView both({UIKitIcon::light(0xF065)}, QString(80, QLatin1Char('a')),
                           QString(80, QLatin1Char('b')), host.window.get());
    both.resize(249, 30);
    EXPECT_TRUE(both.shownText().endsWith(QChar(0x2026)));
    EXPECT_TRUE(both.shownRightText().endsWith(QChar(0x2026)));
}
