// The multi-window demo page reached through the page table: the alternating live window, the
// add-window menu after toolbar rebuilds, and light and dark pictures.

#include "halvane/frame/toolbar_add_window_button.h"
#include "halvane/multi_windows/multi_windows_demo_page.h"
#include "halvane/multi_windows/multi_windows_demo_sample_window.h"
#include "halvane/shell/route_page_frame.h"
#include "halvane/shell/route_page_frame_bloc.h"
#include "halvane/tests/app_root_fixture.h"

#include "kestrum_common/multi_windows/multi_window_view.h"
#include "kestrum_common/multi_windows/window_with_content_frame.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QPushButton>
#include <QTest>

namespace {

using namespace app_root_testing;
using kestrum::common::MultiWindowTreeNodePtr;
using kestrum::common::WindowWithContentFrame;
using testing_support::waitUntil;

class MultiWindowsDemoPageTest : public AppRootFrameTest
{
protected:
    halvane::MultiWindowsDemoPageState *openDemo()
    {
        start(true);
        request(QStringLiteral("/windows_demo"));
        // The path prints its address without the leading slash.
        EXPECT_TRUE(waitUntil([&] {
            return currentAddress().endsWith(QStringLiteral("windows_demo"));
        })) << currentAddress().toStdString();
        halvane::MultiWindowsDemoPageState *page = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            page = view->findChild<halvane::MultiWindowsDemoPageState *>();
            return page && page->isVisibleTo(view.get()) && page->view()->width() > 0;
        }));
        testing_support::processEvents();
        return page;
    }
    // The first window of the layout in pre-order: window 1 at the start.
    static MultiWindowTreeNodePtr firstWindow(const halvane::MultiWindowsDemoPageState &page)
    {
        const auto windows = page.controller().state().elements->whereRecursively(
            [](const auto &node) { return node->value()->hasContent(); });
        return std::static_pointer_cast<kestrum::common::MultiWindowTreeNode>(windows.front());
    }
    static WindowWithContentFrame *frameOf(const MultiWindowTreeNodePtr &node)
    {
        return qobject_cast<WindowWithContentFrame *>(node->value()->contentCell()->widget());
    }
    static halvane::MultiWindowsDemoContent *contentOf(const MultiWindowTreeNodePtr &node)
    {
        return qobject_cast<halvane::MultiWindowsDemoContent *>(frameOf(node)->content());
    }
    halvane::frame::ToolbarAddWindowButton *shownAddWindowButton() const
    {
        for (auto *button : view->findChildren<halvane::frame::ToolbarAddWindowButton *>())
            if (button->isVisibleTo(view.get()))
                return button;
        return nullptr;
    }
};

TEST_F(MultiWindowsDemoPageTest, LiveWindowAlternatesItsTitleAndKeepsItsCountUntilDragged)
{
    auto *page = openDemo();
    ASSERT_TRUE(page);
    const auto window1 = firstWindow(*page);
    EXPECT_EQ(frameOf(window1)->title(), QStringLiteral("Window 1"));
    auto *button = contentOf(window1)->button();
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    const QRect place = frameOf(window1)->geometry();

    const char *titles[] = {"Window 17", "Window 1", "Window 17"};
    for (const char *title : titles) {
        clock.advance(std::chrono::milliseconds(500));
        testing_support::processEvents();
        const auto node = firstWindow(*page);
        SCOPED_TRACE(title);
        EXPECT_EQ(frameOf(node)->title(), QString::fromLatin1(title));
        EXPECT_EQ(contentOf(node)->count(), 2);
        EXPECT_EQ(contentOf(node)->button()->text(), QStringLiteral("Button. Count: 2"));
        EXPECT_EQ(frameOf(node)->geometry(), place);
        EXPECT_EQ(frameOf(node)->parentWidget(), page->view());
    }

    // Starting a drag detaches window 1 for good: dropped back, it alternates no more.
    const auto id = firstWindow(*page)->value()->elementId();
    ASSERT_TRUE(page->view()->beginWindowDrag(id, QStringLiteral("Window 17"),
                                              page->view()->mapToGlobal(QPointF(10, 10))));
    EXPECT_FALSE(page->alternates());
    QTest::mouseRelease(view->windowHandle(), Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_FALSE(page->controller().state().dragInfo);
    clock.advance(std::chrono::milliseconds(1500));
    testing_support::processEvents();
    EXPECT_EQ(frameOf(firstWindow(*page))->title(), QStringLiteral("Window 17"));
    EXPECT_EQ(contentOf(firstWindow(*page))->count(), 2);
}

TEST_F(MultiWindowsDemoPageTest, AddWindowMenuWorksAfterToolbarRebuildsAndAddsAtTheRightOfARootRow)
{
    auto *page = openDemo();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return shownAddWindowButton() != nullptr; }));
    // Binding the page again keeps its items; another page's binding in between rebuilds the
    // whole toolbar from the page's one builder.
    auto *first = shownAddWindowButton();
    halvane::RoutePageFrame::bindToBloc(page, page->pageFrameBloc());
    testing_support::processEvents();
    EXPECT_EQ(shownAddWindowButton(), first) << "the same builder keeps the toolbar";
    halvane::RoutePageFrameBloc other;
    halvane::RoutePageFrameConfig otherConfig;
    otherConfig.toolbarConfig.leftItemsBuilder =
        halvane::ToolbarConfig::builder([] { return QList<QWidget *>{}; });
    other.add(halvane::RoutePageFrameUpdateConfig{otherConfig});
    ASSERT_TRUE(waitUntil([&] { return !other.state().config.isDefault(); }));
    halvane::RoutePageFrame::bindToBloc(page, &other);
    halvane::RoutePageFrame::bindToBloc(page, page->pageFrameBloc());
    testing_support::processEvents();
    auto *button = shownAddWindowButton();
    ASSERT_TRUE(button);
    EXPECT_NE(button, first) << "the toolbar was rebuilt";
    const auto before = page->controller().state().elements;
    EXPECT_EQ(before->value()->orientation(),
              kestrum::common::MultiWindowElementOrientation::vertical);
    button->choose(0);
    const auto &root = page->controller().state().elements;
    EXPECT_EQ(root->value()->orientation(),
              kestrum::common::MultiWindowElementOrientation::horizontal);
    ASSERT_EQ(root->childCount(), 2u);
    EXPECT_EQ(root->child(0)->uid(), before->uid()) << "the old root column comes first";
    EXPECT_NEAR(root->child(0)->rate(), 0.8, 1e-9);
    EXPECT_NEAR(root->child(1)->rate(), 0.2, 1e-9);
    EXPECT_EQ(frameOf(root->child(1))->title(), QStringLiteral("Window 10"));
    testing_support::processEvents();
    EXPECT_TRUE(frameOf(root->child(1))->isVisibleTo(view.get()));
    grab(QStringLiteral("windows_demo_light"));
}

TEST_F(MultiWindowsDemoPageTest, ShowsInTheDarkTheme)
{
    ASSERT_TRUE(preferences.setString(halvane::services::ThemeBloc::kPreferenceKey,
                                      QStringLiteral("dark")));
    auto *page = openDemo();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return kestrum::ui_kit::UIKitTheme::isDarkMode(page->view()); }));
    testing_support::processEvents();
    grab(QStringLiteral("windows_demo_dark"));
}

} // namespace
