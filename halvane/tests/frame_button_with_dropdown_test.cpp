#include "halvane/frame/button_with_dropdown.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace halvane::frame;
using kestrum::ui_kit::UIKitWebDropdownMenuItem;

TEST(FrameButtonWithDropdown, PressAndChosenItemsReachTheirFunctions)
{
    int presses = 0;
    std::vector<QVariant> chosen;
    ButtonWithDropdown alone([&] { ++presses; }, QStringLiteral("Run"), {}, nullptr);
    EXPECT_EQ(alone.dropdown(), nullptr);
    alone.button()->click();
    EXPECT_EQ(presses, 1);

    ButtonWithDropdown withItems([&] { ++presses; }, QStringLiteral("Run"),
                                 {{QStringLiteral("fast"), QStringLiteral("Fast")},
                                  {QStringLiteral("slow"), QStringLiteral("Slow")}},
                                 [&](const QVariant &value) { chosen.push_back(value); });
    ASSERT_TRUE(withItems.dropdown());
    EXPECT_EQ(withItems.button()->size(), QSize(150, 35));
    withItems.dropdown()->choose(2);
    withItems.dropdown()->choose(0); // the empty entry does nothing
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].toString(), "slow");
}
