#include "kestrum_common/playback/dummy_media_source.h"
#include "kestrum_common/playback/playback_controller.h"
#include "kestrum_common/unified_timeline/frame_indicator_view.h"
#include "kestrum_common/unified_timeline/timeline_position_indicator_view.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/tests/kit_test_support.h"

#include <gtest/gtest.h>

using namespace kestrum::common;
using kestrum::ui_kit::UIKitColor;

TEST(FrameIndicatorView, ColoursAndDiamondFollowSelectionAndAnnotation)
{
    struct Case
    {
        const char *name;
        bool selected, annotated;
        QColor (*colour)(const QWidget *);
    };
    const Case cases[] = {
        {"selected and annotated", true, true, &UIKitColor::getPrimary1},
        {"annotated", false, true, &UIKitColor::getForeground4},
        {"plain", false, false, &UIKitColor::getBorder1},
    };
    for (const bool dark : {false, true}) {
        kit_test::KitWindow window(dark);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            int taps = 0;
            auto *view = new FrameIndicatorView(
                c.selected, c.annotated, [&] { ++taps; }, 12, window.window.get());
            view->show();
            EXPECT_EQ(view->barColor(), c.colour(view));
            EXPECT_EQ(view->isDiamondFilled(), c.annotated);
            EXPECT_EQ(view->height(), 60);
            const QImage image = view->grab().toImage();
            const QRgb diamond = image.pixel(6, 57);
            EXPECT_EQ(kit_test::near(diamond, UIKitColor::getPrimary1(view).rgb(), 40),
                      c.annotated);
            kit_test::enter(view);
            EXPECT_TRUE(view->isHovered());
            kit_test::press(view);
            kit_test::release(view);
            EXPECT_EQ(taps, 1);
        }
    }
}

TEST(TimelinePositionIndicator, TicksAlternateAndTheLineFollowsTheFrameClock)
{
    const auto lines = TimelinePositionIndicatorView::tickLines(200, 60);
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines.front(), QLineF(0, 15, 0, 45));
    EXPECT_EQ(lines[1], QLineF(10, 20, 10, 40));
    EXPECT_EQ(lines.back().x1(), 200);

    kit_test::KitWindow window;
    PlaybackController controller(window.clock);
    auto *view = new TimelinePositionIndicatorView(controller, window.window.get());
    view->resize(200, 50);
    view->show();
    EXPECT_FALSE(view->positionX().has_value());
    const auto source = DummyMediaSource::withDefaultNonVideoSourceFps(100);
    controller.addMediaSource(*source);
    controller.setFrame(50);
    ASSERT_TRUE(view->positionX().has_value());
    EXPECT_DOUBLE_EQ(*view->positionX(), 100);
    controller.removeMediaSource(*source);
}
