#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_geometry.h"

#include <gtest/gtest.h>

using namespace kestrum::ui_kit;

TEST(DropdownMenuGeometry, PanelHeightFollowsTheEntriesAndTheCap)
{
    std::vector<UIKitDropdownMenuEntry> entries{
        UIKitDropdownMenuButtonItem{.label = "Open"}, UIKitDropdownMenuButtonItem{.label = "Copy"},
        UIKitDropdownMenuButtonItem{.label = "Delete"}, UIKitDropdownMenuDividerItem{},
        UIKitDropdownMenuTitleItem{.text = "More"}};
    EXPECT_DOUBLE_EQ(UIKitDropdownMenuGeometry::panelHeight(entries, std::nullopt), 170);
    EXPECT_DOUBLE_EQ(UIKitDropdownMenuGeometry::panelHeight(entries, 100.0), 100);
    entries.push_back(UIKitDropdownMenuWidgetItem{.height = 50});
    entries.push_back(UIKitDropdownCheckBoxItem{.label = "Show"});
    entries.push_back(UIKitDropdownMenuSubmenuItem{
        .label = "Sub", .items = {UIKitDropdownMenuButtonItem{.label = "Inner"}}});
    entries.push_back(UIKitDropdownMenuTitleItemWithAction{});
    EXPECT_DOUBLE_EQ(UIKitDropdownMenuGeometry::calcSubmenuSizeByItemsList(entries),
                     16 + 4 * 35 + 12 + 50 + 35 + 35 + 35);
    EXPECT_DOUBLE_EQ(UIKitDropdownMenuGeometry::calcSubmenuSizeByItemsList({}), 16);
}

TEST(DropdownMenuGeometry, SubmenusFlipNearTheEdges)
{
    struct Case
    {
        const char *name;
        QPointF entry;
        QSizeF screen;
        double height;
        QPointF expected;
    };
    const double w = 200;
    const Case cases[] = {
        {"room on the right", {100, 50}, {1000, 800}, 100, {297, 50}},
        {"near the right edge opens to the left", {700, 50}, {1000, 800}, 100, {503, 50}},
        {"no room on either side stays at the entry", {150, 50}, {500, 800}, 100, {150, 50}},
        {"past the bottom moves up to end 3 px above it", {100, 750}, {1000, 800}, 100, {297, 697}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UIKitDropdownMenuGeometry::submenuPosition(c.entry, c.screen, w, c.height),
                  c.expected);
    }
}
