#include "kestrum_ui_kit/inputs/ui_kit_scrollbar.h"
#include "kestrum_ui_kit/inputs/ui_kit_web_slider.h"

#include "kit_test_support.h"

#include <QScrollBar>

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(WebSlider, BoundsStayOrderedAndTheValueIsClamped)
{
    struct Case
    {
        const char *name;
        double window;
        double value;
        double lower, upper, shown;
    };
    const Case cases[] = {
        {"wide window", 1400, 300, 125, 1400, 300},
        {"value above the window width shows at the right end", 800, 5000, 125, 800, 800},
        {"value below min", 800, 10, 125, 800, 125},
        {"window narrower than min keeps the range ordered", 100, 300, 125, 125, 125},
        {"not a number", 800, std::nan(""), 125, 800, 125},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto bounds = UIKitWebSlider::bounds(c.window, 125, 1000);
        EXPECT_DOUBLE_EQ(bounds.lower, c.lower);
        EXPECT_DOUBLE_EQ(bounds.upper, c.upper);
        EXPECT_DOUBLE_EQ(UIKitWebSlider::shownValue(c.value, bounds), c.shown);
    }
    const UIKitWebSlider::Bounds range{125, 925};
    EXPECT_DOUBLE_EQ(UIKitWebSlider::valueAt(0.3, range), 325);
    EXPECT_DOUBLE_EQ(UIKitWebSlider::valueAt(1.7, range), 925);
}

TEST(WebSlider, ReportsOnlyWhenTheUserMovesIt)
{
    KitWindow host(false, QSize(1000, 400));
    std::vector<double> reported;
    auto *slider = new UIKitWebSlider(
        5000, [&](double value) { reported.push_back(value); }, 125, 1000, 150, host.window.get());
    slider->show();
    EXPECT_DOUBLE_EQ(slider->shownValue(), 1000);
    EXPECT_TRUE(reported.empty());
    press(slider, QPoint(8, slider->height() / 2));
    release(slider, QPoint(8, slider->height() / 2));
    EXPECT_EQ(reported, std::vector<double>{125});
}

TEST(Scrollbar, MaxWidthCentresTheContentAndTheThumbShowsWhileScrolling)
{
    KitWindow host(false, QSize(1400, 600));
    auto *child = new QWidget;
    child->setMinimumHeight(3000);
    UIKitScrollbarOptions options;
    options.maxWidth = 700;
    auto *area = new UIKitScrollbar(child, options, host.window.get());
    area->resize(1400, 600);
    area->show();
    QApplication::processEvents();
    const int viewport = area->viewport()->width();
    EXPECT_EQ(child->width(), 700);
    EXPECT_EQ(child->x(), (viewport - 700) / 2);
    EXPECT_FALSE(area->isThumbShown());
    area->verticalScrollBar()->setValue(100);
    EXPECT_TRUE(area->isThumbShown());
    host.advance(700ms);
    QApplication::processEvents();
    EXPECT_FALSE(area->isThumbShown());
}
