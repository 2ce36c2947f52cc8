#include "kit_test_support.h"

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_body.h"

#include "kestrum_ui_kit/buttons/ui_kit_web_base_toolbar_button.h"
#include "kestrum_ui_kit/popups/popup_menu.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/popups/ui_kit_dropdown_menu_list.h"
#include "kestrum_ui_kit/popups/ui_kit_popup.h"
#include "kestrum_ui_kit/popups/ui_kit_web_dropdown_menu.h"

#include <QLabel>
#include <QPushButton>

#include <stdexcept>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {

QWidget *fixedBox(QWidget *parent, QSize size)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("hv-test-menu"));
    box->setFixedSize(size);
    return box;
}

struct MenuFixture : ::testing::Test
{
    KitWindow host;
    PopupMenuController controller;
    QWidget *anchor = nullptr;
    PopupMenu *menu = nullptr;
    std::vector<bool> changes;

    void build(QPoint anchorAt, PopupMenuOptions options = {})
    {
        anchor = new QWidget;
        anchor->setFixedSize(40, 20);
        options.menuBuilder = [](QWidget *parent) { return fixedBox(parent, QSize(100, 60)); };
        options.menuOnChange = [this](bool shown) { changes.push_back(shown); };
        menu = new PopupMenu(anchor, &controller, options, host.window.get());
        menu->move(anchorAt);
        menu->show();
        QApplication::processEvents();
    }
};

TEST_F(MenuFixture, ShowTwiceNotifiesTwiceAndShowsOneLayer)
{
    build(QPoint(200, 100));
    controller.showMenu();
    controller.showMenu();
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));
    EXPECT_TRUE(menu->isMenuShown());
    EXPECT_EQ(host.window->findChildren<QWidget *>(QStringLiteral("hv-popup-menu-layer")).size(),
              1);
    controller.hideMenu();
    EXPECT_FALSE(menu->isMenuShown());
}

TEST_F(MenuFixture, PlacesBelowAnUpperAnchorCentredWithItsArrow)
{
    build(QPoint(200, 100));
    controller.showMenu();
    const QRect content = menu->menuRect();
    EXPECT_EQ(content.size(), QSize(100, 60));
    EXPECT_EQ(content.left(), 200 + 20 - 50);
    EXPECT_EQ(content.top(), 100 + 20 + 10 + 5);
    const QImage image = host.grab();
    EXPECT_TRUE(near(image.pixel(220, 100 + 20 + 10 + 4), 0xFF4C4C4C, 20))
        << "the arrow sits below the anchor";
}

TEST_F(MenuFixture, GoesAboveALowerAnchorAndStaysInsideTheMargins)
{
    build(QPoint(2, 500));
    controller.showMenu();
    const QRect content = menu->menuRect();
    EXPECT_EQ(content.bottom() + 1, 500 - 10 - 5);
    EXPECT_EQ(content.left(), 10);
    const auto right = PopupMenu::place(QRect(780, 10, 20, 20), QSize(100, 60), QSize(800, 600),
                                        PopupMenuOptions{});
    EXPECT_EQ(right.content.right() + 1, 790);
    PopupMenuOptions top;
    top.position = PreferredPosition::top;
    EXPECT_TRUE(
        PopupMenu::place(QRect(100, 10, 20, 20), QSize(50, 20), QSize(800, 600), top).above);
    const auto wide =
        PopupMenu::place(QRect(100, 10, 20, 20), QSize(2000, 20), QSize(800, 600), {});
    EXPECT_EQ(wide.content.width(), 780);
}

TEST_F(MenuFixture, OutsidePressClosesAndTheAnchorIgnoresClicksFor300Ms)
{
    build(QPoint(200, 100));
    press(anchor);
    release(anchor);
    ASSERT_TRUE(menu->isMenuShown());
    // A press outside the menu that lands on the anchor closes it and does not reopen it.
    QWidget *layer = menu->menuLayer();
    press(layer, QPoint(220, 110));
    release(anchor);
    EXPECT_FALSE(controller.menuIsShowing());
    QApplication::processEvents();
    EXPECT_FALSE(menu->isMenuShown());
    host.advance(299ms);
    press(anchor);
    release(anchor);
    EXPECT_FALSE(controller.menuIsShowing());
    host.advance(1ms);
    press(anchor);
    release(anchor);
    EXPECT_TRUE(controller.menuIsShowing());
    // A press inside the content keeps it open.
    press(menu->menuLayer(), menu->menuRect().center());
    EXPECT_TRUE(controller.menuIsShowing());
}

