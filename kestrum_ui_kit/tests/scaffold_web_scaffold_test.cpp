#include "kestrum_ui_kit/scaffold/ui_kit_web_scaffold.h"

#include "kit_test_support.h"

#include <QLabel>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {
struct ScaffoldFixture
{
    KitWindow host{false, QSize(800, 600)};
    SizedWidget *appBar = new SizedWidget(QSize(800, 52));
    SizedWidget *menu = new SizedWidget(QSize(240, 100));
    QLabel *body = new QLabel(QStringLiteral("page"));
    UIKitWebScaffold *scaffold = nullptr;

    explicit ScaffoldFixture(bool expanded)
    {
        scaffold = new UIKitWebScaffold(appBar, menu, body, expanded, host.window.get());
        scaffold->setGeometry(host.window->rect());
        scaffold->show();
        QApplication::processEvents();
    }
};
} // namespace

TEST(UIKitWebScaffold, StartsClosedEvenWhenCreatedOpen)
{
    ScaffoldFixture f(true);
    EXPECT_EQ(f.scaffold->menuProgress(), 0.0);
    EXPECT_FALSE(f.menu->isVisible());
    EXPECT_FALSE(f.scaffold->dimmingLayer()->isVisible());
    // The same flag again is no change; only a different one moves the menu.
    f.scaffold->setNavMenuExpanded(true);
    f.host.advance(300ms);
    EXPECT_EQ(f.scaffold->menuProgress(), 0.0);
    f.scaffold->setNavMenuExpanded(false);
    f.scaffold->setNavMenuExpanded(true);
    f.host.advance(300ms);
    EXPECT_EQ(f.scaffold->menuProgress(), 1.0);
}

TEST(UIKitWebScaffold, MenuSlidesInOverTheDimmedPageAndBackOut)
{
    ScaffoldFixture f(false);
    EXPECT_EQ(f.appBar->geometry(), QRect(0, 0, 800, 52));
    EXPECT_EQ(f.body->geometry(), QRect(0, 52, 800, 548));

    f.scaffold->setNavMenuExpanded(true);
    f.host.advance(125ms);
    const double half = f.scaffold->menuProgress();
    EXPECT_GT(half, 0.3);
    EXPECT_LT(half, 0.7);
    // The eased slide is ahead of the linear time at its middle.
    EXPECT_GT(f.scaffold->dimmingOpacity(), half);
    EXPECT_LT(f.menu->geometry().left(), 0);
    EXPECT_GT(f.menu->geometry().left(), -240);
    EXPECT_TRUE(f.menu->isVisible());

    f.host.advance(150ms);
    EXPECT_EQ(f.scaffold->menuProgress(), 1.0);
    EXPECT_EQ(f.menu->geometry(), QRect(0, 52, 240, 548));
    EXPECT_EQ(f.scaffold->dimmingOpacity(), 1.0);
    const QImage open = f.host.grab();
    // Black at 50 % over the white page.
    EXPECT_TRUE(near(open.pixel(700, 500), qRgb(128, 128, 128), 3));

    f.scaffold->setNavMenuExpanded(false);
    f.host.advance(260ms);
    EXPECT_EQ(f.scaffold->menuProgress(), 0.0);
    EXPECT_FALSE(f.menu->isVisible());
    EXPECT_FALSE(f.scaffold->dimmingLayer()->isVisible());
}

TEST(UIKitWebScaffold, ToggleWithinTheRunReversesFromTheCurrentValue)
{
    ScaffoldFixture f(false);
    f.scaffold->setNavMenuExpanded(true);
    f.host.advance(100ms);
    const double reached = f.scaffold->menuProgress();
    ASSERT_GT(reached, 0.2);
    f.scaffold->setNavMenuExpanded(false);
    f.host.advance(50ms);
    const double after = f.scaffold->menuProgress();
    EXPECT_LT(after, reached);
    EXPECT_GT(after, 0.0);
    // Going back takes only the share of the run already covered.
    f.host.advance(std::chrono::milliseconds(int(reached * 250) - 50 + 20));
    EXPECT_EQ(f.scaffold->menuProgress(), 0.0);
}

TEST(UIKitWebScaffold, DimmingNeverTakesPointerInput)
{
    ScaffoldFixture f(false);
    f.scaffold->setNavMenuExpanded(true);
    f.host.advance(300ms);
    ASSERT_TRUE(f.scaffold->dimmingLayer()->isVisible());
    // Outside the menu the page is the target; inside it, the menu.
    EXPECT_EQ(f.host.window->childAt(600, 300), f.body);
    EXPECT_EQ(f.host.window->childAt(100, 300), f.menu);
    EXPECT_EQ(f.host.window->childAt(100, 20), f.appBar);
}

TEST(UIKitWebScaffold, WidgetsWithoutHintsUseTheirFixedSizes)
{
    KitWindow host(false, QSize(600, 400));
    auto *bar = new QWidget;
    bar->setFixedHeight(40);
    auto *menu = new QWidget;
    menu->setMinimumWidth(200);
    UIKitWebScaffold scaffold(bar, menu, new QWidget, false, host.window.get());
    scaffold.setGeometry(host.window->rect());
    scaffold.show();
    scaffold.setNavMenuExpanded(true);
    host.advance(300ms);
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 600, 40));
    EXPECT_EQ(menu->geometry(), QRect(0, 40, 200, 360));
    // Without any of the three the scaffold still lays out and paints.
    UIKitWebScaffold empty(nullptr, nullptr, nullptr, true, host.window.get());
    empty.resize(100, 100);
    empty.setNavMenuExpanded(false);
    empty.grab();
}
