#include "kestrum_ui_kit/buttons/ui_kit_app_bar_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_button_type_icon.h"
#include "kestrum_ui_kit/buttons/ui_kit_button_type_toggle.h"
#include "kestrum_ui_kit/buttons/ui_kit_multi_select_buttons.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include "kit_test_support.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QtMath>

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(MultiSelectButtons, TapRulesForSingleAndMultipleSelection)
{
    struct Case
    {
        const char *name;
        std::vector<bool> before;
        int tapped;
        bool multiple;
        std::vector<bool> after;
    };
    const Case cases[] = {
        {"single: tapping the selected one leaves none",
         {false, true, false},
         1,
         false,
         {false, false, false}},
        {"single: another one clears the rest",
         {true, false, true},
         1,
         false,
         {false, true, false}},
        {"multiple: only the tapped flips", {true, false, true}, 1, true, {true, true, true}},
        {"multiple: deselect one", {true, false, true}, 2, true, {true, false, false}},
        {"outside index changes nothing", {true, false}, 5, false, {true, false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto flags = c.before;
        UIKitMultiSelectButtons::applyTap(flags, c.tapped, c.multiple);
        EXPECT_EQ(flags, c.after);
    }
}

TEST(MultiSelectButtons, ReportsTheCallersOwnListAfterATap)
{
    KitWindow host;
    std::vector<bool> selected{false, true};
    std::vector<bool> *reported = nullptr;
    int reportedIndex = -1;
    auto *group = new UIKitMultiSelectButtons(
        {QStringLiteral("One"), QStringLiteral("Two")}, selected,
        [&](std::vector<bool> &list, int index) {
            reported = &list;
            reportedIndex = index;
        },
        false, host.window.get());
    group->show();
    QApplication::processEvents();
    press(group->option(0));
    release(group->option(0));
    EXPECT_EQ(reported, &selected);
    EXPECT_EQ(reportedIndex, 0);
    EXPECT_EQ(selected, (std::vector<bool>{true, false}));
}

TEST(ButtonTypeToggle, PressedShowsTextColourUntilReleasedOrCancelled)
{
    KitWindow host;
    int taps = 0;
    auto *toggle = new UIKitButtonTypeToggle([&] { ++taps; }, QStringLiteral("Answer"), true,
                                             nullptr, host.window.get());
    toggle->resize(300, 60);
    toggle->show();
    EXPECT_EQ(toggle->borderColor(), QColor::fromRgba(0xFFFF5C00));
    press(toggle);
    EXPECT_EQ(toggle->borderColor(), UIKitColor::getTextColor(toggle));
    EXPECT_EQ(toggle->markColor(), UIKitColor::getTextColor(toggle));
    release(toggle, QPoint(400, 400)); // outside: cancelled
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(toggle->isPressed());
    press(toggle);
    release(toggle);
    EXPECT_EQ(taps, 1);
    toggle->setSelected(false);
    EXPECT_EQ(toggle->borderColor(), UIKitColor::getWebBorderColor(toggle));
}

TEST(ButtonTypeToggle, LongLabelWrapsToAtMostFourLines)
{
    KitWindow host;
    auto *toggle = new UIKitButtonTypeToggle(
        {}, QString(400, QLatin1Char('w')).replace(QRegularExpression("(.{5})"), "\\1 "), false,
        nullptr, host.window.get());
    const TextStyle &style = UIKitTheme::ksButton();
    const int line = qCeil(QFontMetricsF(style.font).lineSpacing());
    EXPECT_LE(toggle->heightForWidth(200), 32 + 4 * line + 1);
    EXPECT_GT(toggle->heightForWidth(200), 32 + 3 * line - 1);
}

TEST(ButtonTypeIcon, WithoutActionIsADisabledButton)
{
    KitWindow host;
    auto *disabled = new UIKitButtonTypeIcon(new QWidget, {}, 40, 40, host.window.get());
    EXPECT_FALSE(disabled->isEnabled());
    EXPECT_EQ(disabled->stateKey(), 0);
    int taps = 0;
    auto *enabled = new UIKitButtonTypeIcon(
        new QWidget, [&] { ++taps; }, 40, 40, host.window.get());
    enabled->show();
    press(enabled);
    EXPECT_EQ(enabled->stateKey(), 1);
    release(enabled);
    EXPECT_EQ(enabled->stateKey(), 2);
    EXPECT_EQ(taps, 1);
}

TEST(AppBarButton, EmptyBadgeIsACardColouredCircle)
{
    KitWindow host;
    auto *badge = new UIKitAppBarButton(AppBarButtonOptions{}, nullptr, host.window.get());
    badge->move(10, 10);
    badge->show();
    const QImage image = host.grab();
    EXPECT_TRUE(
        near(pixelOf(image, badge, QPoint(20, 20)), UIKitColor::getAppCardColor(badge).rgba()));
}