TEST_F(MenuFixture, PassEventReachesTheControlBeneathUnlessDisabled)
{
    for (const bool pass : {true, false}) {
        SCOPED_TRACE(pass ? "pass" : "swallow");
        KitWindow local;
        PopupMenuController localController;
        auto *beneath = new QPushButton(QStringLiteral("beneath"), local.window.get());
        beneath->setGeometry(500, 400, 100, 40);
        beneath->show();
        auto *localAnchor = new QWidget;
        localAnchor->setFixedSize(40, 20);
        PopupMenuOptions options;
        options.enablePassEvent = pass;
        options.menuBuilder = [](QWidget *parent) { return fixedBox(parent, QSize(100, 60)); };
        auto *localMenu = new PopupMenu(localAnchor, &localController, options, local.window.get());
        localMenu->move(100, 100);
        localMenu->show();
        localController.showMenu();
        press(localMenu->menuLayer(), QPoint(520, 410));
        EXPECT_EQ(beneath->isDown(), pass);
        EXPECT_FALSE(localController.menuIsShowing());
    }
}

TEST_F(MenuFixture, EscapeHidesTheMenuAndANewControllerIsFollowed)
{
    build(QPoint(200, 100));
    controller.showMenu();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(menu->menuLayer(), &escape);
    EXPECT_FALSE(controller.menuIsShowing());
    PopupMenuController other;
    menu->setController(&other);
    controller.showMenu();
    QApplication::processEvents();
    EXPECT_FALSE(menu->isMenuShown());
    other.showMenu();
    EXPECT_TRUE(menu->isMenuShown());
}

TEST(PopupMenuMixinTest, CreatingTheControllerTwiceIsAnError)
{
    QObject owner;
    PopupMenuMixin mixin;
    mixin.initPopupController(&owner);
    ASSERT_NE(mixin.popupController(), nullptr);
    try {
        mixin.initPopupController(&owner);
        FAIL() << "expected an error";
    } catch (const std::logic_error &error) {
        EXPECT_NE(std::string(error.what()).find("popupController"), std::string::npos);
    }
    mixin.showPopupMenu();
    EXPECT_TRUE(mixin.popupController()->menuIsShowing());
}

TEST(PopupMenuMixinTest, WrapsAButtonInTheDropdownPanelBoundToItsController)
{
    KitWindow host;
    PopupMenuMixin mixin;
    mixin.initPopupController(host.window.get());
    int chosen = 0;
    auto *button = new QWidget;
    button->setFixedSize(40, 20);
    UIKitDropdownMenu *menu = mixin.wrapWithDropdownMenu(
        button,
        {UIKitDropdownMenuButtonItem{.label = QStringLiteral("One"), .onTap = [&] { chosen = 1; }}},
        150, host.window.get());
    menu->move(300, 100);
    menu->show();
    mixin.showPopupMenu();
    ASSERT_TRUE(menu->popupMenu()->isMenuShown());
    EXPECT_EQ(menu->popupMenu()->menuRect().width(), 150);
    // No arrow: the panel lies the 16 px margin below the anchor.
    EXPECT_EQ(menu->popupMenu()->menuRect().top(), 100 + 20 + 16);
    auto *body = host.window->findChild<UIKitDropdownMenuBody *>();
    ASSERT_NE(body, nullptr);
    body->pressRow(0);
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(mixin.popupController()->menuIsShowing());
}

TEST(PopupMenuMixinTest, DefaultPanelWidthAndUseBeforeCreationIsAnError)
{
    KitWindow host;
    PopupMenuMixin mixin;
    EXPECT_THROW((void)mixin.wrapWithDropdownMenu(new QWidget, {}, std::nullopt, host.window.get()),
                 std::logic_error);
    mixin.initPopupController(host.window.get());
    auto *button = new QWidget;
    button->setFixedSize(40, 20);
    UIKitDropdownMenu *menu = mixin.wrapWithDropdownMenu(
        button, {UIKitDropdownMenuButtonItem{.label = QStringLiteral("One")}}, std::nullopt,
        host.window.get());
    menu->show();
    mixin.showPopupMenu();
    EXPECT_EQ(menu->popupMenu()->menuRect().width(), 250);
}

