// Category shares line and the multi-values bar.
#include "kit_test_support.h"

#include "kestrum_ui_kit/charts/multi_values_bar.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/charts/ui_kit_web_categories_percents_line.h"
#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {
UIKitWebCategoriesPercentsLineItem item(const char *label, double fraction,
                                        std::optional<double> value = std::nullopt)
{
    return {QString::fromLatin1(label), QColor::fromRgba(0xFFA422E1), fraction, value};
}
} // namespace

TEST(CategoriesPercentsLine, SegmentsAndGaps)
{
    struct Case
    {
        const char *name;
        std::vector<UIKitWebCategoriesPercentsLineItem> items;
        std::vector<double> lefts, widths; // -1: no segment
    };
    const Case cases[] = {
        {"last zero", {item("a", 0.5), item("b", 0.5), item("c", 0)}, {0, 100}, {97, 97}},
        {"last non-zero", {item("a", 0.5), item("b", 0.5)}, {0, 100}, {97, 97}},
        {"first zero", {item("a", 0), item("b", 1)}, {-1, 0}, {-1, 197}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UIKitWebCategoriesPercentsLine line({.width = 200, .height = 10, .items = c.items});
        const auto segments = line.segments();
        ASSERT_EQ(segments.size(), c.items.size());
        for (std::size_t i = 0; i < c.lefts.size(); ++i) {
            if (c.lefts[i] < 0) {
                EXPECT_TRUE(segments[i].isEmpty());
                continue;
            }
            EXPECT_DOUBLE_EQ(segments[i].left(), c.lefts[i]);
            EXPECT_DOUBLE_EQ(segments[i].width(), c.widths[i]);
        }
    }
}

TEST(CategoriesPercentsLine, AmountsTooltipsAndLegendColumns)
{
    EXPECT_EQ(UIKitWebCategoriesPercentsLine::amountText(item("a", 0.2, 1234567)),
              QStringLiteral("1,234,567"));
    EXPECT_EQ(UIKitWebCategoriesPercentsLine::amountText(item("a", 0.126)), QStringLiteral("13%"));
    UIKitWebCategoriesPercentsLine plain({.items = {item("Open", 0.5, 12)}});
    EXPECT_EQ(plain.tooltipFor(item("Open", 0.5, 12)), QStringLiteral("Open: 12"));
    UIKitWebCategoriesPercentsLine built(
        {.items = {item("Open", 0.5, 12)},
         .tooltipBuilder = [](const auto &i) { return i.label + QStringLiteral("!"); }});
    EXPECT_EQ(built.tooltipFor(item("Open", 0.5, 12)), QStringLiteral("Open!"));
    const std::pair<int, std::pair<int, int>> columns[] = {{5, {3, 2}}, {1, {1, 0}}, {2, {1, 1}}};
    for (const auto &[count, split] : columns) {
        std::vector<UIKitWebCategoriesPercentsLineItem> items(std::size_t(count), item("x", 0.1));
        UIKitWebCategoriesPercentsLine line({.items = items, .showLegend = true});
        EXPECT_EQ(line.legendColumns(), split) << count;
    }
}

TEST(CategoriesPercentsLine, TrackShowsAtTheEndAndHoverWaitsForTheTooltip)
{
    KitWindow host;
    auto *line =
        new UIKitWebCategoriesPercentsLine({.width = 200,
                                            .height = 12,
                                            .items = {{"a", QColor::fromRgba(0xFFD93636), 0.5, 4},
                                                      {"b", QColor::fromRgba(0xFF50CC3D), 0.5, 4}}},
                                           host.window.get());
    line->move(20, 20);
    line->show();
    const QImage image = host.grab();
    EXPECT_TRUE(near(pixelOf(image, line, {50, 6}), 0xFFD93636, 2));
    EXPECT_TRUE(near(pixelOf(image, line, {150, 6}), 0xFF50CC3D, 2));
    // The last 3 px show the card-coloured track.
    EXPECT_TRUE(near(pixelOf(image, line, {198, 6}), UIKitColor::getAppCardColor(line).rgba(), 3));
    moveTo(line, {150, 6}, false);
    auto tooltips = line->findChildren<UIKitTooltip *>();
    ASSERT_EQ(tooltips.size(), 1);
    host.advance(399ms);
    EXPECT_FALSE(tooltips.front()->isShown());
    host.advance(1ms);
    EXPECT_TRUE(tooltips.front()->isShown());
}

TEST(MultiValuesBar, FlexesGapsAndEmptyBars)
{
    KitWindow host;
    auto *bar = new MultiValuesBar({{"a", 3, Qt::red}, {"b", 0, Qt::green}, {"c", 1, Qt::blue}}, 4,
                                   5, host.window.get());
    bar->setGeometry(0, 0, 205, 4);
    using Flexes = std::vector<std::pair<QString, int>>;
    EXPECT_EQ(bar->flexes(), (Flexes{{"a", 750}, {"c", 250}}));
    const auto segments = bar->segments();
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_DOUBLE_EQ(segments[0].width(), 150);
    EXPECT_DOUBLE_EQ(segments[1].left(), 155);
    EXPECT_DOUBLE_EQ(segments[1].width(), 50);

    MultiValuesBar tiny({{"big", 100000, Qt::red}, {"small", 1, Qt::blue}}, 4, 5);
    EXPECT_EQ(tiny.flexes(), (Flexes{{"big", 1000}, {"small", 0}}));

    MultiValuesBar empty({{"a", 0, Qt::red}, {"b", std::nullopt, Qt::blue}}, 4, 5);
    EXPECT_TRUE(empty.flexes().empty());
    EXPECT_TRUE(empty.segments().empty());
    EXPECT_EQ(empty.height(), 4);
}
