#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_body.h"
#include "kestrum_ui_kit/menus/ui_kit_web_dropdown_icon_button.h"
#include "kestrum_ui_kit/popups/popup_menu.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/popups/ui_kit_web_dropdown_menu.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"

#include "kit_test_support.h"

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(WebDropdownIconButton, PressOpensItsMenuAndACommandClosesIt)
{
    KitWindow host;
    int taps = 0;
    UIKitWebDropdownIconButtonOptions options;
    options.icon = UIKitIcon::light(0x3F);
    options.showChevron = true;
    options.items = {UIKitDropdownMenuButtonItem{.label = "Docs", .onTap = [&] { ++taps; }}};
    auto *button = new UIKitWebDropdownIconButton(options, host.window.get());
    button->show();
    QApplication::processEvents();
    EXPECT_EQ(button->button()->size(), QSize(51, 51));
    press(button->button());
    host.advance(400ms);
    release(button->button());
    host.advance(400ms);
    QApplication::processEvents();
    ASSERT_TRUE(button->controller()->menuIsShowing());
    auto *body = button->menu()->popupMenu()->menuLayer()->findChild<UIKitDropdownMenuBody *>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->width(), 250);
    body->pressRow(0);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(button->controller()->menuIsShowing());
}

TEST(WebDropdownSelect, IndexesOutsideTheOptionsAreIgnored)
{
    KitWindow host;
    std::vector<int> picked;
    UIKitWebDropdownMenuOptions options;
    options.items = {{1, "One"}, {2, "Two"}};
    options.onChanged = [&](const QVariant &, int index) { picked.push_back(index); };
    UIKitWebDropdownMenu select(options, host.window.get());
    select.choose(-1);
    select.choose(2);
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(select.shownLabel(), QStringLiteral("One"));
    select.choose(1);
    select.choose(1);
    EXPECT_EQ(picked, (std::vector<int>{1, 1}));
}
