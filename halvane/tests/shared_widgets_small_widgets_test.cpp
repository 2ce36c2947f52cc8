#include "halvane/shared_widgets/animated_loading_indicator.h"
#include "halvane/shared_widgets/dashboard_ui_kit.h"
#include "halvane/common/widgets/pagination/page_navigation_button.h"
#include "halvane/shared_widgets/results_pie_chart.h"

#include "kestrum_common/utils/tree_provider.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QLabel>
#include <QPainter>
#include <QLayout>
#include <QSpacerItem>
#include <QTest>

#include <gtest/gtest.h>

#include <numbers>

namespace halvane {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(PieChartTest, GapArithmetic)
{
    const auto arcs = pieArcs({{Qt::red, 3}, {Qt::blue, 1}}, 64);
    ASSERT_EQ(arcs.size(), 2u);
    const double gap = 200.0 / 64 * 0.1;
    EXPECT_DOUBLE_EQ(gap, 0.3125);
    EXPECT_DOUBLE_EQ(arcs[0].start, -kPi / 2 + 0.15625);
    EXPECT_DOUBLE_EQ(arcs[0].sweep, 3 * kPi / 2 - 0.3125);
    EXPECT_DOUBLE_EQ(arcs[1].start, arcs[0].start + arcs[0].sweep + gap);
    EXPECT_DOUBLE_EQ(arcs[1].sweep, kPi / 2 - 0.3125);

