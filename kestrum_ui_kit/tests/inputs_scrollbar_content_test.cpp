// The kit scrollbar follows its content when the content grows or shrinks on its own.
#include "kit_test_support.h"

#include "kestrum_ui_kit/inputs/ui_kit_scrollbar.h"

#include <QBoxLayout>
#include <QScrollBar>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {

// A run of fixed-size blocks in a row or a column; blocks can be shown or hidden later (a
// section that opens or closes).
struct Blocks
{
    QWidget *content = new QWidget;
    std::vector<QWidget *> blocks;

    Blocks(Qt::Orientation orientation, int count, int shown)
    {
        auto *layout = new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom
                                                                  : QBoxLayout::LeftToRight,
                                      content);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (int i = 0; i < count; ++i) {
            auto *block = new QWidget;
            block->setFixedSize(100, 100);
            block->setVisible(i < shown);
            layout->addWidget(block);
            blocks.push_back(block);
        }
    }

    void show(int shown)
    {
        for (int i = 0; i < int(blocks.size()); ++i)
            blocks[i]->setVisible(i < shown);
    }
};

} // namespace

TEST(ScrollbarContent, ContentThatGrowsOrShrinksIsPlacedAgain)
{
    struct Case
    {
        const char *name;
        Qt::Orientation orientation;
        int before;
        int after;
    };
    const Case cases[] = {
        {"column grows past the view", Qt::Vertical, 2, 8},
        {"column shrinks inside the view", Qt::Vertical, 8, 1},
        {"row grows past the view", Qt::Horizontal, 2, 8},
        {"row shrinks inside the view", Qt::Horizontal, 8, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KitWindow host(false, QSize(400, 400));
        Blocks blocks(c.orientation, 8, c.before);
        UIKitScrollbarOptions options;
        options.orientation = c.orientation;
        auto *area = new UIKitScrollbar(blocks.content, options, host.window.get());
        area->setGeometry(0, 0, 300, 300);
        area->show();
        QApplication::processEvents();
        const bool vertical = c.orientation == Qt::Vertical;
        const auto extent = [&] {
            return vertical ? blocks.content->height() : blocks.content->width();
        };
        ASSERT_EQ(extent(), 100 * c.before);

        blocks.show(c.after);
        QApplication::processEvents();
        EXPECT_EQ(extent(), 100 * c.after);
        const QScrollBar *bar = vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
        const int view = vertical ? area->viewport()->height() : area->viewport()->width();
        EXPECT_EQ(bar->maximum(), std::max(0, 100 * c.after - view));
        // The last block can be scrolled into view.
        QWidget *last = blocks.blocks[c.after - 1];
        area->ensureWidgetVisible(last, 0, 0);
        QApplication::processEvents();
        const QPoint end = last->mapTo(area->viewport(), QPoint(99, 99));
        EXPECT_TRUE(area->viewport()->rect().contains(end)) << end.x() << "," << end.y();
    }
}
