#include "halvane/common/widgets/page_content/page_content_view.h"
#include "halvane/common/widgets/right_panel/right_panel_cubit.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/inputs/ui_kit_scrollbar.h"
#include "testing/test_helpers.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace halvane;
using testing_support::processEvents;

namespace {

constexpr int kHeader = 60;

// A page 1000 x 600 with a 60-high header, a tall body, an open 300-wide panel and both
// toolbar strips.
struct FramedPage
{
    QLabel *header = new QLabel(QStringLiteral("header"));
    QWidget *content = new QWidget;
    QLabel *panel = new QLabel(QStringLiteral("panel"));
    std::unique_ptr<PageContentView> view;

    explicit FramedPage(bool reacts, int bodyHeight = 3000)
    {
        content->setMinimumHeight(bodyHeight);
        PageContentView::Parts parts;
        parts.header = reacts ? Header::reactsToScrollOf(header, kHeader)
                              : Header::ignoresScroll(header, kHeader);
        parts.rightPanel = RightPanel{panel, 300, true, nullptr};
        parts.leftToolbar = LeftToolbar{new QLabel(QStringLiteral("L"))};
        parts.rightToolbar = RightToolbar{new QLabel(QStringLiteral("R"))};
        view =
            std::make_unique<PageContentView>(Body::fromWidget(false, content), std::move(parts));
        view->resize(1000, 600);
        view->show();
        processEvents(5);
    }

    QScrollBar *bar() const { return view->scrollArea()->verticalScrollBar(); }
    int headerTop() const { return header->y(); }
    int panelTop() const { return panel->mapTo(view.get(), QPoint(0, 0)).y(); }
};

} // namespace

TEST(PageContentViewHeader, ReactingHeaderScrollsAwayWithTheBodyAndSnapsBackOnTheWayUp)
{
    FramedPage page(true);
    ASSERT_GT(page.bar()->maximum(), 1000);
    struct Step
    {
        int position;
        int scrolledAway;
    } steps[] = {
        {20, 20},                  // moves up with the body
        {50, 50},  {500, kHeader}, // gone
        {480, 0},                  // the first move up brings it back whole
        {490, 10},                 // and it leaves again with the body
        {0, 0},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.position);
        page.bar()->setValue(step.position);
        processEvents();
        EXPECT_EQ(page.view->headerScrolledAway(), step.scrolledAway);
        EXPECT_EQ(page.view->isHeaderShown(), step.scrolledAway < kHeader);
        EXPECT_EQ(page.headerTop(), -step.scrolledAway);
        EXPECT_EQ(page.panelTop(), kHeader - step.scrolledAway)
            << "the panel starts under what is left of the header";
    }
}

TEST(PageContentViewHeader, PinnedHeaderStaysWhileTheBodyScrolls)
{
    FramedPage page(false);
    for (int position : {0, 200, 900, 100}) {
        SCOPED_TRACE(position);
        page.bar()->setValue(position);
        processEvents();
        EXPECT_TRUE(page.view->isHeaderShown());
        EXPECT_EQ(page.headerTop(), 0);
        EXPECT_EQ(page.panelTop(), kHeader);
    }
}

TEST(PageContentViewHeader, HeaderSpansTheBodyAndThePanelBetweenTheToolbars)
{
    FramedPage page(false);
    EXPECT_EQ(page.header->x(), PageContentView::kToolbarStripWidth);
    EXPECT_EQ(page.header->width(), 1000 - 2 * PageContentView::kToolbarStripWidth);
    EXPECT_EQ(page.header->height(), kHeader);
    // Closing the panel leaves the header over the body alone, still between the toolbars.
    page.view->rightPanelCubit()->onClosed();
    processEvents(5);
    EXPECT_EQ(page.header->width(), 1000 - 2 * PageContentView::kToolbarStripWidth);
    EXPECT_EQ(page.view->rightPanelColumn()->isVisible(), false);
    // The body starts under the header.
    EXPECT_EQ(page.content->mapTo(page.view.get(), QPoint(0, 0)).y(), kHeader);
}

TEST(PageContentViewBody, ScrollsUnderTheKitScrollBarAndFollowsContentThatGrows)
{
    FramedPage page(false, 100);
    EXPECT_NE(qobject_cast<kestrum::ui_kit::UIKitScrollbar *>(page.view->scrollArea()), nullptr);
    EXPECT_EQ(page.bar()->maximum(), 0) << "a short body does not scroll";
    EXPECT_GE(page.view->bodyColumn()->height(), page.view->scrollArea()->viewport()->height())
        << "the body fills the visible height";

    page.content->setMinimumHeight(2000);
    processEvents(5);
    EXPECT_EQ(page.bar()->maximum(),
              kHeader + 2000 - page.view->scrollArea()->viewport()->height());
}

