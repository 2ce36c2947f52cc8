#include "kestrum_common/timeline/timeline_buttons.h"
#include "kestrum_common/unified_timeline/frame_jump_dialog.h"
#include "kestrum_common/unified_timeline/frame_navigation_button.h"
#include "kestrum_common/unified_timeline/frame_strip_widget.h"
#include "kestrum_common/unified_timeline/timeline_feature_bar.h"
#include "kestrum_common/unified_timeline/unified_timeline_controls.h"

#include "kestrum_ui_kit/inputs/ks_dropdown.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_body.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/popups/ui_kit_popup.h"
#include "kestrum_ui_kit/tests/kit_test_support.h"
#include "kestrum_ui_kit/timeline/ui_kit_video_timeline_slider.h"
#include "testing/test_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace kestrum::common;
using namespace std::chrono_literals;

namespace {

std::vector<TimelineFrameData> stripFrames(int count)
{
    std::vector<TimelineFrameData> frames;
    for (int i = 0; i < count; ++i) {
        TimelineFrameData frame;
        frame.frameNumber = i;
        frame.label = QString::number(i);
        frames.push_back(frame);
    }
    return frames;
}

UnifiedTimelineConfig stripConfig()
{
    UnifiedTimelineConfig config;
    config.showFrameStrip = true;
    config.showPlayBackwardButton = true;
    config.showSpeedControl = true;
    config.showLoopToggle = true;
    return config;
}

QStringList labelTexts(const QWidget *root)
{
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

} // namespace

TEST(UnifiedTimelineState, FormatsDurationsAndBuildsFromPlayback)
{
    const auto state = UnifiedTimelineState::fromPlayback(3, 75'500ms, true, true, 10, 2.0, 0.3);
    EXPECT_EQ(state.currentTimeFormatted(), QStringLiteral("01:15.500"));
    EXPECT_EQ(state.totalTimeFormatted(), QStringLiteral("01:00.000"));
    EXPECT_TRUE(state.hasSelectedFrame);
    EXPECT_EQ(state.navigationStrategy, FrameNavigationStrategyType::reset);
    EXPECT_FALSE(state.has3dData);
    UnifiedTimelineState zero;
    EXPECT_EQ(zero.currentTimeFormatted(), QStringLiteral("00:00.000"));
    zero.totalDuration = 61min;
    EXPECT_EQ(zero.totalTimeFormatted(), QStringLiteral("61:00.000"));
}

TEST(UnifiedTimelineControls, HeightsAndFrameNumbers)
{
    UnifiedTimelineConfig full;
    full.showTimelineSlider = full.showFrameStrip = full.showCuboidIndicators = true;
    EXPECT_EQ(UnifiedTimelineControls::heightFor(full, std::nullopt), 172);
    EXPECT_EQ(UnifiedTimelineControls::heightFor({}, std::nullopt), 82);
    EXPECT_EQ(UnifiedTimelineControls::heightFor(full, 77), 77);

    UnifiedTimelineState state;
    EXPECT_EQ(UnifiedTimelineControls::currentFrameNumberLabel(state), QStringLiteral("0"));
    state.totalFrames = 3;
    state.currentFrameIndex = 7;
    EXPECT_EQ(UnifiedTimelineControls::currentFrameNumberLabel(state), QStringLiteral("3"));
    state.frames = stripFrames(10);
    state.frames[7].frameNumber = 42;
    EXPECT_EQ(UnifiedTimelineControls::currentFrameNumberLabel(state), QStringLiteral("42"));

    EXPECT_EQ(UnifiedTimelineControls::parseDurationText(QStringLiteral("01:30.000")), 90'000);
    EXPECT_EQ(UnifiedTimelineControls::parseDurationText(QStringLiteral("02:05")), 125'000);
    EXPECT_FALSE(UnifiedTimelineControls::parseDurationText(QStringLiteral("1:02:03.000")));
    EXPECT_FALSE(UnifiedTimelineControls::parseDurationText(QStringLiteral("ab:cd")));
}

TEST(UnifiedTimelineControls, CountersShowZeroWithoutFrames)
{
    kit_test::KitWindow window;
    UnifiedTimelineInputs inputs;
    inputs.config.showFrameCounter = true;
    inputs.callbacks.onPlayPause = [] {};
    auto *bar = new UnifiedTimelineControls(inputs, window.window.get());
    bar->show();
    auto *counter = bar->findChild<QLabel *>(QStringLiteral("hv-timeline-frame-counter"));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->text(), QStringLiteral("Frame: 0 / 0"));

    inputs.config = stripConfig();
    inputs.frameJump =
        TimelineFrameJumpConfig{[](int) {}, nullptr, [](int) { return std::optional<QString>(); }};
    bar->setInputs(inputs);
    testing_support::processEvents();
    auto *number = bar->findChild<QLabel *>(QStringLiteral("hv-timeline-frame-number-button"));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text(), QStringLiteral("#0"));
}

TEST(UnifiedTimelineControls, SliderDragShowsTheTimeAndSeeksOnceOnRelease)
{
    kit_test::KitWindow window;
    UnifiedTimelineInputs inputs;
    inputs.config.showTimelineSlider = true;
    inputs.state.totalDuration = 90s;
    inputs.state.progress = 0.1;
    std::vector<double> seeks;
    inputs.callbacks.onPlayPause = [] {};
    inputs.callbacks.onSeek = [&](double value) { seeks.push_back(value); };
    auto *bar = new UnifiedTimelineControls(inputs, window.window.get());
    bar->resize(700, bar->height());
    bar->show();
    testing_support::processEvents();
    auto *slider = bar->slider();
    ASSERT_NE(slider, nullptr);
    const QPoint middle(slider->width() / 2, slider->height() / 2);
    kit_test::press(slider, middle);
    kit_test::moveTo(slider, middle, true);
    EXPECT_EQ(bar->sliderTimeText(), QStringLiteral("00:45.000"));
    EXPECT_DOUBLE_EQ(slider->shownValue(), 0.5);
    EXPECT_TRUE(seeks.empty());
    kit_test::release(slider, middle);
    ASSERT_EQ(seeks.size(), 1u);
    EXPECT_DOUBLE_EQ(seeks.front(), 0.5);
    EXPECT_EQ(bar->sliderTimeText(), QStringLiteral("00:00.000"));
}

TEST(UnifiedTimelineControls, PlayBackwardIsNeverEnabledAndSpeedNeedsItsFlag)
{
    kit_test::KitWindow window;
    UnifiedTimelineInputs inputs;
    inputs.config = stripConfig();
    inputs.config.showSpeedControl = false;
    int speedChanges = 0, loops = 0;
    inputs.callbacks.onPlayPause = [] {};
    inputs.callbacks.onSpeedChanged = [&](double) { ++speedChanges; };
    inputs.callbacks.onToggleLoop = [&] { ++loops; };
    auto *bar = new UnifiedTimelineControls(inputs, window.window.get());
    bar->resize(700, bar->height());
    bar->show();
    testing_support::processEvents();
    auto *backward = bar->findChild<QWidget *>(QStringLiteral("hv-timeline-play-backward-button"));
    ASSERT_NE(backward, nullptr);
    EXPECT_FALSE(backward->isEnabled());
    kit_test::press(backward);
    kit_test::release(backward);

    auto *speed =
        bar->findChild<kestrum::ui_kit::KsDropdown *>(QStringLiteral("hv-timeline-speed-dropdown"));
    ASSERT_NE(speed, nullptr);
    speed->pick(3);
    EXPECT_EQ(speedChanges, 0);
    auto *loop = bar->findChild<QWidget *>(QStringLiteral("hv-timeline-loop-toggle"));
    ASSERT_NE(loop, nullptr);
    kit_test::press(loop);
    kit_test::release(loop);
    EXPECT_EQ(loops, 1);

    // With the flag the same choice is reported.
    inputs.config.showSpeedControl = true;
    bar->setInputs(inputs);
    testing_support::processEvents();
    speed =
        bar->findChild<kestrum::ui_kit::KsDropdown *>(QStringLiteral("hv-timeline-speed-dropdown"));
    speed->pick(3);
    EXPECT_EQ(speedChanges, 1);
}

TEST(FrameStripWidget, ScrollsTheSelectedFrameToTheMiddle)
{
    kit_test::KitWindow window;
    auto *strip = new FrameStripWidget({}, window.window.get());
    strip->setGeometry(0, 0, 400, 80);
    strip->show();
    UnifiedTimelineConfig config = stripConfig();
    strip->setFrames(stripFrames(100), 0, config, false);
    testing_support::processEvents();
    QScrollBar *bar = strip->scrollArea()->horizontalScrollBar();
    ASSERT_EQ(strip->scrollArea()->viewport()->width(), 400);
    EXPECT_EQ(bar->value(), 0);
    strip->setFrames(stripFrames(100), 50, config, false);
    window.advance(100ms);
    EXPECT_GT(bar->value(), 0);
    EXPECT_LT(bar->value(), 608);
    window.advance(120ms);
    EXPECT_EQ(bar->value(), 608);
    strip->setFrames(stripFrames(100), 2, config, false);
    window.advance(250ms);
    EXPECT_EQ(bar->value(), 0);
    // Only the cells in view are painted.
    strip->grab();
    EXPECT_LE(strip->content()->lastPaintedCells(), 400 / 16 + 2);
}

TEST(FrameStripWidget, CellsShowVisibilityHoverAndLoadErrors)
{
    kit_test::KitWindow window;
    std::vector<int> isolated, focused, retried;
    FrameStripCallbacks callbacks;
    callbacks.onIsolateFrame = [&](int i) { isolated.push_back(i); };
    callbacks.onFocusFrameCamera = [&](int i) { focused.push_back(i); };
    callbacks.onRetryFrame = [&](int i) { retried.push_back(i); };
    auto *strip = new FrameStripWidget(callbacks, window.window.get());
    strip->setGeometry(0, 100, 400, 80);
    strip->show();
    auto frames = stripFrames(6);
    frames[1].visibility = FrameVisibilityState::hidden;
    frames[2].loadError = FrameLoadError{"Failed to load labels", "Retry", "Retrying…"};
    strip->setFrames(frames, 0, stripConfig(), false);
    FrameStripContent *content = strip->content();

    EXPECT_DOUBLE_EQ(content->cellOpacity(1), 0.5);
    EXPECT_FALSE(content->labelShown(1));
    content->hoverCell(1);
    EXPECT_TRUE(content->labelShown(1));
    ASSERT_TRUE(content->popup()->isShown());
    QWidget *popup = content->popup()->entry();
    // Without 3D data: the eye alone.
    EXPECT_NE(popup->findChild<QWidget *>(QStringLiteral("hv-timeline-frame-isolate")), nullptr);
    EXPECT_EQ(popup->findChild<QWidget *>(QStringLiteral("hv-timeline-frame-focus-camera")),
              nullptr);

    content->hoverCell(2);
    testing_support::processEvents();
    popup = content->popup()->entry();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(labelTexts(popup).contains(QStringLiteral("Retry")));
    auto *retry = popup->findChild<QWidget *>(QStringLiteral("hv-timeline-frame-retry"));
    ASSERT_NE(retry, nullptr);
    kit_test::press(retry);
    kit_test::release(retry);
    EXPECT_EQ(retried, std::vector<int>{2});

    frames[2].isRetrying = true;
    strip->setFrames(frames, 0, stripConfig(), true);
    testing_support::processEvents();
    popup = content->popup()->entry();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(labelTexts(popup).contains(QStringLiteral("Retrying…")));
    EXPECT_EQ(popup->findChild<QWidget *>(QStringLiteral("hv-timeline-frame-retry")), nullptr);
    EXPECT_NE(popup->findChild<QWidget *>(QStringLiteral("hv-timeline-frame-focus-camera")),
              nullptr);

    // The frames shrink under an open popup: its buttons no longer reach a frame.
    auto *isolate = popup->findChild<QWidget *>(QStringLiteral("hv-timeline-frame-isolate"));
    strip->setFrames(stripFrames(2), 0, stripConfig(), true);
    kit_test::press(isolate);
    kit_test::release(isolate);
    EXPECT_TRUE(isolated.empty());
}

TEST(FrameStripWidget, TapsReportTheFrameAndItsMarker)
{
    kit_test::KitWindow window;
    std::vector<int> taps, markers;
    FrameStripCallbacks callbacks;
    callbacks.onFrameTap = [&](int i) { taps.push_back(i); };
    callbacks.onCuboidIndicatorTap = [&](int i) { markers.push_back(i); };
    auto *strip = new FrameStripWidget(callbacks, window.window.get());
    strip->setGeometry(0, 0, 400, 90);
    strip->show();
    UnifiedTimelineConfig config = stripConfig();
    config.showCuboidIndicators = true;
    strip->setFrames(stripFrames(5), 0, config, false);
    FrameStripContent *content = strip->content();
    const QRect cell = FrameStripWidget::cellRect(3);
    kit_test::press(content, cell.center());
    kit_test::press(content, QPoint(cell.left() + 4, cell.bottom() + 8));
    kit_test::press(content, FrameStripWidget::cellRect(7).center()); // no such frame
    EXPECT_EQ(taps, std::vector<int>{3});
    EXPECT_EQ(markers, std::vector<int>{3});
}

TEST(FrameNavigationButton, HeldRepeatsSeventeenTimesInOneSecondAndAClickOnce)
{
    kit_test::KitWindow window;
    int steps = 0;
    auto *button = new FrameNavigationButton(
        0xf054, QStringLiteral("Step forward"), [&] { ++steps; }, window.window.get());
    button->show();
    QWidget *target = button->pressTarget();
    QTest::mousePress(target, Qt::LeftButton);
    window.advance(1000ms);
    QTest::mouseRelease(target, Qt::LeftButton);
    EXPECT_EQ(steps, 17);
    window.advance(500ms);
    EXPECT_EQ(steps, 17);
    steps = 0;
    QTest::mouseClick(target, Qt::LeftButton);
    window.advance(1000ms);
    EXPECT_EQ(steps, 1);
}

TEST(TimelineFeatureBar, ShowsOnlyWhatTheFlagsAndTheDataAllow)
{
    kit_test::KitWindow window;
    UnifiedTimelineState state;
    UnifiedTimelineCallbacks callbacks;
    int toggles = 0;
    callbacks.onToggleCameraLock = [&] { ++toggles; };
    TimelineFeatureBar none({}, state, callbacks, 100, window.window.get());
    EXPECT_EQ(none.size(), QSize(0, 0));

    UnifiedTimelineConfig config;
    config.showCameraLockToggle = config.showMapViewToggle = true;
    config.showNavigationStrategySelector = true;
    TimelineFeatureBar no3d(config, state, callbacks, 100, window.window.get());
    EXPECT_EQ(no3d.cameraLockToggle(), nullptr);
    EXPECT_EQ(no3d.viewToggle(), nullptr);
    EXPECT_NE(no3d.strategySelector(), nullptr);
    EXPECT_EQ(no3d.width(), 100);

    state.has3dData = true;
    state.isCameraLocked = true;
    state.hasHiddenFrames = true;
    TimelineFeatureBar unselected(config, state, callbacks, 100, window.window.get());
    ASSERT_NE(unselected.cameraLockToggle(), nullptr);
    EXPECT_FALSE(unselected.cameraLockToggle()->isEnabled());
    EXPECT_FALSE(unselected.cameraLockToggle()->isOn());
    EXPECT_EQ(unselected.cameraLockToggle()->tooltip(), QStringLiteral("Unlock camera from frame"));
    EXPECT_FALSE(unselected.viewToggle()->isOn());
    EXPECT_EQ(unselected.viewToggle()->tooltip(), QStringLiteral("All frames"));

    state.hasSelectedFrame = true;
    state.isMapMode = true;
    TimelineFeatureBar selected(config, state, callbacks, 100, window.window.get());
    EXPECT_TRUE(selected.cameraLockToggle()->isOn());
    EXPECT_EQ(selected.viewToggle()->tooltip(), QStringLiteral("Single frame"));
    EXPECT_TRUE(selected.viewToggle()->isOn());
}

TEST(FrameJumpDialog, ReadsOnlyDigitsThatFitANumber)
{
    EXPECT_EQ(parseFrameJumpNumber(QStringLiteral(" 42 ")), 42);
    EXPECT_EQ(parseFrameJumpNumber(QStringLiteral("007")), 7);
    EXPECT_FALSE(parseFrameJumpNumber(QString()));
    EXPECT_FALSE(parseFrameJumpNumber(QStringLiteral("-3")));
    EXPECT_FALSE(parseFrameJumpNumber(QStringLiteral("99999999999999999999")));
}

TEST(FrameJumpDialog, OpensOnceValidatesAndJumps)
{
    kit_test::KitWindow window;
    TimelineFrameJumpActivation activation;
    std::vector<int> jumps;
    UnifiedTimelineInputs inputs;
    inputs.config = stripConfig();
    inputs.callbacks.onPlayPause = [] {};
    inputs.state.frames = stripFrames(10);
    inputs.state.frames[4].frameNumber = 7;
    inputs.state.currentFrameIndex = 4;
    inputs.state.totalFrames = 10;
    inputs.frameJump =
        TimelineFrameJumpConfig{[&](int n) { jumps.push_back(n); }, &activation,
                                [](int n) -> std::optional<QString> {
                                    if (n > 20)
                                        return QStringLiteral("Frame %1 is not loaded").arg(n);
                                    return std::nullopt;
                                }};
    auto *bar = new UnifiedTimelineControls(inputs, window.window.get());
    bar->resize(700, bar->height());
    bar->show();
    testing_support::processEvents();

    activation.notify();
    testing_support::processEvents();
    auto dialogs = window.window->findChildren<FrameJumpDialog *>();
    ASSERT_EQ(dialogs.size(), 1);
    FrameJumpDialog *dialog = dialogs.front();
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("7"));
    EXPECT_EQ(dialog->field()->selectedText(), QStringLiteral("7"));
    activation.notify();
    testing_support::processEvents();
    EXPECT_EQ(window.window->findChildren<FrameJumpDialog *>().size(), 1);

    dialog->field()->clear();
    kit_test::press(dialog->goButton());
    kit_test::release(dialog->goButton());
    EXPECT_TRUE(bar->isFrameJumpDialogOpen());
    EXPECT_TRUE(dialog->errorText().isEmpty());

    dialog->field()->setText(QStringLiteral("25"));
    dialog->submit();
    EXPECT_EQ(dialog->errorText(), QStringLiteral("Frame 25 is not loaded"));
    EXPECT_EQ(dialog->field()->selectedText(), QStringLiteral("25"));
    dialog->field()->setFocus();
    QTest::keyClick(dialog->field(), Qt::Key_1);
    EXPECT_TRUE(dialog->errorText().isEmpty());
    EXPECT_TRUE(jumps.empty());

    // Escape cancels: no jump.
    QTest::keyClick(dialog->field(), Qt::Key_Escape);
    testing_support::processEvents();
    EXPECT_FALSE(bar->isFrameJumpDialogOpen());
    EXPECT_TRUE(jumps.empty());

    bar->openFrameJumpDialog();
    testing_support::processEvents();
    dialogs = window.window->findChildren<FrameJumpDialog *>();
    ASSERT_FALSE(dialogs.isEmpty());
    dialog = dialogs.back();
    dialog->field()->setText(QStringLiteral("12"));
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    testing_support::processEvents();
    EXPECT_EQ(jumps, std::vector<int>{12});
    EXPECT_FALSE(bar->isFrameJumpDialogOpen());
}

namespace {

// The widgets of the bar that are drawn cut: outside their parent, narrower than they need,
// or a label or value text wider than its box. The strip's scrolled content is left out (it
// scrolls by design).
QStringList cutTimelineControls(QWidget *root)
{
    QStringList cut;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(root))
            continue;
        bool scrolled = false;
        for (QWidget *up = widget->parentWidget(); up && up != root; up = up->parentWidget())
            scrolled = scrolled || qobject_cast<QScrollArea *>(up) != nullptr;
        if (scrolled)
            continue;
        const QString name = widget->objectName().isEmpty()
                                 ? QString::fromLatin1(widget->metaObject()->className())
                                 : widget->objectName();
        if (!widget->parentWidget()->rect().contains(widget->geometry()))
            cut << name + QStringLiteral(" outside its parent");
        const QSize least = widget->minimumSizeHint();
        if (least.isValid() && widget->width() < least.width())
            cut << name + QStringLiteral(" squeezed");
        if (const auto *label = qobject_cast<QLabel *>(widget);
            label &&
            label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
            cut << name + QStringLiteral(" text cut: ") + label->text();
        if (const auto *dropdown = qobject_cast<kestrum::ui_kit::KsDropdown *>(widget);
            dropdown && !dropdown->showsWholeValue())
            cut << name + QStringLiteral(" value cut: ") + dropdown->shownValue().value_or("");
    }
    return cut;
}

} // namespace

