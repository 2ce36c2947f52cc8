#include "halvane/common/widgets/page_content/body_width_box.h"
#include "halvane/common/widgets/page_content/page_content_view.h"
#include "halvane/common/widgets/right_panel/panel_resize_strip.h"
#include "halvane/common/widgets/right_panel/right_panel_cubit.h"
#include "halvane/common/widgets/right_panel/right_toolbar_vertical_tabs.h"

#include "testing/test_helpers.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <limits>

using namespace halvane;

TEST(Body, PaddingFollowsTheWholeWindowWidth)
{
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_DOUBLE_EQ(Body::horizontalPadding(1000, 1200), 0);
    EXPECT_DOUBLE_EQ(Body::horizontalPadding(1600, 1200), 200);
    EXPECT_DOUBLE_EQ(Body::horizontalPadding(1600, infinity), 0);

    QWidget window;
    window.resize(1600, 800);
    auto *layout = new QVBoxLayout(&window);
    auto *box = new BodyWidthBox(new QLabel("content"), 1200);
    layout->addWidget(box);
    window.show();
    testing_support::processEvents();
    EXPECT_EQ(box->layout()->contentsMargins().left(), 200);
    window.resize(1000, 800);
    testing_support::processEvents();
    EXPECT_EQ(box->layout()->contentsMargins().left(), 0);
}

TEST(Body, VariantsBuildTheirPieces)
{
    auto *child = new QLabel("x");
    const Body slivers = Body::fromSlivers({{child, false}});
    EXPECT_EQ(slivers.build(nullptr, 0).front().widget, child);
    const Body overlap = Body::fromWidgetResponsiveToPanelOverlap(
        [](QWidget *, double value) { return new QLabel(QString::number(value)); });
    const auto built = overlap.build(nullptr, 0);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_TRUE(built.front().fillRemaining);
    EXPECT_EQ(static_cast<QLabel *>(built.front().widget)->text(), "0");
    delete built.front().widget;
    delete child;
}

TEST(PageContentView, OwnPanelCubitGetsLimitsFromTheFrameWidth)
{
    auto *content = new QLabel("panel");
    PageContentView frame(Body::fromWidget(true, new QLabel("body")),
                          {std::nullopt, RightPanel{content, 800, std::nullopt, nullptr},
                           std::nullopt, std::nullopt, std::nullopt});
    frame.resize(1000, 600);
    frame.show();
    testing_support::processEvents();
    RightPanelCubit *cubit = frame.rightPanelCubit();
    ASSERT_NE(cubit, nullptr);
    EXPECT_DOUBLE_EQ(cubit->minWidth(), 200);
    EXPECT_DOUBLE_EQ(cubit->maxWidth(), 750);
    EXPECT_TRUE(frame.rightPanelColumn()->isVisible());
    cubit->toggle();
    EXPECT_FALSE(frame.rightPanelColumn()->isVisible());
    cubit->toggle();
    cubit->onChangeWidth(-100);
    EXPECT_EQ(frame.rightPanelColumn()->width(), 700);
    cubit->onChangeWidth(100);
    EXPECT_EQ(frame.rightPanelColumn()->width(), 750);
}

TEST(PageContentView, DraggingTheStripLeftWidensThePanelWithinItsLimits)
{
    struct Case
    {
        const char *name;
        double drag; // horizontal pointer movement
        int width;
    };
    const Case cases[] = {
        {"600 to the left from 500", -600, 750},
        {"400 to the right from 500", 400, 200},
        {"50 to the left", -50, 550},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PageContentView frame(Body::fromWidget(true, new QLabel("body")),
                              {std::nullopt,
                               RightPanel{new QLabel("panel"), 500, std::nullopt, nullptr},
                               std::nullopt, std::nullopt, std::nullopt});
        frame.resize(1000, 600);
        frame.show();
        testing_support::processEvents();
        auto *strip = frame.findChild<PanelResizeStrip *>("hv-common-right-panel-resize");
        ASSERT_TRUE(strip);
        EXPECT_EQ(strip->width(), 4);
        EXPECT_EQ(strip->x(), 2);
        EXPECT_EQ(strip->cursor().shape(), Qt::SizeHorCursor);
        const QPointF start(2, 10);
        QMouseEvent press(QEvent::MouseButtonPress, start, strip->mapToGlobal(start),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &press);
        const QPointF end = start + QPointF(c.drag, 0);
        QMouseEvent move(QEvent::MouseMove, end, strip->mapToGlobal(start) + QPointF(c.drag, 0),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, end,
                            strip->mapToGlobal(start) + QPointF(c.drag, 0), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &release);
        EXPECT_DOUBLE_EQ(frame.rightPanelCubit()->state().panelWidth, c.width);
        EXPECT_EQ(frame.rightPanelColumn()->width(), c.width);
    }
}

