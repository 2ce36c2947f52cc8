#include "kit_test_support.h"

#include "kestrum_ui_kit/buttons/ui_kit_web_base_toolbar_button.h"
#include "kestrum_ui_kit/chips/ui_kit_chip.h"
#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/navigation/ui_kit_web_expanding_nav_tile.h"
#include "kestrum_ui_kit/navigation/ui_kit_web_nav_expanded.h"
#include "kestrum_ui_kit/navigation/ui_kit_web_simple_nav_tile.h"
#include "kestrum_ui_kit/navigation/vertical_menu_container.h"
#include "kestrum_ui_kit/navigation/vertical_menu_item.h"
#include "kestrum_ui_kit/tiles/ui_kit_section_tile.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {

NavItem entry(
    const QString &label, std::function<void()> onTap = [] {})
{
    NavItem item;
    item.icon = UIKitIcon::light(0xF1C0);
    item.selectedIcon = UIKitIcon::solid(0xF1C0);
    item.label = label;
    item.onTap = std::move(onTap);
    return item;
}

TEST(NavTiles, EntryWithChildrenBecomesASectionOfPlainRows)
{
    KitWindow host;
    NavItem parent = entry(QStringLiteral("Datasets"));
    parent.children = {entry(QStringLiteral("Mine"))};
    parent.isExpanded = true;
    parent.showAdminLabel = true;
    QWidget *tile = buildNavTile(parent, host.window.get());
    auto *section = qobject_cast<UIKitWebExpandingNavTile *>(tile);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->section()->shownTitle(), QStringLiteral("DATASETS"));
    ASSERT_EQ(section->section()->rows().size(), 1);
    EXPECT_NE(qobject_cast<UIKitWebSimpleNavTile *>(section->section()->rows().first()), nullptr);
    auto *badge = qobject_cast<UIKitChip *>(section->section()->badge());
    ASSERT_NE(badge, nullptr);
    badge->resize(badge->sizeHint());
    EXPECT_EQ(badge->shownText(), QStringLiteral("Admin"));
}

TEST(NavTiles, DisabledEntryIsInertAndGreyed)
{
    KitWindow host;
    int taps = 0;
    NavItem item = entry(QStringLiteral("Analytics"), [&] { ++taps; });
    item.isEnabled = false;
    auto *tile = new UIKitWebSimpleNavTile(item, host.window.get());
    EXPECT_FALSE(tile->button()->isInteractive());
    EXPECT_EQ(tile->iconColor(), defaultButtonIconColor(host.window.get(), ButtonStatus::disabled));
    NavItem selected = entry(QStringLiteral("Home"));
    selected.isSelected = true;
    auto *current = new UIKitWebSimpleNavTile(selected, host.window.get());
    EXPECT_EQ(current->shownIcon(), selected.selectedIcon);
    EXPECT_EQ(current->button()->options().color,
              defaultButtonBaseColor(host.window.get(), ButtonStatus::selected));
}

TEST(NavPanel, FooterShowsTheVersionLineOnlyWhenGivenAndTheListScrolls)
{
    KitWindow host(false, QSize(400, 300));
    WebNavExpandedOptions without;
    without.footerItems = {entry(QStringLiteral("Help"))};
    auto *panel = new UIKitWebNavExpanded(without, host.window.get());
    EXPECT_EQ(panel->footerTexts(), QStringList{UIKitWebNavExpanded::noticeLine()});

    WebNavExpandedOptions with;
    with.footerText = QStringLiteral("v1.2.3");
    for (int i = 0; i < 30; ++i)
        with.items.append(entry(QStringLiteral("Entry %1").arg(i)));
    auto *tall = new UIKitWebNavExpanded(with, host.window.get());
    tall->setGeometry(0, 0, 250, 300);
    tall->show();
    QApplication::processEvents();
    EXPECT_EQ(tall->footerTexts().first(), QStringLiteral("v1.2.3"));
    EXPECT_EQ(tall->width(), 250);
    EXPECT_GT(tall->list()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(tall->footer()->geometry().bottom(), tall->height() - 1);
}

TEST(VerticalMenu, SelectedGreyFollowsTheMode)
{
    for (bool dark : {false, true}) {
        KitWindow host(dark);
        VerticalMenuItemOptions o;
        o.label = QStringLiteral("Security");
        o.isSelected = true;
        auto *item = new VerticalMenuItem(o, host.window.get());
        EXPECT_EQ(item->selectedGrey().rgba(), dark ? 0xFF292C33u : 0xFFF0F2F7u);
        EXPECT_EQ(item->button()->options().color, item->selectedGrey());
        auto *menu = new VerticalMenuContainer({item}, host.window.get());
        EXPECT_EQ(menu->width(), 280);
    }
}

} // namespace
