// Menus that own their controller, element entries closing submenus, platform menu rows and
// the toolbar's logo button.
#include "kit_test_support.h"

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_body.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_with_implicit_controller.h"
#include "kestrum_ui_kit/menus/ui_kit_popup_menu_item_action.h"
#include "kestrum_ui_kit/popups/popup_menu.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_mark_button.h"

#include <QMenu>

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(DropdownMenuWithImplicitController, AnchorOpensItsOwnMenuWithoutArrowAtSixteen)
{
    KitWindow host;
    std::vector<QString> pressed;
    PopupMenuController *given = nullptr;
    auto *menu = new UIKitDropdownMenuWithImplicitController(
        {.childBuilder =
             [&](QWidget *, PopupMenuController *controller) {
                 given = controller;
                 auto *anchor = new QWidget;
                 anchor->setFixedSize(50, 24);
                 return anchor;
             },
         .items = {UIKitDropdownMenuButtonItem{.label = "A",
                                               .onTap = [&] { pressed.push_back("A"); }}},
         .width = 180},
        host.window.get());
    menu->move(200, 100);
    menu->show();
    ASSERT_EQ(given, menu->controller());
    EXPECT_FALSE(given->menuIsShowing());
    given->showMenu();
    ASSERT_TRUE(menu->menu()->popupMenu()->isMenuShown());
    const QRect panel = menu->menu()->popupMenu()->menuRect();
    EXPECT_EQ(panel.width(), 180);
    EXPECT_EQ(panel.top(), 100 + 24 + 16);
    auto *body = host.window->findChild<UIKitDropdownMenuBody *>();
    ASSERT_NE(body, nullptr);
    body->pressRow(0);
    EXPECT_EQ(pressed, std::vector<QString>{"A"});
    EXPECT_FALSE(given->menuIsShowing()); // closes after a command
}

TEST(DropdownMenuBody, PointerEnteringAnElementEntryClosesTheOpenSubmenu)
{
    KitWindow host;
    PopupMenuController controller;
    QWidget *element = nullptr;
    auto *anchor = new QWidget;
    anchor->setFixedSize(40, 30);
    auto *menu = new UIKitDropdownMenu(
        anchor, &controller,
        {.items = {UIKitDropdownMenuSubmenuItem{
                       .label = "More", .items = {UIKitDropdownMenuButtonItem{.label = "In"}}},
                   UIKitDropdownMenuWidgetItem{.child =
                                                   [&](QWidget *parent) {
                                                       element = new QWidget(parent);
                                                       return element;
                                                   },
                                               .height = 40}},
         .width = 200},
        host.window.get());
    menu->move(100, 50);
    menu->show();
    controller.showMenu();
    auto *body = menu->popupMenu()->menuLayer()->findChild<UIKitDropdownMenuBody *>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(element, nullptr);
    body->hoverRow(0);
    ASSERT_NE(body->openSubmenu(), nullptr);
    enter(element);
    EXPECT_EQ(body->openSubmenu(), nullptr);
}

TEST(PopupMenuItem, RowIsTwentyEightHighAndAClickRunsTheTapAndClosesTheMenu)
{
    KitWindow host;
    int taps = 0;
    QMenu platformMenu(host.window.get());
    auto *action = createPopupMenuItem(
        {UIKitIcon::solid(0xF065)}, QStringLiteral("Fullscreen"), [&] { ++taps; },
        QStringLiteral("F11"), &platformMenu);
    platformMenu.addAction(action);
    platformMenu.popup(QPoint(10, 10));
    QApplication::processEvents();
    auto *row = platformMenu.findChild<UIKitMenuItemView *>(QStringLiteral("hv-popup-menu-item"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->height(), UIKitPopupMenuItemAction::kHeight);
    EXPECT_EQ(row->shownRightText(), QStringLiteral("F11"));
    press(row);
    release(row);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(platformMenu.isVisible());
}

TEST(ToolbarMarkButton, PicksTheMarkByModeAndDrawsItInTheButton)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        KitWindow host(dark, QSize(200, 100));
        auto *button = new UIKitWebToolbarMarkButton([] {}, host.window.get());
        button->move(10, 10);
        button->show();
        EXPECT_EQ(button->size(), QSize(51, 51));
        EXPECT_EQ(button->markAsset(), dark ? QStringLiteral("assets/marks/logomarkWhite.svg")
                                            : QStringLiteral("assets/marks/logomarkBlack.svg"));
        const QImage &mark = button->markImage();
        ASSERT_FALSE(mark.isNull());
        EXPECT_NEAR(mark.height() / mark.devicePixelRatio(), UIKitWebToolbarMarkButton::kMarkHeight,
                    1);
        // Some pixel of the button shows the mark's colour.
        const QImage image = host.grab();
        const QRgb expected = dark ? 0xFFFFFFFF : 0xFF141821;
        bool found = false;
        for (int y = 0; y < 51 && !found; ++y)
            for (int x = 0; x < 51 && !found; ++x)
                found = near(pixelOf(image, button, {x, y}), expected, 10);
        EXPECT_TRUE(found);
    }
}
