#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/tabs/ks_tabs.h"

#include "kit_test_support.h"

#include <QFontMetricsF>
#include <QLabel>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {
KsTabsOptions threeTabs(std::vector<int> *reported)
{
    KsTabsOptions options;
    for (const char *name : {"Labels", "Issues", "History"}) {
        KsTabConfig tab;
        tab.label = QString::fromLatin1(name);
        tab.content = new QLabel(QString::fromLatin1(name));
        options.tabs.push_back(tab);
    }
    options.onTabChanged = [reported](int index) { reported->push_back(index); };
    return options;
}
} // namespace

TEST(KsTabs, OwnerMovingTheInitialIndexSelectsAndReports)
{
    KitWindow host;
    std::vector<int> reported;
    KsTabs tabs(threeTabs(&reported), host.window.get());
    tabs.resize(300, 200);
    EXPECT_EQ(tabs.currentIndex(), 0);
    tabs.setInitialIndex(2);
    EXPECT_EQ(tabs.currentIndex(), 2);
    EXPECT_EQ(reported, (std::vector<int>{2}));
    // The same value again is no change; a press on a tab selects it.
    tabs.setInitialIndex(2);
    press(&tabs, tabs.tabRect(1).center().toPoint());
    EXPECT_EQ(tabs.currentIndex(), 1);
    EXPECT_EQ(reported, (std::vector<int>{2, 1}));
    // Equal-width tabs and an underline under the selected one.
    EXPECT_DOUBLE_EQ(tabs.tabRect(1).width(), 100);
    EXPECT_DOUBLE_EQ(tabs.indicatorRect().left(), 100);
    EXPECT_DOUBLE_EQ(tabs.indicatorRect().height(), 3);
}

TEST(KsTabs, OutOfRangeIndexesAreGuarded)
{
    KitWindow host;
    std::vector<int> reported;
    KsTabsOptions options = threeTabs(&reported);
    options.initialIndex = 7;
    KsTabs tabs(std::move(options), host.window.get());
    EXPECT_EQ(tabs.currentIndex(), 2);
    tabs.select(-1);
    tabs.select(3);
    EXPECT_EQ(tabs.currentIndex(), 2);
    EXPECT_TRUE(reported.empty());
    KsTabs empty(KsTabsOptions{}, host.window.get());
    empty.resize(100, 100);
    EXPECT_EQ(empty.count(), 0);
    empty.grab(); // paints without tabs
}

TEST(KsTabs, ColoursFollowTheSelectionAndIconlessTabsKeepTheGap)
{
    KitWindow host;
    std::vector<int> reported;
    KsTabsOptions options = threeTabs(&reported);
    options.tabs[0].iconColor = QColor(Qt::gray);
    KsTabs tabs(std::move(options), host.window.get());
    EXPECT_EQ(tabs.iconColorAt(0), QColor::fromRgba(0xFFD291F1));
    EXPECT_EQ(tabs.labelColorAt(0), UIKitColor::getTextColor(&tabs));
    tabs.select(1);
    EXPECT_EQ(tabs.iconColorAt(0), QColor(Qt::gray));
    EXPECT_EQ(tabs.labelColorAt(0), UIKitColor::getTextColorL600D400(&tabs));

    // Natural widths: padding on both sides, the gap, the upper-cased label; no icon space.
    KsTabsOptions natural = threeTabs(&reported);
    natural.tabAlignment = KsTabAlignment::start;
    KsTabs strip(std::move(natural), host.window.get());
    const QFontMetricsF metrics(UIKitTheme::ksLabelSmall().font);
    EXPECT_DOUBLE_EQ(strip.tabRect(0).width(), 32 + 8 + metrics.horizontalAdvance("LABELS"));
    EXPECT_DOUBLE_EQ(strip.tabRect(1).left(), strip.tabRect(0).right());
}
