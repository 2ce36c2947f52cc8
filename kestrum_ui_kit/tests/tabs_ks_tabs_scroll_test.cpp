#include "kestrum_ui_kit/tabs/ks_tabs.h"

#include "kit_test_support.h"

#include <QLabel>
#include <QWheelEvent>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {
KsTabsOptions manyTabs(KsTabAlignment alignment)
{
    KsTabsOptions options;
    options.tabAlignment = alignment;
    for (const char *name :
         {"Overview", "Labels", "Issues", "History", "Members", "Settings", "Exports"}) {
        KsTabConfig tab;
        tab.label = QString::fromLatin1(name);
        tab.content = new QLabel(tab.label);
        options.tabs.push_back(tab);
    }
    return options;
}

void wheel(QWidget *widget, QPoint at, QPoint angle)
{
    QWheelEvent event(QPointF(at), widget->mapToGlobal(QPointF(at)), QPoint(), angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}
} // namespace

TEST(KsTabs, AStripWiderThanTheWidgetScrollsToShowEveryTab)
{
    KitWindow host;
    KsTabs tabs(manyTabs(KsTabAlignment::start), host.window.get());
    tabs.resize(300, 200);
    tabs.show();
    EXPECT_EQ(tabs.stripOffset(), 0.0);
    ASSERT_GT(tabs.tabRect(6).right(), 300); // the last tab starts out of sight

    // Selecting a far tab brings it into view (centred as far as the ends allow) and a press
    // there selects what is drawn there.
    tabs.select(6);
    EXPECT_GT(tabs.stripOffset(), 0.0);
    EXPECT_GE(tabs.tabRect(6).left(), 0);
    EXPECT_LE(tabs.tabRect(6).right(), 300.5);
    EXPECT_NEAR(tabs.indicatorRect().left(), tabs.tabRect(6).left(), 1e-9);
    press(&tabs, tabs.tabRect(5).center().toPoint());
    EXPECT_EQ(tabs.currentIndex(), 5);

    // The wheel scrolls the strip within its ends; below the strip it does nothing.
    const double before = tabs.stripOffset();
    wheel(&tabs, QPoint(50, 100), QPoint(0, 120));
    EXPECT_EQ(tabs.stripOffset(), before);
    for (int i = 0; i < 30; ++i)
        wheel(&tabs, QPoint(50, 10), QPoint(0, 120));
    EXPECT_EQ(tabs.stripOffset(), 0.0);
    EXPECT_EQ(tabs.tabRect(0).left(), 0.0);
    for (int i = 0; i < 30; ++i)
        wheel(&tabs, QPoint(50, 10), QPoint(0, -120));
    EXPECT_NEAR(tabs.tabRect(6).right(), 300, 1e-6);

    // Widened until everything fits, it needs no scrolling.
    tabs.resize(2000, 200);
    EXPECT_EQ(tabs.stripOffset(), 0.0);
}

TEST(KsTabs, AFilledStripNeverScrolls)
{
    KitWindow host;
    KsTabs tabs(manyTabs(KsTabAlignment::fill), host.window.get());
    tabs.resize(300, 200);
    tabs.show();
    tabs.select(6);
    wheel(&tabs, QPoint(50, 10), QPoint(0, -120));
    EXPECT_EQ(tabs.stripOffset(), 0.0);
    EXPECT_NEAR(tabs.tabRect(6).right(), 300, 1e-6);
}

TEST(KsTabs, TheOwnerMovingTheSelectionSlidesTheContentAcross)
{
    KitWindow host;
    std::vector<int> reported;
    KsTabsOptions options = manyTabs(KsTabAlignment::fill);
    options.onTabChanged = [&reported](int index) { reported.push_back(index); };
    KsTabs tabs(std::move(options), host.window.get());
    tabs.resize(600, 300);
    tabs.show();
    QApplication::processEvents();
    tabs.setInitialIndex(2);
    // Selected and reported at once; the content runs across over 300 ms.
    EXPECT_EQ(tabs.currentIndex(), 2);
    EXPECT_EQ(reported, (std::vector<int>{2}));
    EXPECT_TRUE(tabs.isSliding());
    host.advance(150ms);
    EXPECT_TRUE(tabs.isSliding());
    host.advance(200ms);
    EXPECT_FALSE(tabs.isSliding());
    // A hidden widget switches without a slide.
    tabs.hide();
    tabs.select(0);
    EXPECT_FALSE(tabs.isSliding());
}
