#include "kestrum_ui_kit/buttons/ui_kit_press_tracker.h"

#include <QMouseEvent>
#include <QPointingDevice>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using kestrum::ui_kit::UIKitPressTracker;

QMouseEvent pressTrackerMouseEvent(QEvent::Type type, QPoint at,
                                   Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    return QMouseEvent(type, QPointF(at), QPointF(at), button, held, Qt::NoModifier);
}

// Feeds "p" (press), "m" (move), "r" (release) and "c" (outside cancel) steps, each at its
// point, and records the calls.
std::vector<char> trackPress(std::optional<int> slop,
                             const std::vector<std::pair<char, QPoint>> &steps,
                             Qt::MouseButton button = Qt::LeftButton)
{
    std::vector<char> calls;
    UIKitPressTracker tracker({[&] { calls.push_back('d'); }, [&] { calls.push_back('u'); },
                               [&] { calls.push_back('x'); }},
                              slop);
    const QRect area(0, 0, 100, 40);
    for (const auto &[step, at] : steps) {
        switch (step) {
        case 'p':
            (void)tracker.press(pressTrackerMouseEvent(QEvent::MouseButtonPress, at, button));
            break;
        case 'm':
            tracker.move(pressTrackerMouseEvent(QEvent::MouseMove, at, button), area);
            break;
        case 'r':
            (void)tracker.release(pressTrackerMouseEvent(QEvent::MouseButtonRelease, at, button),
                                  area);
            break;
        default:
            tracker.cancel();
        }
    }
    EXPECT_FALSE(tracker.isTracking());
    return calls;
}

TEST(PressTracking, EachPressEndsOnceAsATapOrACancel)
{
    struct Case
    {
        const char *name;
        std::optional<int> slop;
        std::vector<std::pair<char, QPoint>> steps;
        std::vector<char> calls;
    };
    const Case cases[] = {
        {"tap", std::nullopt, {{'p', {10, 10}}, {'r', {12, 10}}}, {'d', 'u'}},
        {"release outside", std::nullopt, {{'p', {10, 10}}, {'r', {150, 10}}}, {'d', 'x'}},
        {"leaving the area",
         std::nullopt,
         {{'p', {10, 10}}, {'m', {150, 10}}, {'r', {10, 10}}},
         {'d', 'x'}},
        {"moving inside the area",
         std::nullopt,
         {{'p', {10, 10}}, {'m', {90, 30}}, {'r', {90, 30}}},
         {'d', 'u'}},
        {"beyond the slop inside the area",
         18,
         {{'p', {10, 10}}, {'m', {40, 10}}, {'r', {40, 10}}},
         {'d', 'x'}},
        {"within the slop", 18, {{'p', {10, 10}}, {'m', {20, 18}}, {'r', {20, 18}}}, {'d', 'u'}},
        {"outside reason", std::nullopt, {{'p', {10, 10}}, {'c', {}}, {'r', {10, 10}}}, {'d', 'x'}},
        {"release without press", std::nullopt, {{'r', {10, 10}}, {'c', {}}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trackPress(c.slop, c.steps), c.calls);
    }
    // Only the left button presses.
    EXPECT_EQ(trackPress(std::nullopt, {{'p', {10, 10}}, {'r', {10, 10}}}, Qt::RightButton),
              std::vector<char>{});
}

} // namespace
