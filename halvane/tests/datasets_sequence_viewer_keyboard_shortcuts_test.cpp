#include "halvane/datasets/sequences/view/navigation/sequence_keyboard_shortcuts.h"

#include "halvane/common/shortcuts/page_wide_key_events_processor.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

using halvane::KeyEventResult;
using halvane::sequences::handleSequenceKeyEvent;
using kestrum::common::PlaybackDirection;
using kestrum::common::VisualizationModeName;

// Records what the keys asked for; the answers of the conditional actions are set per case.
struct RecordingShortcutActions final : halvane::sequences::SequenceShortcutActions
{
    bool isKeyHeldPlaybackActive() const override { return keyHeldActive; }
    void startKeyHeldPlayback(PlaybackDirection direction) override
    {
        keyHeldActive = true;
        calls.push_back(direction == PlaybackDirection::forward ? "play forward" : "play backward");
    }
    void stopKeyHeldPlayback() override
    {
        keyHeldActive = false;
        calls.push_back("stop playing");
    }
    void navigateToPreviousFrame() override { calls.push_back("previous"); }
    void navigateToNextFrame() override { calls.push_back("next"); }
    void requestFrameJump() override { calls.push_back("jump"); }
    std::optional<std::vector<VisualizationModeName>> availableVisualizationModes() const override
    {
        return modes;
    }
    void changeVisualizationModeByType(VisualizationModeName type) override
    {
        calls.push_back("mode " + kestrum::common::visualizationModeNameText(type).toStdString());
    }
    bool focusCameraOnSelectedCuboid() override
    {
        calls.push_back("focus cuboid");
        return cuboidSelected;
    }
    bool persistCurrentRay() override
    {
        calls.push_back("pin ray");
        return hasRay;
    }
    void clearAllPersistentRays() override { calls.push_back("clear rays"); }
    bool toggleCuboidCameraFocus() override
    {
        if (!cuboidSelected)
            return false;
        cameraFocus = !cameraFocus;
        calls.push_back("toggle focus");
        return true;
    }

    bool keyHeldActive = false;
    std::optional<std::vector<VisualizationModeName>> modes;
    bool cuboidSelected = false;
    bool hasRay = false;
    bool cameraFocus = true;
    std::vector<std::string> calls;
};

std::vector<VisualizationModeName> fiveModes()
{
    return {VisualizationModeName::imageProjection, VisualizationModeName::intensity,
            VisualizationModeName::label, VisualizationModeName::neutral,
            VisualizationModeName::rainbow};
}

QKeyEvent keyDown(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return QKeyEvent(QEvent::KeyPress, key, modifiers);
}

