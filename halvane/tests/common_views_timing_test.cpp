#include "halvane/common/geo/spatial_reference_system.h"
#include "halvane/common/views/timer_widgets.h"

#include "kestrum_core/time/clock.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>

using namespace halvane;
using namespace std::chrono_literals;

TEST(TimerWidget, RebuildsEveryPeriodAndTakesANewPeriodAtOnce)
{
    kestrum::core::ManualClock clock;
    auto *label = new QLabel;
    TimerWidget widget(clock, 1s, [&](TimerWidget &self) {
        label->setText(QString::number(self.buildCount()));
        return label;
    });
    EXPECT_EQ(widget.buildCount(), 1);
    EXPECT_EQ(widget.content(), label);
    clock.advance(3s);
    EXPECT_EQ(widget.buildCount(), 4);
    widget.setPeriod(100ms);
    clock.advance(500ms);
    EXPECT_EQ(widget.buildCount(), 9);
    widget.setPeriod(100ms);
    clock.advance(100ms);
    EXPECT_EQ(widget.buildCount(), 10);
    EXPECT_EQ(label->text(), "10");
}

TEST(DelayedContentDisplayingWidget, BuildsWithTrueThenOnceWithFalse)
{
    kestrum::core::ManualClock clock;
    std::vector<bool> flags;
    DelayedContentDisplayingWidget widget(
        clock, 1s, [&](DelayedContentDisplayingWidget &, bool active) {
            flags.push_back(active);
            return new QLabel(active ? "" : "Error loading image");
        });
    clock.advance(999ms);
    EXPECT_EQ(flags, std::vector<bool>{true});
    clock.advance(1ms);
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));
    clock.advance(5s);
    widget.setBuilder([&](DelayedContentDisplayingWidget &, bool active) {
        flags.push_back(active);
        return nullptr;
    });
    EXPECT_EQ(flags, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(widget.content(), nullptr);
}

TEST(SpatialReferenceSystem, SimpleSystemProjectsAndClamps)
{
    const auto srs = SpatialReferenceSystem::fromServerCode("simple");
    ASSERT_TRUE(srs);
    const PlanePoint point = srs->projectYDown({48.1, 11.5});
    EXPECT_EQ(point, (PlanePoint{11.5, -48.1}));
    EXPECT_EQ(srs->unProjectYDown(point), (GeoPosition{48.1, 11.5}));
    EXPECT_EQ(srs->unProjectYDown({200, -100}), (GeoPosition{90, 180}));
    EXPECT_TRUE(std::isnan(srs->unProjectYDown({std::nan(""), 0}).longitude));
    EXPECT_EQ(PlanePoint::fromOffset(point.toOffset()), point);
    EXPECT_EQ(SpatialReferenceSystem::fromServerCode("Simple"), nullptr);
}