TEST(PageContentView, UsesThePagesCubitAndRouteKey)
{
    RightPanelCubit cubit(false, 500, 750, 200);
    auto *frame = PageContentView::forRoute(Body::fromWidget(true, new QLabel("body")),
                                            "DatasetsPath: /@jane", std::nullopt,
                                            RightPanel{new QLabel("panel"), 500, false, &cubit});
    frame->resize(1200, 600);
    frame->show();
    EXPECT_EQ(frame->rightPanelCubit(), &cubit);
    EXPECT_EQ(frame->routeKey(), "DatasetsPath: /@jane");
    EXPECT_FALSE(frame->rightPanelColumn()->isVisible()) << "starts closed";
    cubit.onOpened();
    EXPECT_TRUE(frame->rightPanelColumn()->isVisible());
    EXPECT_EQ(frame->rightPanelColumn()->width(), 500);
    delete frame;
}

TEST(PageContentView, ScrollReactingHeaderHidesOnScrollDownAndReturnsOnScrollUp)
{
    struct Case
    {
        const char *name;
        bool reacts;
        std::vector<int> positions;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {"reacting header", true, {200, 400, 350, 600, 0}, {false, false, true, false, true}},
        {"pinned header", false, {200, 400, 0}, {true, true, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *content = new QWidget;
        content->setMinimumHeight(3000);
        auto *header = new QLabel(QStringLiteral("header"));
        PageContentView view(Body::fromWidget(false, content),
                             PageContentView::Parts{c.reacts ? Header::reactsToScrollOf(header, 60)
                                                             : Header::ignoresScroll(header, 60),
                                                    std::nullopt, std::nullopt, std::nullopt,
                                                    std::nullopt});
        view.resize(800, 600);
        view.show();
        testing_support::processEvents();
        EXPECT_TRUE(view.isHeaderShown());
        QScrollBar *bar = view.scrollArea()->verticalScrollBar();
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            bar->setValue(c.positions[i]);
            EXPECT_EQ(view.isHeaderShown(), c.shown[i]) << "at " << c.positions[i];
        }
    }
}

TEST(RightToolbarVerticalTabs, ClicksSelectAndTooltipsFollow)
{
    std::vector<int> taps;
    auto tabs = std::make_shared<std::vector<RightToolbarTabConfig>>();
    for (int i = 0; i < 2; ++i) {
        RightToolbarTabConfig config;
        config.label = QStringLiteral("Tab %1").arg(i);
        config.onTap = IdentityCallback([&taps, i] { taps.push_back(i); });
        tabs->push_back(config);
    }
    RightToolbarVerticalTabs strip(tabs, true);
    strip.show();
    EXPECT_EQ(strip.selectedIndex(), -1);
    EXPECT_EQ(strip.tabAt(0)->toolTip(), "Tab 0");
    QTest::mouseClick(strip.tabAt(0), Qt::LeftButton);
    EXPECT_EQ(strip.selectedIndex(), 0);
    EXPECT_EQ(strip.tabAt(0)->toolTip(), "Hide panel");
    QTest::mouseClick(strip.tabAt(0), Qt::LeftButton);
    EXPECT_EQ(strip.selectedIndex(), -1);
    EXPECT_EQ(taps, (std::vector<int>{0, 0}));
    EXPECT_EQ(strip.width(), RightToolbarVerticalTabs::kWidth);
    EXPECT_EQ(strip.tabAt(1)->size(), QSize(51, 51));
}
