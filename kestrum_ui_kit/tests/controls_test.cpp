// Seek bar, joystick and stepped range slider.
#include "kit_test_support.h"

#include "kestrum_ui_kit/buttons/ui_kit_icon_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/controls/buttoned_range_slider.h"
#include "kestrum_ui_kit/controls/ui_kit_joystick_controller.h"
#include "kestrum_ui_kit/timeline/ui_kit_video_timeline_slider.h"

#include <QSlider>

using namespace kestrum::ui_kit;
using namespace kit_test;
using std::chrono::milliseconds;

TEST(VideoTimelineSlider, BubbleTexts)
{
    const std::pair<qint64, const char *> cases[] = {
        {59'400, "0:59"},         {61'000, "1:01"},
        {247'000, "4:07"},        {750'000, "12:30"},
        {3'600'000, "1:00:00"},   {3'723'000, "1:02:03"},
        {36'309'000, "10:05:09"}, {0, "0:00"},
        {-5'000, "0:00"}};
    for (const auto &[ms, text] : cases) {
        SCOPED_TRACE(ms);
        EXPECT_EQ(UIKitVideoTimelineSlider::formatDuration(milliseconds(ms)),
                  QString::fromLatin1(text));
    }
}

TEST(VideoTimelineSlider, ProgressFromTheTrackInsetAndClamping)
{
    struct Case
    {
        double x, width, progress;
    };
    const Case cases[] = {{16, 232, 0},  {216, 232, 1}, {116, 232, 0.5}, {0, 232, 0},
                          {500, 232, 1}, {10, 32, 0},   {20, 20, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " of " + std::to_string(c.width));
        EXPECT_DOUBLE_EQ(UIKitVideoTimelineSlider::progressFromLocalX(c.x, c.width), c.progress);
    }
    KitWindow host;
    for (const std::pair<double, double> &shown : {std::pair{1.4, 1.0}, std::pair{-0.2, 0.0}}) {
        UIKitVideoTimelineSlider slider({.value = shown.first}, host.window.get());
        slider.resize(232, 32);
        EXPECT_DOUBLE_EQ(slider.shownValue(), shown.second);
        EXPECT_DOUBLE_EQ(slider.thumbCentre().x(), shown.second == 1.0 ? 216.0 : 16.0);
    }
}

TEST(VideoTimelineSlider, HoverGrowsShowsTheBubbleAndLeavingClearsIt)
{
    KitWindow host(false, QSize(400, 200));
    auto *slider = new UIKitVideoTimelineSlider({.value = 0.25, .duration = milliseconds(100'000)},
                                                host.window.get());
    slider->setGeometry(50, 100, 232, 32);
    slider->show();
    EXPECT_DOUBLE_EQ(slider->trackHeight(), 4);
    EXPECT_DOUBLE_EQ(slider->thumbRadius(), 6);
    EXPECT_EQ(slider->haloColor().alpha(), 0);
    enter(slider);
    EXPECT_FALSE(slider->bubbleText()); // no pointer position yet
    host.advance(150ms);
    EXPECT_DOUBLE_EQ(slider->trackHeight(), 6);
    EXPECT_DOUBLE_EQ(slider->thumbRadius(), 8);
    EXPECT_EQ(slider->haloColor().rgba(), qRgba(0xA4, 0x22, 0xE1, 51));
    moveTo(slider, {116, 16}, false);
    ASSERT_TRUE(slider->bubbleText());
    EXPECT_EQ(*slider->bubbleText(), QStringLiteral("0:50"));
    ASSERT_NE(slider->bubble(), nullptr);
    EXPECT_EQ(slider->bubble()->parentWidget(), host.window.get());
    // Centred on the pointer's progress, its bottom 28 above the slider's bottom.
    EXPECT_NEAR(slider->bubbleRect().center().x(), 116, 1);
    EXPECT_NEAR(slider->bubbleRect().bottom(), 32 - 28, 1);
    leave(slider);
    EXPECT_FALSE(slider->hoverProgress());
    EXPECT_EQ(slider->bubble(), nullptr);
    enter(slider);
    EXPECT_FALSE(slider->bubbleText()); // until the pointer moves again
}

TEST(VideoTimelineSlider, DragReportsStartChangesAndEndWithoutDurationNoBubble)
{
    KitWindow host;
    std::vector<std::string> calls;
    auto *slider = new UIKitVideoTimelineSlider(
        {.value = 0,
         .onChangeStart = [&] { calls.push_back("start"); },
         .onChanged = [&](double v) { calls.push_back("change " + std::to_string(int(v * 100))); },
         .onChangeEnd = [&](double v) { calls.push_back("end " + std::to_string(int(v * 100))); }},
        host.window.get());
    slider->setGeometry(0, 0, 232, 32);
    slider->show();
    enter(slider);
    press(slider, {16, 16});
    EXPECT_DOUBLE_EQ(slider->thumbRadius(), 10);
    moveTo(slider, {116, 16}, true);
    EXPECT_FALSE(slider->bubbleText());
    release(slider, {232, 16});
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "change 0", "change 50", "end 100"}));
    EXPECT_FALSE(slider->isDragging());
}

TEST(Joystick, KnobStaysInsideTheBaseAndReportsDirections)
{
    KitWindow host;
    std::vector<std::pair<QPointF, int>> reports;
    UIKitJoystickController stick({.size = 100,
                                   .onDirectionChanged =
                                       [&](QPointF d, int t) {
                                           reports.push_back({d, t});
                                       }},
                                  host.window.get());
    struct Case
    {
        QPointF at, knob, direction;
    };
    const Case cases[] = {
        {{150, 50}, {100, 50}, {1, 0}},
        {{50, 25}, {50, 25}, {0, -0.5}},
        {{50, 50}, {50, 50}, {0, 0}},
    };
    for (const Case &c : cases) {
        reports.clear();
        stick.updatePosition(c.at);
        stick.endDrag();
        EXPECT_EQ(stick.knobPosition(), QPointF(50, 50)); // springs back
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].first, c.direction);
        EXPECT_EQ(reports[0].second, 0);
    }
    stick.updatePosition({150, 50});
    EXPECT_EQ(stick.knobPosition(), QPointF(100, 50));
    stick.endDrag();
}