    // Zeros and negatives are dropped; one entry left is a closed ring.
    for (const auto &data : {std::vector<ResultsPieChartData>{{Qt::red, 0}, {Qt::blue, 5}},
                             std::vector<ResultsPieChartData>{{Qt::red, -2}, {Qt::blue, 5}}}) {
        const auto ring = pieArcs(data, 64);
        ASSERT_EQ(ring.size(), 1u);
        EXPECT_TRUE(ring[0].fullCircle);
        EXPECT_EQ(ring[0].color, QColor(Qt::blue));
    }
    EXPECT_TRUE(pieArcs({{Qt::red, 0}}, 64).empty());
}

TEST(PieChartTest, ArcSmallerThanTheGapStaysClockwiseInItsShare)
{
    // 1 of 1000 is 0.00628 rad, much less than the 0.3125 rad gap.
    const auto arcs = pieArcs({{Qt::red, 999}, {Qt::blue, 1}}, 64);
    ASSERT_EQ(arcs.size(), 2u);
    const double share = 2 * kPi / 1000;
    EXPECT_GT(arcs[1].sweep, 0);
    const double shareStart = -kPi / 2 + 2 * kPi * 999 / 1000;
    EXPECT_GE(arcs[1].start, shareStart);
    EXPECT_LE(arcs[1].start + arcs[1].sweep, shareStart + share + 1e-12);

    // Painted: the small blue arc sits just left of twelve o'clock, not across the red one.
    ResultsPieChart chart({{Qt::red, 999}, {Qt::blue, 1}}, 64);
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    chart.paintChart(painter);
    painter.end();
    EXPECT_GT(image.pixelColor(32, 6).blue(), 150); // top of the ring (radius 25.6)
    EXPECT_GT(image.pixelColor(57, 32).red(), 150); // three o'clock is red
}

TEST(PageNavigationButtonTest, SelectedHoveredAndDisabled)
{
    int taps = 0;
    QWidget host;
    auto *selected = new PageNavigationButton(
        true, true, [&] { ++taps; }, new QLabel("1"), &host);
    auto *plain = new PageNavigationButton(
        true, false, [&] { ++taps; }, new QLabel("2"), &host);
    auto *disabled = new PageNavigationButton(
        false, false, [&] { ++taps; }, new QLabel(">"), &host);
    EXPECT_EQ(selected->size(), QSize(43, 35));
    EXPECT_EQ(selected->backgroundColor(), QColor(0xFFA422E1));
    EXPECT_EQ(plain->backgroundColor(), QColor(Qt::transparent));

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    for (auto *button : {selected, plain, disabled}) {
        QCoreApplication::sendEvent(button, &enter);
    }
    EXPECT_EQ(selected->backgroundColor(), QColor(0xFFA422E1));
    QColor hover = kestrum::ui_kit::UIKitColor::getWebBorderColor(plain);
    hover.setAlphaF(0.25f);
    EXPECT_EQ(plain->backgroundColor(), hover);
    EXPECT_EQ(disabled->backgroundColor(), QColor(Qt::transparent));
    EXPECT_DOUBLE_EQ(disabled->contentOpacity(), 0.25);
    EXPECT_EQ(disabled->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(plain->cursor().shape(), Qt::PointingHandCursor);

    QTest::mouseClick(plain, Qt::LeftButton, {}, QPoint(20, 17));
    QTest::mouseClick(disabled, Qt::LeftButton, {}, QPoint(20, 17));
    EXPECT_EQ(taps, 1);
}

TEST(LoadingIndicatorTest, ProvidedBuilderOrFallback)
{
    AnimatedLoadingIndicator bare;
    EXPECT_EQ(bare.textLabel(), nullptr);
    EXPECT_EQ(bare.animation()->size(), QSize(32, 32));

    QWidget root;
    auto *child = new QWidget(&root);
    QWidget *fallback =
        loadingIndicatorFor(child, QStringLiteral("Loading trajectory file"), child);
    ASSERT_NE(qobject_cast<AnimatedLoadingIndicator *>(fallback), nullptr);
    EXPECT_EQ(static_cast<AnimatedLoadingIndicator *>(fallback)->textLabel()->text(),
              QStringLiteral("Loading trajectory file"));

    class CountingBuilder final : public kestrum::common::ProductSpecificWidgetsBuilder
    {
    public:
        QWidget *animatedLoadingIndicator(const std::optional<QString> &,
                                          QWidget *parent) const override
        {
            ++calls;
            return new QLabel(QStringLiteral("custom"), parent);
        }
        mutable int calls = 0;
    } builder;
    kestrum::common::provideToTree<kestrum::common::ProductSpecificWidgetsBuilder>(root, &builder);
    QWidget *provided = loadingIndicatorFor(child, std::nullopt, child);
    EXPECT_NE(qobject_cast<QLabel *>(provided), nullptr);
    EXPECT_EQ(builder.calls, 1);
}

TEST(DashboardTest, ColumnGapsAndThemedBackgrounds)
{
    for (int count : {0, 1, 3}) {
        SCOPED_TRACE(count);
        std::vector<QWidget *> blocks;
        for (int i = 0; i < count; ++i) {
            blocks.push_back(new QWidget());
        }
        std::unique_ptr<QWidget> column(DashboardUiKit::buildColumnWindowLayout(blocks));
        int gaps = 0;
        for (int i = 0; i < column->layout()->count(); ++i) {
            if (QSpacerItem *spacer = column->layout()->itemAt(i)->spacerItem()) {
                EXPECT_EQ(spacer->sizeHint().height(), 16);
                ++gaps;
            }
        }
        EXPECT_EQ(gaps, std::max(0, count - 1));
    }

    QWidget region;
    kestrum::ui_kit::UIKitTheme::install(&region, kestrum::ui_kit::UIKitTheme::getLightTheme());
    auto *card = static_cast<ThemedBackground *>(
        DashboardUiKit::buildFullWidthWithBackground(new QLabel(QStringLiteral("x"))));
    card->setParent(&region);
    const QColor light = card->currentColor();
    EXPECT_EQ(light, kestrum::ui_kit::UIKitColor::getAppCardColor(card));
    kestrum::ui_kit::UIKitTheme::install(&region, kestrum::ui_kit::UIKitTheme::getDarkTheme());
    EXPECT_EQ(card->currentColor(), kestrum::ui_kit::UIKitColor::getAppCardColor(card));

    std::unique_ptr<QWidget> window(DashboardUiKit::buildWindowContentWidget(
        QStringLiteral("Issues"), QStringLiteral("issues"), new QLabel(QStringLiteral("body"))));
    auto *frame = qobject_cast<DashboardWindowFrame *>(window.get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->titleLabel()->text(), QStringLiteral("Issues"));
    EXPECT_EQ(frame->windowId(), QStringLiteral("issues"));
    EXPECT_NE(frame->findChild<QWidget *>(QStringLiteral("dashboardWindowCollapse")), nullptr);
    EXPECT_NE(frame->findChild<QWidget *>(QStringLiteral("dashboardWindowMenu")), nullptr);
}

} // namespace
} // namespace halvane
