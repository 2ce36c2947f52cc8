#include "halvane/common/widgets/filters/multi_choice_dropdown_menu.h"

#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace halvane;

TEST(MultiChoiceDropdownMenu, SummaryFollowsEachClick)
{
    std::vector<int> reported;
    MultiChoiceDropdownMenu *filter = nullptr;
    MultiChoiceDropdownMenu menu("Severity", {"a", "b", "c"}, {},
                                 [&](const std::vector<int> &selected) {
                                     reported = selected;
                                     filter->setSelected(selected);
                                 });
    filter = &menu;
    EXPECT_EQ(menu.summaryText(), "");
    menu.clickOption(1);
    EXPECT_EQ(menu.button()->text(), "b");
    menu.clickOption(0);
    EXPECT_EQ(menu.summaryText(), "2 selected");
    menu.clickOption(2);
    EXPECT_EQ(menu.summaryText(), "All");
    menu.clickOption(1);
    EXPECT_EQ(reported, (std::vector<int>{0, 2})) << "order of choosing, not of the options";
    EXPECT_EQ(menu.menu()->actions().size(), 3);
    EXPECT_TRUE(menu.menu()->actions()[2]->isChecked());
    EXPECT_FALSE(menu.menu()->actions()[1]->isChecked());
    EXPECT_EQ(menu.button()->size(), QSize(200, 29));
}

TEST(MultiChoice, ToggleRemovesTheFirstOccurrenceOrAppends)
{
    EXPECT_EQ(multi_choice::toggle<QString>({"a", "b", "a"}, "a"),
              (std::vector<QString>{"b", "a"}));
    EXPECT_EQ(multi_choice::toggle<QString>({"b"}, "c"), (std::vector<QString>{"b", "c"}));
    EXPECT_EQ(multi_choice::summary({"only"}, 1), "only");
}