TEST(Joystick, HoldingTicksOnTheClockAndReleaseStopsWithoutAFinalReport)
{
    KitWindow host;
    std::vector<std::pair<QPointF, int>> reports;
    auto *stick = new UIKitJoystickController({.size = 100,
                                               .onDirectionChanged =
                                                   [&](QPointF d, int t) {
                                                       reports.push_back({d, t});
                                                   },
                                               .updateInterval = milliseconds(33)},
                                              host.window.get());
    stick->show();
    press(stick, {100, 50});
    host.advance(100ms);
    std::vector<int> ticks;
    for (const auto &report : reports)
        ticks.push_back(report.second);
    EXPECT_EQ(ticks, (std::vector<int>{0, 1, 2, 3}));
    // A new direction restarts the count at the next period.
    moveTo(stick, {50, 0}, true);
    host.advance(33ms);
    EXPECT_EQ(reports.back().first, QPointF(0, -1));
    EXPECT_EQ(reports.back().second, 1);
    const std::size_t before = reports.size();
    release(stick, {50, 0});
    host.advance(200ms);
    EXPECT_EQ(reports.size(), before);
    EXPECT_FALSE(stick->isReporting());
    press(stick, {0, 50});
    EXPECT_EQ(reports.back().second, 0);
    EXPECT_EQ(reports.back().first, QPointF(-1, 0));
}

TEST(ButtonedRangeSlider, ButtonsStepWithinTheBoundsAndTheSliderSnaps)
{
    KitWindow host;
    std::vector<double> values;
    auto make = [&](double value) {
        return ButtonedRangeSliderOptions{value, [&](double v) { values.push_back(v); }, 50, 300,
                                          10};
    };
    auto *slider = new ButtonedRangeSlider(make(55), host.window.get());
    EXPECT_EQ(slider->divisions(), 25);
    slider->decrease();
    slider->setOptions(make(50));
    slider->decrease();
    slider->setOptions(make(295));
    slider->increase();
    slider->setOptions(make(300));
    slider->increase();
    EXPECT_EQ(values, (std::vector<double>{50, 50, 300, 300}));
    values.clear();
    slider->slider()->setValue(3);
    slider->slider()->setValue(25);
    EXPECT_EQ(values, (std::vector<double>{80, 300}));
    // A step that is not positive never divides by zero.
    slider->setOptions({0, nullptr, 0, 10, 0});
    EXPECT_EQ(slider->divisions(), 1);
}

TEST(ButtonedRangeSlider, GlyphsFollowTheThemeOfTheWindowTheyAreMovedInto)
{
    KitWindow host(true);
    auto *slider = new ButtonedRangeSlider({1, nullptr, 0, 10, 1});
    slider->setParent(host.window.get());
    EXPECT_EQ(slider->minusButton()->shownColor(), UIKitColor::getTextColor(host.window.get()));
    EXPECT_EQ(slider->plusButton()->shownColor(), UIKitColor::getTextColor(host.window.get()));
    EXPECT_EQ(slider->minusButton()->shownColor(), QColor(Qt::white));
}
