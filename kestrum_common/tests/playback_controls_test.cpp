#include "kestrum_common/playback/playback_controls.h"
#include "kestrum_common/playback/playback_speed_menu.h"
#include "kestrum_common/playback/playback_timestamp_text.h"

#include <kestrum_ui_kit/colors/ui_kit_color.h>
#include <kestrum_ui_kit/theme/ui_kit_theme.h>
#include <kestrum_ui_kit/timeline/ui_kit_video_timeline_slider.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

using namespace std::chrono_literals;
using kestrum::common::PlaybackControls;
using kestrum::common::PlaybackControlsCallbacks;
using kestrum::common::PlaybackControlsConfig;
using kestrum::common::PlaybackControlsState;
using kestrum::common::PlaybackSpeedMenu;

namespace {

PlaybackControlsState twoMinuteState()
{
    PlaybackControlsState state;
    state.progress = 8.0 / 120.0;
    state.currentFrame = 8;
    state.totalFrames = 120;
    state.positionText = kestrum::common::formatMillisecondsToTimestamp(9'000);
    state.durationText = kestrum::common::formatMillisecondsToTimestamp(120'000);
    state.duration = 120s;
    state.isLooping = true;
    return state;
}

} // namespace

TEST(PlaybackTimestampText, WritesTotalMinutesAndCompactsLikeTheSeekBar)
{
    struct Case
    {
        qint64 milliseconds;
        const char *text;
        const char *compact;
    };
    const Case cases[] = {
        {-5, "00:00.000", "0:00"},           {9'999, "00:09.999", "0:09"},
        {65'250, "01:05.250", "1:05"},       {3'600'000, "60:00.000", "1:00:00"},
        {4'523'007, "75:23.007", "1:15:23"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.milliseconds);
        const QString text = kestrum::common::formatMillisecondsToTimestamp(c.milliseconds);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        EXPECT_EQ(kestrum::common::compactTimestampText(text), QString::fromLatin1(c.compact));
    }
    EXPECT_EQ(kestrum::common::formatDurationToTimestamp(65'250'999us),
              QStringLiteral("01:05.250"));
    for (const char *unreadable : {"no colon", "1:2:3", "a:05.1", ""})
        EXPECT_EQ(kestrum::common::compactTimestampText(QString::fromLatin1(unreadable)),
                  QString::fromLatin1(unreadable));
}

TEST(PlaybackControls, ShowsTheTimeUnderADragAndReportsTheSeek)
{
    QList<QString> calls;
    PlaybackControlsCallbacks callbacks;
    callbacks.onSeekStart = [&] { calls.push_back(QStringLiteral("start")); };
    callbacks.onSeek = [&](double fraction) {
        calls.push_back(QStringLiteral("seek %1").arg(fraction));
    };
    callbacks.onSeekEnd = [&](double fraction) {
        calls.push_back(QStringLiteral("end %1").arg(fraction));
    };
    PlaybackControls bar(twoMinuteState(), callbacks);
    bar.resize(800, 100);
    bar.show();
    EXPECT_EQ(bar.shownTimeText(), QStringLiteral("0:09"));
    EXPECT_EQ(bar.shownDurationText(), QStringLiteral("2:00"));

    auto *slider = bar.slider();
    const QPoint middle(slider->width() / 2, slider->height() / 2);
    ASSERT_DOUBLE_EQ(
        kestrum::ui_kit::UIKitVideoTimelineSlider::progressFromLocalX(middle.x(), slider->width()),
        0.5);
    QTest::mousePress(slider, Qt::LeftButton, {}, middle);
    EXPECT_EQ(bar.shownTimeText(), QStringLiteral("1:00"));
    QTest::qWait(1);
    EXPECT_DOUBLE_EQ(bar.shownProgress(), 0.5);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, middle);
    EXPECT_EQ(calls, (QList<QString>{"start", "seek 0.5", "end 0.5"}));
    EXPECT_EQ(bar.shownTimeText(), QStringLiteral("0:09"));

    // A duration text that cannot be read back shows the position under a drag.
    PlaybackControlsState unreadable = twoMinuteState();
    unreadable.durationText = QStringLiteral("--");
    EXPECT_EQ(PlaybackControls::timeAtFraction(unreadable, 0.5), unreadable.positionText);
}

TEST(PlaybackControls, CountsFramesInABoxSizedByTheFrameCount)
{
    struct Case
    {
        qint64 current;
        qint64 total;
        const char *text;
        int width;
    };
    const Case cases[] = {
        {8, 120, "  9/120", 62},
        {119, 120, "120/120", 62},
        {0, 0, "0/0", 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PlaybackControls::frameCounterText(c.current, c.total),
                  QString::fromLatin1(c.text));
        EXPECT_EQ(PlaybackControls::frameCounterWidth(c.total), c.width);
    }
    PlaybackControls bar(twoMinuteState(), {});
    EXPECT_EQ(bar.frameCounterText(), QStringLiteral("  9/120"));
    EXPECT_EQ(bar.frameCounterWidth(), 62);
}

TEST(PlaybackControls, ShowsPlayWhileBackwardAndChangesSpeedFromItsMenu)
{
    double chosen = 0;
    int loopToggles = 0;
    PlaybackControlsCallbacks callbacks;
    callbacks.onSpeedChanged = [&](double speed) { chosen = speed; };
    callbacks.onToggleLoop = [&] { ++loopToggles; };
    PlaybackControlsState state = twoMinuteState();
    PlaybackControls bar(state, callbacks);
    bar.show();
    state.isPlaying = true;
    bar.setState(state);
    EXPECT_TRUE(bar.showsPauseIcon());
    state.isPlayingBackward = true;
    bar.setState(state);
    EXPECT_FALSE(bar.showsPauseIcon());

    EXPECT_EQ(bar.speedText(), QStringLiteral("1.0x"));
    EXPECT_EQ(PlaybackSpeedMenu::speedLabel(0.25), QStringLiteral("0.25x"));
    QPointer<PlaybackSpeedMenu> menu = bar.openSpeedMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->currentRow(), 2);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->rowRect(3).center());
    EXPECT_EQ(chosen, 1.5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(menu);

    EXPECT_EQ(bar.loopColor(), kestrum::ui_kit::UIKitColor::getPrimaryButton(&bar));
    auto *loop = bar.findChild<QWidget *>(QStringLiteral("hv-playback-loop"));
    ASSERT_NE(loop, nullptr);
    QTest::mouseClick(loop, Qt::LeftButton, {}, loop->rect().center());
    EXPECT_EQ(loopToggles, 1);
    state.isLooping = false;
    bar.setState(state);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.loopColor(), kestrum::ui_kit::UIKitColor::getTextColor(&bar));
}

TEST(PlaybackControls, PaintsInLightAndDarkThemes)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QWidget window;
        kestrum::ui_kit::UIKitTheme::install(&window,
                                             dark ? kestrum::ui_kit::UIKitTheme::getDarkTheme()
                                                  : kestrum::ui_kit::UIKitTheme::getLightTheme());
        window.resize(720, 100);
        auto *bar = new PlaybackControls(twoMinuteState(), {}, PlaybackControlsConfig{}, &window);
        bar->resize(720, 100);
        window.show();
        QCoreApplication::processEvents();
        const QImage shot = bar->grab().toImage();
        EXPECT_EQ(shot.pixelColor(2, 2), kestrum::ui_kit::UIKitColor::getAppToolbarColor(bar));
        const QString folder = qEnvironmentVariable("HALVANE_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            shot.save(folder + (dark ? QStringLiteral("/playback_controls_dark.png")
                                     : QStringLiteral("/playback_controls_light.png")));
        }
    }
}