TEST(SequenceKeyboardShortcuts, KeyDownTable)
{
    const struct
    {
        const char *name;
        QKeyEvent event;
        std::function<void(RecordingShortcutActions &)> setUp;
        KeyEventResult answer;
        std::vector<std::string> calls;
    } cases[] = {
        {"comma steps back", keyDown(Qt::Key_Comma), {}, KeyEventResult::handled, {"previous"}},
        {"shift+comma steps back, it does not go to the first frame",
         keyDown(Qt::Key_Comma, Qt::ShiftModifier),
         {},
         KeyEventResult::handled,
         {"previous"}},
        {"ctrl+period steps forward",
         keyDown(Qt::Key_Period, Qt::ControlModifier),
         {},
         KeyEventResult::handled,
         {"next"}},
        {"G raises the frame jump", keyDown(Qt::Key_G), {}, KeyEventResult::handled, {"jump"}},
        {"digit 2 without a 3D view", keyDown(Qt::Key_2), {}, KeyEventResult::ignored, {}},
        {"digit 2 is intensity",
         keyDown(Qt::Key_2),
         [](auto &a) { a.modes = fiveModes(); },
         KeyEventResult::handled,
         {"mode intensity"}},
        {"digit 1 is label",
         keyDown(Qt::Key_1),
         [](auto &a) { a.modes = fiveModes(); },
         KeyEventResult::handled,
         {"mode label"}},
        {"digit 6 of five modes",
         keyDown(Qt::Key_6),
         [](auto &a) { a.modes = fiveModes(); },
         KeyEventResult::ignored,
         {}},
        {"digit 6 of seven modes is the seventh",
         keyDown(Qt::Key_6),
         [](auto &a) {
             a.modes = fiveModes();
             a.modes->push_back(VisualizationModeName::intensity);
             a.modes->push_back(VisualizationModeName::rainbow);
         },
         KeyEventResult::handled,
         {"mode rainbow"}},
        {"keypad digit",
         keyDown(Qt::Key_2, Qt::KeypadModifier),
         [](auto &a) { a.modes = fiveModes(); },
         KeyEventResult::ignored,
         {}},
        {"digit 7",
         keyDown(Qt::Key_7),
         [](auto &a) { a.modes = fiveModes(); },
         KeyEventResult::ignored,
         {}},
        {"R without a ray", keyDown(Qt::Key_R), {}, KeyEventResult::ignored, {"pin ray"}},
        {"R with a ray",
         keyDown(Qt::Key_R),
         [](auto &a) { a.hasRay = true; },
         KeyEventResult::handled,
         {"pin ray"}},
        {"shift+R without a pinned ray",
         keyDown(Qt::Key_R, Qt::ShiftModifier),
         {},
         KeyEventResult::handled,
         {"clear rays"}},
        {"F without a cuboid", keyDown(Qt::Key_F), {}, KeyEventResult::ignored, {}},
        {"F with a cuboid",
         keyDown(Qt::Key_F),
         [](auto &a) { a.cuboidSelected = true; },
         KeyEventResult::handled,
         {"toggle focus"}},
        {"T without a cuboid", keyDown(Qt::Key_T), {}, KeyEventResult::ignored, {"focus cuboid"}},
        {"T with a cuboid",
         keyDown(Qt::Key_T),
         [](auto &a) { a.cuboidSelected = true; },
         KeyEventResult::handled,
         {"focus cuboid"}},
        {"an unlisted key", keyDown(Qt::Key_X), {}, KeyEventResult::ignored, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingShortcutActions actions;
        if (c.setUp)
            c.setUp(actions);
        EXPECT_EQ(handleSequenceKeyEvent(c.event, actions), c.answer);
        EXPECT_EQ(actions.calls, c.calls);
    }
}

TEST(SequenceKeyboardShortcuts, FTogglesTheCameraFocusOnEachPress)
{
    RecordingShortcutActions actions;
    actions.cuboidSelected = true;
    (void)handleSequenceKeyEvent(keyDown(Qt::Key_F), actions);
    EXPECT_FALSE(actions.cameraFocus);
    (void)handleSequenceKeyEvent(keyDown(Qt::Key_F), actions);
    EXPECT_TRUE(actions.cameraFocus);
}

TEST(SequenceKeyboardShortcuts, HoldingTheStepKeyStepsOnceThenPlaysUntilRelease)
{
    RecordingShortcutActions actions;
    const auto repeat = [](int key) {
        return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    };
    EXPECT_EQ(handleSequenceKeyEvent(keyDown(Qt::Key_Period), actions), KeyEventResult::handled);
    EXPECT_EQ(handleSequenceKeyEvent(repeat(Qt::Key_Period), actions), KeyEventResult::ignored);
    EXPECT_EQ(handleSequenceKeyEvent(repeat(Qt::Key_Period), actions), KeyEventResult::ignored);
    EXPECT_EQ(handleSequenceKeyEvent(QKeyEvent(QEvent::KeyRelease, Qt::Key_Period, Qt::NoModifier),
                                     actions),
              KeyEventResult::ignored);
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"next", "play forward", "stop playing"}));

    actions.calls.clear();
    (void)handleSequenceKeyEvent(repeat(Qt::Key_Comma), actions);
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"play backward"}));

    actions.calls.clear();
    (void)handleSequenceKeyEvent(repeat(Qt::Key_G), actions);
    EXPECT_TRUE(actions.calls.empty()) << "holding G raises the jump only on its key-down";
}

TEST(SequenceKeyboardShortcuts, ScanCodesWinOverTheLayoutsKey)
{
#if defined(Q_OS_LINUX)
    // The physical period key of an AZERTY keyboard reports another character.
    const QKeyEvent azertyPeriod(QEvent::KeyPress, Qt::Key_Colon, Qt::NoModifier, 60, 0, 0);
    EXPECT_TRUE(
        isSequenceShortcutKey(azertyPeriod, halvane::sequences::SequenceShortcutKey::nextFrame));
    const QKeyEvent periodElsewhere(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, 61, 0, 0);
    EXPECT_FALSE(
        isSequenceShortcutKey(periodElsewhere, halvane::sequences::SequenceShortcutKey::nextFrame));
#else
    GTEST_SKIP() << "scan codes of this platform are not mapped";
#endif
}

TEST(SequenceKeyboardShortcuts, NothingActsWhileTyping)
{
    RecordingShortcutActions actions;
    bool typing = true;
    halvane::PageWideKeyEventsProcessor processor([&typing] { return typing; });
    processor.addListener(halvane::sequences::sequenceKeyPressListener(actions));
    for (int key : {Qt::Key_Period, Qt::Key_Comma, Qt::Key_G, Qt::Key_R, Qt::Key_2}) {
        EXPECT_EQ(processor.onKeyEvent(keyDown(key)), KeyEventResult::ignored);
    }
    EXPECT_TRUE(actions.calls.empty());
    typing = false;
    EXPECT_EQ(processor.onKeyEvent(keyDown(Qt::Key_G)), KeyEventResult::handled);
}

} // namespace
