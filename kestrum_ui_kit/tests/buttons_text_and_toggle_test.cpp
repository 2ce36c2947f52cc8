#include "kestrum_ui_kit/buttons/ui_kit_web_text_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_web_toggle_buttons.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"

#include "kit_test_support.h"

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(WebTextButton, UnderlinesWithoutActionButKeepsItsColourAndCursor)
{
    KitWindow host;
    UIKitWebTextButtonOptions options;
    options.text = QStringLiteral("Owner");
    options.style = UIKitTheme::ksBodySmall().withColor(Qt::black);
    options.underlineOnHover = true;
    auto *link = new UIKitWebTextButton(options, host.window.get());
    link->show();
    enter(link);
    EXPECT_TRUE(link->isUnderlined());
    EXPECT_FALSE(link->isActiveHover());
    EXPECT_EQ(link->labelColor(), QColor(Qt::black));
    EXPECT_NE(link->cursor().shape(), Qt::PointingHandCursor);

    int taps = 0;
    options.onPressed = [&] { ++taps; };
    auto *active = new UIKitWebTextButton(options, host.window.get());
    active->show();
    enter(active);
    EXPECT_EQ(active->labelColor(), QColor::fromRgba(0xFFA422E1));
    press(active);
    release(active);
    EXPECT_EQ(taps, 1);
}

TEST(WebTextButton, IconGapIsHalfTheIconAndLongLabelsAreCut)
{
    KitWindow host;
    UIKitWebTextButtonOptions options;
    options.text = QString(40, QLatin1Char('x')).append(" ").repeated(20);
    options.style = UIKitTheme::ksBodySmall();
    options.icon = UIKitIcon::solid(0xF00C);
    options.iconSize = 12.8;
    options.maxLines = 2;
    options.tooltip = QStringLiteral("Full text");
    auto *link = new UIKitWebTextButton(options, host.window.get());
    link->resize(200, 100);
    EXPECT_DOUBLE_EQ(link->iconGap(), 6.4);
    const auto lines = link->shownLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.back().endsWith(QChar(0x2026)));
    ASSERT_NE(link->tooltip(), nullptr);
}

TEST(WebToggleButtons, PressMovesTheSelectionAndTheOwnersNewIndexWins)
{
    KitWindow host;
    std::vector<int> reported;
    UIKitWebToggleButtonsOptions options;
    for (char32_t glyph : {U'\uF00A', U'\uF03A', U'\uF0DB'})
        options.items.push_back({UIKitIcon::light(glyph), UIKitIcon::solid(glyph), "t"});
    options.selectedIndex = 2;
    options.onChanged = [&](int index) { reported.push_back(index); };
    auto *toggle = new UIKitWebToggleButtons(options, host.window.get());
    toggle->show();
    EXPECT_EQ(toggle->selectedFlags(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(toggle->shownIcon(2).face, UIKitIconFace::solid);
    EXPECT_EQ(toggle->iconColor(2), QColor::fromRgba(0xFFA422E1));

    QWidget *first = toggle->childAt(toggle->buttonRect(0).center());
    ASSERT_NE(first, nullptr);
    press(first);
    release(first);
    EXPECT_EQ(toggle->selectedFlags(), (std::vector<bool>{true, false, false}));
    toggle->press(0);
    EXPECT_EQ(reported, (std::vector<int>{0, 0}));

    // A rebuild with the same index keeps the pressed selection; a different index wins.
    toggle->setOptions(options);
    EXPECT_TRUE(toggle->selectedFlags()[0]);
    options.selectedIndex = 1;
    toggle->setOptions(options);
    EXPECT_EQ(toggle->selectedFlags(), (std::vector<bool>{false, true, false}));
    // An index it does not have selects nothing and does not fail; fewer items still draw.
    options.selectedIndex = 7;
    options.items.pop_back();
    toggle->setOptions(options);
    EXPECT_EQ(toggle->selectedFlags(), (std::vector<bool>{false, false}));
    toggle->press(5);
    EXPECT_EQ(reported.size(), 2u);
    (void)host.grab();
}