TEST(WebDropdown, InitialValueSelectsOnlyWhenItMatchesAndChanges)
{
    KitWindow host;
    std::vector<std::pair<QVariant, int>> changed;
    UIKitWebDropdownMenuOptions options;
    options.items = {
        {1, QStringLiteral("One")}, {2, QStringLiteral("Two")}, {3, QStringLiteral("Three")}};
    options.initialValue = QVariant(7);
    options.onChanged = [&](const QVariant &value, int index) {
        changed.emplace_back(value, index);
    };
    auto *dropdown = new UIKitWebDropdownMenu(options, host.window.get());
    dropdown->show();
    EXPECT_EQ(dropdown->shownLabel(), QStringLiteral("One"));
    EXPECT_EQ(dropdown->selectedFlags(), (std::vector<bool>{false, false, false}));

    options.initialValue = QVariant(2);
    dropdown->setOptions(options);
    EXPECT_EQ(dropdown->selectedIndex(), 1);
    EXPECT_EQ(dropdown->selectedFlags(), (std::vector<bool>{false, true, false}));

    dropdown->choose(2);
    EXPECT_EQ(changed, (std::vector<std::pair<QVariant, int>>{{QVariant(3), 2}}));
    // Same initial value, other options: the selection stays.
    options.items.push_back({4, QStringLiteral("Four")});
    dropdown->setOptions(options);
    EXPECT_EQ(dropdown->selectedIndex(), 2);
    EXPECT_EQ(dropdown->shownLabel(), QStringLiteral("Three"));
}

TEST(WebDropdown, ChoosingFromTheOpenListSelectsAndCloses)
{
    KitWindow host;
    int chosen = -1;
    UIKitWebDropdownMenuOptions options;
    options.items = {{QStringLiteral("a"), QStringLiteral("Alpha")},
                     {QStringLiteral("b"), QStringLiteral("Beta")}};
    options.onChanged = [&](const QVariant &, int index) { chosen = index; };
    auto *dropdown = new UIKitWebDropdownMenu(options, host.window.get());
    dropdown->move(50, 50);
    dropdown->show();
    QApplication::processEvents();
    press(dropdown->button());
    release(dropdown->button());
    ASSERT_TRUE(dropdown->popupMenu()->isMenuShown());
    auto *list =
        host.window->findChild<UIKitDropdownMenuList *>(QStringLiteral("hv-dropdown-menu"));
    ASSERT_NE(list, nullptr);
    EXPECT_GE(list->geometry().top(), dropdown->geometry().bottom());
    release(list, list->rowRect(1).center());
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(dropdown->shownLabel(), QStringLiteral("Beta"));
    EXPECT_FALSE(dropdown->controller()->menuIsShowing());
}

struct HoverPopupFixture : ::testing::Test
{
    KitWindow host;
    QWidget *child = nullptr;
    UIKitPopup *popup = nullptr;

    void SetUp() override
    {
        child = new QWidget(host.window.get());
        child->setGeometry(200, 200, 60, 30);
        child->show();
        popup =
            new UIKitPopup(child, [](QWidget *parent) { return fixedBox(parent, QSize(80, 40)); });
    }
};

TEST_F(HoverPopupFixture, ShowsAtTheOffsetOnceAndSurvivesTheTripOntoTheContent)
{
    enter(child);
    ASSERT_TRUE(popup->isShown());
    EXPECT_EQ(popup->entry()->pos(), QPoint(200 - 25, 200 - 34));
    EXPECT_EQ(popup->entry()->parentWidget(), host.window.get());
    QWidget *first = popup->entry();
    enter(child);
    EXPECT_EQ(popup->entry(), first);
    leave(child);
    host.advance(100ms);
    enter(popup->entry());
    host.advance(200ms);
    EXPECT_TRUE(popup->isShown());
    leave(popup->entry());
    host.advance(119ms);
    EXPECT_TRUE(popup->isShown());
    host.advance(1ms);
    EXPECT_FALSE(popup->isShown());
}

TEST_F(HoverPopupFixture, NewContentRebuildsAShownPopup)
{
    enter(child);
    popup->setContent([](QWidget *parent) { return fixedBox(parent, QSize(120, 50)); });
    QApplication::processEvents();
    ASSERT_TRUE(popup->isShown());
    EXPECT_EQ(popup->entry()->size(), QSize(120, 50));
}

} // namespace
