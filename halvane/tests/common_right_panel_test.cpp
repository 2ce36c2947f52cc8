#include "halvane/common/widgets/right_panel/right_panel_cubit.h"
#include "halvane/common/widgets/right_panel/right_toolbar_tab_config.h"

#include <gtest/gtest.h>

#include <memory>

using namespace halvane;

TEST(RightPanelCubit, LimitsAreAFifthAndThreeQuartersOfTheFrame)
{
    std::unique_ptr<RightPanelCubit> cubit(
        RightPanelCubit::withLimitsFromConstraints(1000, true, 800));
    EXPECT_DOUBLE_EQ(cubit->minWidth(), 200);
    EXPECT_DOUBLE_EQ(cubit->maxWidth(), 750);
    EXPECT_EQ(cubit->state(), (RightPanelCubitState{false, 800}))
        << "the first width is not clamped";
    cubit->onChangeWidth(0);
    EXPECT_DOUBLE_EQ(cubit->state().panelWidth, 750) << "the first change clamps";
    cubit->onChangeWidth(-10'000);
    EXPECT_DOUBLE_EQ(cubit->state().panelWidth, 200);
    cubit->onChangeWidth(120.5);
    EXPECT_DOUBLE_EQ(cubit->state().panelWidth, 320.5);
    cubit->onChangeWidth(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(cubit->state().panelWidth, 320.5) << "a broken drag delta is ignored";
}

TEST(RightPanelCubit, OpensClosesAndTogglesKeepingTheWidth)
{
    RightPanelCubit closed(false, 500, 750, 200);
    EXPECT_TRUE(closed.state().isClosed);
    closed.toggle();
    EXPECT_EQ(closed.state(), (RightPanelCubitState{false, 500}));
    closed.onClosed();
    EXPECT_TRUE(closed.state().isClosed);
    closed.onOpened();
    EXPECT_FALSE(closed.state().isClosed);
    EXPECT_DOUBLE_EQ(closed.state().panelWidth, 500);

    // A frame narrower than anything sensible still clamps without crossing limits.
    RightPanelCubit crossed(true, 100, 50, 80);
    crossed.onChangeWidth(10);
    EXPECT_DOUBLE_EQ(crossed.state().panelWidth, 50);
}

namespace {

RightToolbarTabList tabs(std::vector<int> *taps, int selected = -1)
{
    auto list = std::make_shared<std::vector<RightToolbarTabConfig>>();
    for (int i = 0; i < 3; ++i) {
        RightToolbarTabConfig config;
        config.label = QStringLiteral("Tab %1").arg(i);
        config.isSelected = i == selected;
        config.onTap = IdentityCallback([taps, i] { taps->push_back(i); });
        list->push_back(config);
    }
    return list;
}

} // namespace

TEST(RightToolbarTabsSelection, TapSelectsOrClearsAndAlwaysRunsTheCallback)
{
    struct Case
    {
        const char *name;
        bool allowDeselect;
        int afterSecondTap;
    };
    const Case cases[] = {{"deselect not allowed", false, 1}, {"deselect allowed", true, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> taps;
        RightToolbarTabsSelection selection(tabs(&taps, 1), c.allowDeselect);
        EXPECT_EQ(selection.selectedIndex(), 1);
        selection.tap(1);
        EXPECT_EQ(selection.selectedIndex(), c.afterSecondTap);
        selection.tap(2);
        EXPECT_EQ(selection.selectedIndex(), 2);
        selection.tap(7);
        EXPECT_EQ(taps, (std::vector<int>{1, 2}));
    }
}

TEST(RightToolbarTabsSelection, NewListObjectRecomputesSameObjectKeeps)
{
    std::vector<int> taps;
    const RightToolbarTabList none = tabs(&taps);
    RightToolbarTabsSelection selection(none, false);
    EXPECT_EQ(selection.selectedIndex(), -1);
    selection.tap(2);
    selection.setTabs(none);
    EXPECT_EQ(selection.selectedIndex(), 2);
    selection.setTabs(tabs(&taps, 0));
    EXPECT_EQ(selection.selectedIndex(), 0);
}

TEST(RightToolbarTabConfig, EqualityHoldsTheCallbackByIdentityAndEveryOtherField)
{
    const IdentityCallback tap([] {});
    RightToolbarTabConfig base;
    base.icon = kestrum::ui_kit::UIKitIcon::light(0xF02C);
    base.selectedIcon = kestrum::ui_kit::UIKitIcon::solid(0xF02C);
    base.onTap = tap;
    base.label = QStringLiteral("Labels");
    base.isSelected = true;
    base.color = QColor(Qt::red);

    RightToolbarTabConfig copy = base;
    EXPECT_EQ(copy, base);
    copy.onTap = IdentityCallback([] {});
    EXPECT_NE(copy, base);
    copy = base;
    copy.label = QStringLiteral("Metadata");
    EXPECT_NE(copy, base);
    copy = base;
    copy.color.reset();
    EXPECT_NE(copy, base);
    copy = base;
    copy.isSelected = false;
    EXPECT_NE(copy, base);
}
