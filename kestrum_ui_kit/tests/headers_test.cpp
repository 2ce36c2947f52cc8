// Wave header, header tabs and the header action button.
#include "kit_test_support.h"

#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_web_base_toolbar_button.h"
#include "kestrum_ui_kit/headers/ui_kit_wave_header.h"
#include "kestrum_ui_kit/headers/ui_web_header_action_button.h"
#include "kestrum_ui_kit/headers/ui_web_header_tab.h"

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(WaveHeader, ColoursAndPhaseFollowTheIdentifierStably)
{
    EXPECT_EQ(UIKitWaveHeader::colorIndexForHash(13), 5);
    EXPECT_EQ(UIKitWaveHeader::colorIndexForHash(-13), 5);
    EXPECT_EQ(UIKitWaveHeader::colorIndexForHash(std::numeric_limits<std::int32_t>::min()), 0);
    EXPECT_EQ(UIKitWaveHeader::colorPair(5),
              std::make_pair(QColor::fromRgba(0xFF50CC3D), QColor::fromRgba(0xFF6FC1E0)));
    EXPECT_DOUBLE_EQ(UIKitWaveHeader::phaseForHash(1'234'567), 234.567);
    EXPECT_DOUBLE_EQ(UIKitWaveHeader::phaseForHash(-1), double(0x7FFFFFFF % 1000000) / 1000);
    // Fixed value: no seeded hashing, the same in every run.
    EXPECT_EQ(UIKitWaveHeader::stableHash(QStringLiteral("batch-7f3a")),
              UIKitWaveHeader::stableHash(QStringLiteral("batch-7f3a")));
    EXPECT_EQ(UIKitWaveHeader::stableHash(QString()), std::int32_t(2166136261u));
    KitWindow host;
    UIKitWaveHeader a(nullptr, QStringLiteral("batch-7f3a"), host.window.get());
    UIKitWaveHeader b(nullptr, QStringLiteral("batch-7f3a"), host.window.get());
    EXPECT_EQ(a.colors(), b.colors());
    EXPECT_EQ(a.phase(), b.phase());
    EXPECT_GE(a.phase(), 0);
    EXPECT_LT(a.phase(), 1000);
}

TEST(WaveHeader, GradientStandInAndPaddedContent)
{
    KitWindow host(false, QSize(600, 200));
    auto *content = new QWidget;
    auto *header = new UIKitWaveHeader(content, QStringLiteral("x"), host.window.get());
    header->setGeometry(0, 0, 600, 130);
    header->show();
    EXPECT_EQ(header->height(), 130);
    EXPECT_EQ(content->geometry(), QRect(24, 24, 552, 82));
    const auto [first, second] = header->colors();
    const QImage image = host.grab();
    // Top-left: the first colour at 35 % over white.
    const QRgb corner = image.pixel(3, 3);
    const auto over = [](int c) { return int(std::lround(c * 0.35 + 255 * 0.65)); };
    EXPECT_TRUE(near(corner, qRgb(over(first.red()), over(first.green()), over(first.blue())), 10))
        << std::hex << corner;
}

TEST(HeaderTab, BubbleColoursAndUnderline)
{
    struct Case
    {
        std::optional<QString> count;
        bool selected;
        bool bubble;
    };
    const Case cases[] = {{std::nullopt, false, false},
                          {QStringLiteral("0"), true, false},
                          {QStringLiteral("12"), true, true},
                          {QStringLiteral("3"), false, true}};
    for (bool dark : {false, true}) {
        KitWindow host(dark);
        for (const Case &c : cases) {
            SCOPED_TRACE((dark ? "dark " : "light ") + c.count.value_or("none").toStdString());
            UIWebHeaderTab tab({.label = QStringLiteral("Items"),
                                .width = 170,
                                .isSelected = c.selected,
                                .selectedIcon = UIKitIcon::solid(0xF03E),
                                .icon = UIKitIcon::light(0xF03E),
                                .count = c.count},
                               host.window.get());
            EXPECT_EQ(tab.showsBubble(), c.bubble);
            EXPECT_EQ(tab.underlineColor().rgba(), c.selected ? 0xFFA422E1u : 0u);
            EXPECT_EQ(tab.glyphColor().rgba(),
                      c.selected ? 0xFFD291F1u : (dark ? 0xFFB8BABFu : 0xFF676B73u));
            EXPECT_EQ(tab.size(), QSize(178, 40));
        }
    }
}

TEST(HeaderTab, TapRunsTheCallback)
{
    KitWindow host;
    int taps = 0;
    auto *tab = new UIWebHeaderTab({.label = QStringLiteral("Items"), .onTap = [&] { ++taps; }},
                                   host.window.get());
    tab->show();
    press(tab->button());
    release(tab->button());
    host.advance(400ms);
    EXPECT_EQ(taps, 1);
}

TEST(HeaderActionButton, PillOutlinedAndDisabledWithoutAction)
{
    KitWindow host;
    UIWebHeaderActionButton enabled(
        QStringLiteral("Download"), 120, [] {}, host.window.get());
    UIWebHeaderActionButton disabled(QStringLiteral("Download"), 130, nullptr, host.window.get());
    EXPECT_EQ(enabled.size(), QSize(128, 35));
    EXPECT_EQ(enabled.button()->pos(), QPoint(8, 0));
    EXPECT_TRUE(enabled.button()->isInteractive());
    EXPECT_FALSE(disabled.button()->isInteractive());
    EXPECT_DOUBLE_EQ(enabled.button()->buttonStyle().borderRadius, 9999);
    EXPECT_EQ(enabled.button()->buttonStyle().color.alpha(), 0);
    EXPECT_TRUE(enabled.button()->buttonStyle().showBorder);
}
