#include "halvane/common/widgets/layout/listenable_listener_view.h"
#include "halvane/common/widgets/layout/resizable_footer.h"
#include "halvane/common/widgets/layout/widget_size_changes_reporter.h"

#include "kestrum_core/time/clock.h"

#include "testing/test_helpers.h"

#include <QLabel>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <limits>

using namespace halvane;
using namespace std::chrono_literals;

TEST(ResizableFooter, MaxHeightRule)
{
    EXPECT_DOUBLE_EQ(ResizableFooter::maxHeightFor(1000, 120, 120), 550);
    EXPECT_DOUBLE_EQ(
        ResizableFooter::maxHeightFor(std::numeric_limits<double>::infinity(), 120, 120), 240);
    EXPECT_DOUBLE_EQ(ResizableFooter::maxHeightFor(0, 120, 96), 240);
    EXPECT_DOUBLE_EQ(ResizableFooter::maxHeightFor(100, 120, 96), 96);
}

TEST(ResizableFooter, DragsWithinLimitsAndKeepsTheHeldHeightWhenSpaceShrinks)
{
    QWidget area;
    area.resize(800, 1000);
    auto *footer = new ResizableFooter(new QLabel("timeline"), 120, 120, &area);
    area.show();
    EXPECT_DOUBLE_EQ(footer->shownHeight(), 120);
    footer->dragBy(-1000);
    EXPECT_DOUBLE_EQ(footer->heldHeight(), 550);
    footer->dragBy(5000);
    EXPECT_DOUBLE_EQ(footer->heldHeight(), 120);
    footer->dragBy(-380);
    EXPECT_DOUBLE_EQ(footer->heldHeight(), 500);
    area.resize(800, 400);
    EXPECT_DOUBLE_EQ(footer->shownHeight(), 220);
    EXPECT_EQ(footer->height(), 220);
    EXPECT_DOUBLE_EQ(footer->heldHeight(), 500);
    area.resize(800, 1000);
    EXPECT_EQ(footer->height(), 500);
}

TEST(ResizableFooter, DragStripFollowsThePointer)
{
    QWidget area;
    area.resize(800, 1000);
    auto *footer = new ResizableFooter(new QLabel("timeline"), 240, 96, &area);
    area.show();
    QWidget *strip = nullptr;
    for (QWidget *child : footer->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->cursor().shape() == Qt::SizeVerCursor)
            strip = child;
    }
    ASSERT_NE(strip, nullptr);
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(10, 4));
    QTest::mouseMove(strip, QPoint(10, -56));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(10, -56));
    EXPECT_DOUBLE_EQ(footer->heldHeight(), 300);
}

TEST(WidgetSizeChangesReporter, ReportsOnlyChangedRectangles)
{
    QWidget window;
    window.resize(400, 300);
    std::vector<QRectF> reports;
    auto *child = new QLabel("viewer");
    auto *reporter = new WidgetSizeChangesReporter(
        child, [&](const QRectF &rect) { reports.push_back(rect); }, "Viewer3d", {}, true, &window);
    reporter->setGeometry(10, 20, 100, 50);
    window.show();
    testing_support::processEvents();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.back(), QRectF(10, 20, 100, 50));
    reporter->update();
    testing_support::processEvents();
    reporter->checkRect();
    EXPECT_EQ(reports.size(), 1u) << "a repaint in place reports nothing";
    reporter->move(30, 40);
    testing_support::processEvents();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports.back(), QRectF(30, 40, 100, 50));
}

namespace {
class Notifier : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void changed();
};
} // namespace

TEST(ListenableListenerView, FollowsTheCurrentNotifierOnly)
{
    Notifier first;
    Notifier second;
    std::vector<Notifier *> calls;
    ListenableListenerView<Notifier> view(
        &first, &Notifier::changed, [&](Notifier *n) { calls.push_back(n); }, nullptr);
    Q_EMIT first.changed();
    view.setListenable(&second);
    Q_EMIT first.changed();
    Q_EMIT second.changed();
    EXPECT_EQ(calls, (std::vector<Notifier *>{&first, &second}));
}

#include "common_layout_widgets_test.moc"