TEST(PageContentViewBody, FillRemainingPieceTakesTheHeightLeftUnderTheHeader)
{
    auto *fill = new QWidget;
    PageContentView::Parts parts;
    parts.header = Header::ignoresScroll(new QLabel(QStringLiteral("h")), kHeader);
    PageContentView view(Body::fromSlivers({{fill, true}}), std::move(parts));
    view.resize(800, 500);
    view.show();
    processEvents(5);
    EXPECT_EQ(fill->height(), view.scrollArea()->viewport()->height() - kHeader);
    view.resize(800, 700);
    processEvents(5);
    EXPECT_EQ(fill->height(), view.scrollArea()->viewport()->height() - kHeader);
}

TEST(PageContentViewToolbars, LeftStripTakesTheToolbarColourAndThePanelItsBox)
{
    FramedPage page(false);
    const QImage picture = page.view->grab().toImage();
    EXPECT_EQ(picture.pixelColor(25, 300),
              kestrum::ui_kit::UIKitColor::getAppToolbarColor(page.view.get()));
    QWidget *panel = page.view->rightPanelColumn();
    const QPoint panelTopLeft = panel->mapTo(page.view.get(), QPoint(0, 0));
    EXPECT_EQ(picture.pixelColor(panelTopLeft + QPoint(0, 300)),
              kestrum::ui_kit::UIKitColor::getWebBorderColor(page.view.get()))
        << "the panel's left border";
    EXPECT_EQ(picture.pixelColor(panelTopLeft + QPoint(150, panel->height() - 1)),
              kestrum::ui_kit::UIKitColor::getWebBorderColor(page.view.get()))
        << "the panel's bottom border";
}

TEST(PageContentViewPanel, PageWithoutAPanelStillOffersAnOpenHolderOfWidthZero)
{
    auto *body = new QLabel(QStringLiteral("body"));
    auto *inner = new QWidget;
    auto *column = new QWidget;
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->addWidget(body);
    columnLayout->addWidget(inner);
    PageContentView view(Body::fromWidget(false, column), {});
    view.resize(900, 500);
    view.show();
    processEvents(5);
    RightPanelCubit *cubit = PageContentView::rightPanelCubitOf(inner);
    ASSERT_NE(cubit, nullptr) << "descendants always find a panel holder";
    EXPECT_EQ(cubit, view.rightPanelCubit());
    EXPECT_FALSE(cubit->state().isClosed);
    EXPECT_EQ(cubit->state().panelWidth, 0);
    EXPECT_EQ(view.rightPanelColumn(), nullptr);
    EXPECT_EQ(view.scrollArea()->width(), 900) << "the body takes the full width";
    QWidget outside;
    EXPECT_EQ(PageContentView::rightPanelCubitOf(&outside), nullptr);
}

TEST(PageContentViewPanel, WideningTheWindowKeepsTheFirstLimits)
{
    FramedPage page(false);
    RightPanelCubit *cubit = page.view->rightPanelCubit();
    ASSERT_NE(cubit, nullptr);
    EXPECT_DOUBLE_EQ(cubit->maxWidth(), 750);
    page.view->resize(2000, 600);
    processEvents(5);
    EXPECT_EQ(page.view->rightPanelCubit(), cubit);
    EXPECT_DOUBLE_EQ(cubit->maxWidth(), 750);
    cubit->onChangeWidth(1000);
    EXPECT_EQ(page.view->rightPanelColumn()->width(), 750);
}

TEST(PageContentViewPanel, FooterSpansTheToolbarsTheBodyAndThePanel)
{
    auto *footer = new QLabel(QStringLiteral("footer"));
    footer->setFixedHeight(40);
    PageContentView::Parts parts;
    parts.rightPanel = RightPanel{new QLabel(QStringLiteral("panel")), 300, true, nullptr};
    parts.leftToolbar = LeftToolbar{new QLabel(QStringLiteral("L"))};
    parts.rightToolbar = RightToolbar{new QLabel(QStringLiteral("R"))};
    parts.footer = Footer{footer};
    PageContentView view(Body::fromWidget(false, new QLabel(QStringLiteral("body"))),
                         std::move(parts));
    view.resize(1000, 600);
    view.show();
    processEvents(5);
    EXPECT_EQ(footer->geometry(), QRect(0, 560, 1000, 40));
    EXPECT_EQ(view.rightPanelColumn()->geometry().bottom(), 559);
}
