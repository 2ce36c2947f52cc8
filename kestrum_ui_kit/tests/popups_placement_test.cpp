#include "kestrum_ui_kit/popups/popup_menu.h"

#include <gtest/gtest.h>

using namespace kestrum::ui_kit;

// The six placements of an anchored menu in an 800 x 600 host with a 100 x 60 menu.
TEST(PopupMenuPlacement, SixPlacementsAndTheMiddleRule)
{
    struct Case
    {
        const char *name;
        QRect anchor;
        bool above;
        int contentLeft;
    };
    const QSize host(800, 600);
    const QSize content(100, 60);
    const Case cases[] = {
        {"bottom left", QRect(0, 20, 20, 20), false, 10},
        {"bottom centre", QRect(390, 20, 20, 20), false, 350},
        {"bottom right", QRect(780, 20, 20, 20), false, 690},
        {"top left", QRect(0, 500, 20, 20), true, 10},
        {"top centre", QRect(390, 500, 20, 20), true, 350},
        {"top right", QRect(780, 500, 20, 20), true, 690},
        {"bottom exactly at the middle opens below", QRect(390, 280, 20, 20), false, 350},
        {"one pixel past the middle opens above", QRect(390, 281, 20, 20), true, 350},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto placement = PopupMenu::place(c.anchor, content, host, PopupMenuOptions{});
        EXPECT_EQ(placement.above, c.above);
        EXPECT_EQ(placement.content.left(), c.contentLeft);
        // The arrow points at the anchor's centre in every placement.
        EXPECT_EQ(placement.arrow.center().x() + 1, c.anchor.center().x() + 1);
        if (c.above)
            EXPECT_LT(placement.content.bottom(), c.anchor.top());
        else
            EXPECT_GT(placement.content.top(), c.anchor.bottom());
    }
}

TEST(PopupMenuPlacement, WithoutArrowTheMenuKeepsOnlyTheVerticalMargin)
{
    PopupMenuOptions options;
    options.showArrow = false;
    const auto below =
        PopupMenu::place(QRect(100, 20, 20, 20), QSize(50, 30), QSize(800, 600), options);
    EXPECT_EQ(below.content.top(), 40 + 10);
    const auto above =
        PopupMenu::place(QRect(100, 500, 20, 20), QSize(50, 30), QSize(800, 600), options);
    EXPECT_EQ(above.content.bottom() + 1, 500 - 10);
}
