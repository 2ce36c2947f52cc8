// Held buttons that repeat their action.
#include "kestrum_ui_kit/controls/press_and_hold_listener.h"

#include "kestrum_core/time/clock.h"

#include <QLabel>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using kestrum::ui_kit::PressAndHoldListener;

TEST(PressAndHoldListener, TriggersOnPressThenEveryIntervalUntilRelease)
{
    kestrum::core::ManualClock clock;
    int triggers = 0;
    PressAndHoldListener listener(
        clock, 33ms, [&] { ++triggers; }, new QLabel("up"));
    listener.resize(40, 40);
    listener.show();
    QTest::mousePress(&listener, Qt::LeftButton);
    EXPECT_EQ(triggers, 1);
    clock.advance(1s);
    EXPECT_EQ(triggers, 1 + 30);
    QTest::mouseRelease(&listener, Qt::LeftButton);
    clock.advance(1s);
    EXPECT_EQ(triggers, 31);
    listener.press();
    listener.press();
    EXPECT_EQ(triggers, 32) << "a second press while holding starts nothing";
    listener.hide();
    EXPECT_FALSE(listener.isHolding());
}

TEST(PressAndHoldListener, InitialDelayPostponesTheFirstRepeat)
{
    kestrum::core::ManualClock clock;
    int triggers = 0;
    PressAndHoldListener listener(
        clock, 50ms, [&] { ++triggers; }, nullptr, nullptr, 200ms);
    listener.resize(40, 40);
    listener.show();
    QTest::mousePress(&listener, Qt::LeftButton);
    clock.advance(249ms);
    EXPECT_EQ(triggers, 1);
    clock.advance(1ms);
    EXPECT_EQ(triggers, 2);
    // At 0, 250, 300, ..., 1,000 ms.
    clock.advance(750ms);
    EXPECT_EQ(triggers, 17);
    QTest::mouseRelease(&listener, Qt::LeftButton);

    // A short click triggers once, and a release during the delay stops the repeats.
    triggers = 0;
    QTest::mousePress(&listener, Qt::LeftButton);
    clock.advance(100ms);
    QTest::mouseRelease(&listener, Qt::LeftButton);
    clock.advance(1s);
    EXPECT_EQ(triggers, 1);
}