// The sequence viewer's bar in a narrow window: the speed label goes first, then loop and
// speeds move into one menu button; nothing is drawn cut on the way down to its least width.
TEST(UnifiedTimelineControls, FrameStripRowGivesWayInsteadOfCuttingItsControls)
{
    using Form = TimelineFeatureBarCompact::Form;
    kit_test::KitWindow window(false, QSize(1400, 200));
    UnifiedTimelineInputs inputs;
    inputs.config = stripConfig();
    inputs.config.showFeatureBar = inputs.config.showCameraLockToggle = true;
    inputs.config.showMapViewToggle = inputs.config.showNavigationStrategySelector = true;
    inputs.state.frames = stripFrames(40);
    inputs.state.totalFrames = 40;
    inputs.state.has3dData = true;
    inputs.state.speed = 2.0;
    inputs.height = 77;
    inputs.frameJump =
        TimelineFrameJumpConfig{[](int) {}, nullptr, [](int) { return std::optional<QString>(); }};
    std::vector<double> speeds;
    int loops = 0;
    inputs.callbacks.onPlayPause = [] {};
    inputs.callbacks.onSpeedChanged = [&](double speed) { speeds.push_back(speed); };
    inputs.callbacks.onToggleLoop = [&] { ++loops; };
    auto *bar = new UnifiedTimelineControls(inputs, window.window.get());
    bar->show();

    ASSERT_NE(bar->stripPlayBackward(), nullptr);
    const int least = bar->minimumSizeHint().width();
    const int menu = least + bar->stripPlayBackward()->sizeHint().width();
    const int withLabel = menu - TimelineFeatureBarCompact::widthFor(Form::menu) +
                          TimelineFeatureBarCompact::widthFor(Form::full);
    const int withoutLabel = menu - TimelineFeatureBarCompact::widthFor(Form::menu) +
                             TimelineFeatureBarCompact::widthFor(Form::withoutSpeedLabel);
    ASSERT_LT(menu, withoutLabel);
    ASSERT_LT(withoutLabel, withLabel);
    const struct
    {
        const char *name;
        int width;
        Form form;
        bool playBackward;
    } cases[] = {
        {"wide", 1200, Form::full, true},
        {"just wide enough for the label", withLabel, Form::full, true},
        {"a pixel short of the label", withLabel - 1, Form::withoutSpeedLabel, true},
        {"just wide enough without the label", withoutLabel, Form::withoutSpeedLabel, true},
        {"a pixel short of the row", withoutLabel - 1, Form::menu, true},
        {"just wide enough for the menu", menu, Form::menu, true},
        {"a pixel short of the menu", menu - 1, Form::menu, false},
        {"least width", least, Form::menu, false},
        {"wide again", 1000, Form::full, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bar->resize(c.width, bar->height());
        testing_support::processEvents();
        ASSERT_NE(bar->speedAndLoop(), nullptr);
        EXPECT_EQ(bar->speedAndLoop()->form(), c.form);
        EXPECT_EQ(bar->stripPlayBackward()->isVisible(), c.playBackward);
        EXPECT_EQ(labelTexts(bar).contains(QStringLiteral("Speed:")), c.form == Form::full);
        EXPECT_EQ(cutTimelineControls(bar), QStringList());
    }

    // In the menu form the loop and the speeds are one press away.
    bar->resize(least, bar->height());
    testing_support::processEvents();
    auto *compact = bar->speedAndLoop();
    ASSERT_EQ(compact->form(), Form::menu);
    ASSERT_NE(compact->menuButton(), nullptr);
    EXPECT_EQ(compact->loopToggle(), nullptr);
    kit_test::press(compact->menuButton());
    kit_test::release(compact->menuButton());
    ASSERT_TRUE(compact->menuController()->menuIsShowing());
    auto *body = window.window->findChild<kestrum::ui_kit::UIKitDropdownMenuBody *>();
    ASSERT_NE(body, nullptr);
    QStringList rows;
    for (const auto &entry : body->items()) {
        if (const auto *item =
                std::get_if<kestrum::ui_kit::UIKitDropdownMenuButtonItem>(&entry.value))
            rows << item->label + (item->selected ? QStringLiteral(" *") : QString());
        else if (const auto *title =
                     std::get_if<kestrum::ui_kit::UIKitDropdownMenuTitleItem>(&entry.value))
            rows << title->text;
    }
    EXPECT_EQ(rows,
              (QStringList{"Loop: Off", "Speed:", "0.25x", "0.5x", "1.0x", "2.0x *", "4.0x"}));
    body->pressRow(2);
    EXPECT_EQ(speeds, std::vector<double>{0.25});
    kit_test::press(compact->menuButton());
    kit_test::release(compact->menuButton());
    window.window->findChild<kestrum::ui_kit::UIKitDropdownMenuBody *>()->pressRow(0);
    EXPECT_EQ(loops, 1);
}

TEST(TimelineFeatureBar, StrategyItemsCarryTheirTooltips)
{
    kit_test::KitWindow window;
    UnifiedTimelineConfig config;
    config.showNavigationStrategySelector = true;
    TimelineFeatureBar bar(config, {}, {}, 77, window.window.get());
    bar.show();
    auto *dropdown = qobject_cast<kestrum::ui_kit::KsDropdown *>(bar.strategySelector());
    ASSERT_NE(dropdown, nullptr);
    kit_test::press(dropdown->field());
    kit_test::release(dropdown->field());
    ASSERT_TRUE(dropdown->controller()->menuIsShowing());
    auto *body = window.window->findChild<kestrum::ui_kit::UIKitDropdownMenuBody *>();
    ASSERT_NE(body, nullptr);
    QStringList tooltips;
    for (const auto &entry : body->items())
        if (const auto *item =
                std::get_if<kestrum::ui_kit::UIKitDropdownMenuButtonItem>(&entry.value))
            tooltips << item->label + QStringLiteral(" | ") + item->tooltip.value_or(QString());
    EXPECT_EQ(tooltips,
              (QStringList{"Nav: reset | When switching frames: hide non-selected frames",
                           "Nav: rel. | When switching frames: switch other visible frames while "
                           "navigating",
                           "Nav: abs. | When switching frames: keep showing visible frames"}));
    EXPECT_EQ(body->findChildren<QWidget *>(QStringLiteral("hv-dropdown-menu-row-tooltip")).size(),
              3);
}
