#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_body.h"
#include "kestrum_ui_kit/popups/popup_menu.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"

#include "kit_test_support.h"

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {
struct DropdownFixture : ::testing::Test
{
    KitWindow host{false, QSize(800, 600)};
    PopupMenuController controller;
    std::vector<QString> pressed;
    UIKitDropdownMenu *menu = nullptr;

    UIKitDropdownMenuButtonItem command(const QString &label)
    {
        return {.label = label, .onTap = [this, label] { pressed.push_back(label); }};
    }

    UIKitDropdownMenuBody *open(std::vector<UIKitDropdownMenuEntry> items, bool keepOpen = false,
                                QPoint at = QPoint(100, 50))
    {
        auto *anchor = new QWidget;
        anchor->setFixedSize(40, 30);
        menu = new UIKitDropdownMenu(
            anchor, &controller,
            {.items = std::move(items), .width = 200, .keepOpenOnSelect = keepOpen},
            host.window.get());
        menu->move(at);
        menu->show();
        QApplication::processEvents();
        controller.showMenu();
        QApplication::processEvents();
        auto *layer = menu->popupMenu()->menuLayer();
        return layer ? layer->findChild<UIKitDropdownMenuBody *>() : nullptr;
    }
};
} // namespace

TEST_F(DropdownFixture, CommandPressClosesUnlessKeptOpenAndDisabledDoesNothing)
{
    auto *body = open({command("Open"), UIKitDropdownMenuButtonItem{.label = "Disabled"}});
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->height(), 16 + 2 * 35 + 2);
    body->pressRow(1);
    EXPECT_TRUE(controller.menuIsShowing());
    EXPECT_TRUE(pressed.empty());
    body->pressRow(0);
    EXPECT_EQ(pressed, std::vector<QString>{"Open"});
    EXPECT_FALSE(controller.menuIsShowing());
}

TEST_F(DropdownFixture, SubmenusOpenOnceCloseOnCommandHoverAndPressesCloseTheMenu)
{
    auto *body = open({command("Top"),
                       UIKitDropdownMenuSubmenuItem{.label = "More", .items = {command("Inner")}},
                       UIKitDropdownCheckBoxItem{.label = "Flag"}});
    ASSERT_NE(body, nullptr);
    body->hoverRow(1);
    UIKitDropdownMenuBody *submenu = body->openSubmenu();
    ASSERT_NE(submenu, nullptr);
    body->hoverRow(1);
    EXPECT_EQ(body->openSubmenu(), submenu) << "hovering again keeps the same submenu";
    body->hoverRow(2);
    EXPECT_EQ(body->openSubmenu(), submenu) << "a check-box row does not close it";
    submenu->pressRow(0);
    EXPECT_EQ(pressed, std::vector<QString>{"Inner"});
    EXPECT_FALSE(controller.menuIsShowing());

    body = open({command("Top"),
                 UIKitDropdownMenuSubmenuItem{.label = "More", .items = {command("Inner")}}});
    ASSERT_NE(body, nullptr);
    body->hoverRow(1);
    ASSERT_NE(body->openSubmenu(), nullptr);
    body->hoverRow(0);
    EXPECT_EQ(body->openSubmenu(), nullptr);
}

TEST_F(DropdownFixture, OutsidePressIsConsumed)
{
    int beneath = 0;
    struct Counter : QWidget
    {
        int *count;
        Counter(int *c, QWidget *p) : QWidget(p), count(c) {}
        void mousePressEvent(QMouseEvent *) override { ++*count; }
    };
    auto *under = new Counter(&beneath, host.window.get());
    under->setGeometry(600, 400, 100, 100);
    under->show();
    auto *body = open({command("Open")});
    ASSERT_NE(body, nullptr);
    QWidget *layer = body->parentWidget();
    press(layer, QPoint(650, 450));
    release(layer, QPoint(650, 450));
    EXPECT_FALSE(controller.menuIsShowing());
    EXPECT_EQ(beneath, 0);
}

TEST_F(DropdownFixture, AnOpenMenuIsShownAgainOnlyWhenBothSidesHaveDifferentMarks)
{
    const auto box = [](bool selected) -> UIKitDropdownMenuEntry {
        return UIKitDropdownCheckBoxItem{.label = "Flag", .selected = selected};
    };
    const auto submenu = [](bool selected) -> UIKitDropdownMenuEntry {
        return UIKitDropdownMenuSubmenuItem{.label = "More", .selected = selected};
    };
    const auto command = [](bool selected) -> UIKitDropdownMenuEntry {
        return UIKitDropdownMenuButtonItem{.label = "Do", .selected = selected};
    };
    // A caption carries no mark.
    const UIKitDropdownMenuEntry caption = UIKitDropdownMenuTitleItem{.text = "Caption"};
    struct Case
    {
        const char *name;
        bool keepOpen;
        std::vector<UIKitDropdownMenuEntry> before;
        std::vector<UIKitDropdownMenuEntry> after;
        bool shownAgain;
    };
    const Case cases[] = {
        {"a mark that changes", true, {box(true)}, {box(false)}, true},
        {"a mark that stays", true, {box(false)}, {box(false)}, false},
        {"a marked item becomes a caption", true, {box(true)}, {caption}, false},
        {"a caption becomes a marked item", true, {caption}, {box(true)}, false},
        {"marks of different kinds that differ", true, {submenu(true)}, {box(false)}, true},
        {"a command's mark that changes", true, {command(false)}, {command(true)}, true},
        {"a change past the end of the shorter list",
         true,
         {box(false), box(true)},
         {box(false)},
         false},
        {"a menu that closes on a pick", false, {box(true)}, {box(false)}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(open(c.before, c.keepOpen), nullptr);
        int changes = 0;
        const auto connection =
            QObject::connect(&controller, &PopupMenuController::changed, [&] { ++changes; });
        menu->setOptions({.items = c.after, .width = 200, .keepOpenOnSelect = c.keepOpen});
        QObject::disconnect(connection);
        EXPECT_EQ(changes, c.shownAgain ? 2 : 0);
        EXPECT_TRUE(controller.menuIsShowing());
        controller.hideMenu();
        QApplication::processEvents();
    }
}
