#include "kestrum_ui_kit/tabs/ui_kit_tab_bar.h"

#include "kit_test_support.h"

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(UIKitTabBar, DarkTrackSelectedLabelAndTaps)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        KitWindow host(dark);
        std::vector<int> taps;
        UIKitTabBarOptions options;
        options.tabs = {QStringLiteral("Open"), QStringLiteral("Done")};
        options.onTap = [&](int index) { taps.push_back(index); };
        UIKitTabBar bar(options, host.window.get());
        bar.resize(300, UIKitTabBar::kPreferredHeight);
        EXPECT_EQ(bar.trackColor(), QColor::fromRgba(dark ? 0xFF141821 : 0xFFE6E8ED));
        // Without labelColor the selected label is the dark ink, on the white pill.
        EXPECT_EQ(bar.labelColorAt(0), QColor::fromRgba(0xFF141821));
        EXPECT_EQ(bar.labelColorAt(1).alpha(), 64);
        EXPECT_DOUBLE_EQ(bar.trackRect().height(), 35);
        EXPECT_DOUBLE_EQ(bar.tabRect(0).width(), (300 - 32 - 8) / 2.0);
        press(&bar, bar.tabRect(1).center().toPoint());
        EXPECT_EQ(taps, (std::vector<int>{1}));
        bar.grab();
    }
}
