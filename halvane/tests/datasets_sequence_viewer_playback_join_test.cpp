// Frame navigation and playback joined to the real sequence viewer over frames served from
// 127.0.0.1: keys pressed in the page step, jump, play and pin; the timeline footer shows the
// frames and drives the selection; timeline playback steps on the clock's ticks; key-held
// playback follows the frames player and respects a blocking guard; the navigation tips open
// from the left toolbar; the release order keeps the navigator before what it listens to.

#include "halvane/datasets/tests_gl/datasets_sequence_viewer_real_parts_support.h"

#include "halvane/common/notifications/ks_notification_bloc.h"
#include "halvane/common/notifications/notifications.h"
#include "halvane/common/shortcuts/keyboard_shortcuts_cubit.h"
#include "halvane/common/shortcuts/page_wide_keyboard_events_dispatcher.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_playback_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/view/navigation/sequence_cuboid_tool_access.h"
#include "halvane/datasets/sequences/view/navigation/sequence_frame_navigator.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/toolbar/sequence_toolbar.h"
#include "halvane/datasets/sequences/view/widgets/sequence_navigation_tips_dialog.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_body.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_playback_join.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_regions.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_timeline_footer.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/i18n/localization_scope.h"
#include "halvane/i18n/message_lookup_registry.h"
#include "halvane/i18n/s.h"

#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>
#include <annotation_editor/editor_3d/interactions/cursor_ray_change_notifier.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/localizations/locale.h>
#include <kestrum_common/playback/playback_controller.h>
#include <kestrum_common/segmentation/labels_loader_cubit.h>
#include <kestrum_common/unified_timeline/frame_jump_dialog.h>
#include <kestrum_common/unified_timeline/unified_timeline_controls.h>
#include <kestrum_common/utils/navigation_guards.h>
#include <kestrum_ui_kit/theme/ui_kit_theme.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <map>

namespace halvane::sequences {
namespace {

using namespace std::chrono_literals;

// Frames served at once from 127.0.0.1.
struct PlaybackJoinStorage
{
    PlaybackJoinStorage()
    {
        // Frame n's sensor stands at (10 n, 0, 0).
        server.setHandler([](const testing_support::HttpRequest &request) {
            const int number = viewer_parts_test::storedFrameNumber(request);
            return viewer_parts_test::storedPointFile(viewer_parts_test::posedPointFile(
                {1.0f, 2.0f, 3.0f, -4.0f, 0.5f, 8.0f}, Eigen::Vector3d(10.0 * number, 0, 0),
                Eigen::Quaterniond::Identity()));
        });
    }
    testing_support::HttpTestServer server;
};

// The viewer with its regions on a page under the page-wide key dispatcher, next to a text
// field, with the page frame's shortcut holder.
struct PlaybackJoinFixture
{
    PlaybackJoinFixture()
    {
        halvane::i18n::MessageLookupRegistry::instance().resetForTesting();
        auto *scope = new halvane::i18n::LocalizationScope(&window);
        scope->setLocale(kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
        Notifications::install(&window, &notifications);
        window.resize(1100, 650);
        auto *windowLayout = new QVBoxLayout(&window);
        windowLayout->setContentsMargins(0, 0, 0, 0);
        dispatcher = new PageWideKeyboardEventsDispatcher(&window);
        windowLayout->addWidget(dispatcher);
        page = new QWidget;
        pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        field = new QLineEdit(page);
        field->setObjectName(QStringLiteral("page-text-field"));
        pageLayout->addWidget(field);
        // Where the user last clicked: a control that takes no text.
        focusTarget = new QWidget(page);
        focusTarget->setFocusPolicy(Qt::StrongFocus);
        focusTarget->setFixedHeight(1);
        pageLayout->addWidget(focusTarget);
        dispatcher->setChild(page);
    }
    ~PlaybackJoinFixture()
    {
        delete viewer;
        halvane::i18n::MessageLookupRegistry::instance().resetForTesting();
    }

    SequenceViewerWidget &open(int frames, SequenceViewerConfiguration configuration = {})
    {
        auto sequence =
            frame_loader_test::sequenceOf(viewer_parts_test::storedFrames(storage.server, frames));
        SequenceViewerWidget::Options options;
        options.services = services.services();
        options.with3dCanvas = false; // no GL view offscreen
        options.environment.user = {true, false, true};
        options.environment.releaseTrace =
            SequenceViewerReleaseTrace([this](const QString &part) { released << part; });
        options.shortcuts = &shortcuts;
        options.frameData.labelsLoader = labelsLoader;
        SequenceViewerRegionInputs regions;
        regions.pageMode = &pageMode;
        options.regions = std::move(regions);
        viewer = new SequenceViewerWidget(std::move(sequence), std::move(configuration),
                                          std::move(options), page);
        pageLayout->addWidget(viewer, 1);
        window.show();
        focusTarget->setFocus();
        return *viewer;
    }

    [[nodiscard]] LidarSequenceDataLoaderCubit *loader() const
    {
        return sequenceViewerPart<LidarSequenceDataLoaderCubit>(
            viewer->state().dataLoaders.lidarSequenceDataLoaderCubit);
    }
    bool waitForFrames(int frames) const
    {
        const bool loaded = testing_support::waitUntil(
            [this, frames] {
                auto *frameLoader = loader();
                return frameLoader &&
                       frameLoader->state().lidarSequenceData.frames().size() ==
                           std::size_t(frames) &&
                       frameLoader->state().allFramesLoaded() && !frameLoader->isLoading() &&
                       selectedIndex().has_value();
            },
            20000);
        testing_support::processEvents();
        // The viewer selects the frame that arrived first; the tests start from the first.
        if (loaded)
            selection().goToFirstFrame();
        return loaded;
    }
    [[nodiscard]] kestrum::common::FrameSelectionAndVisibilityControllerCubit &selection() const
    {
        return *viewer->state().frameNavigation.frameSelectionController;
    }
    [[nodiscard]] std::optional<int> selectedIndex() const
    {
        const auto &frame = selection().state().selectedFrameState.frame();
        return frame ? std::optional<int>(frame->index) : std::nullopt;
    }
    [[nodiscard]] SequencePlaybackCubit &playback() const
    {
        return *viewer->playback()->playback();
    }
    [[nodiscard]] kestrum::common::UnifiedTimelineInputs timeline() const
    {
        return viewer->timelineFooter()->currentInputs();
    }
    // A key press and release as the system sends them to the focused control of the page.
    void click(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(focusTarget, key, modifiers);
        testing_support::processEvents();
    }
    void ticks(std::chrono::milliseconds total)
    {
        for (auto passed = 0ms; passed < total; passed += 16ms)
            services.clock.advance(16ms);
        testing_support::processEvents();
    }

    PlaybackJoinStorage storage;
    viewer_parts_test::ViewerPartsServices services;
    kestrum::core::ManualClock notificationClock;
    KsNotificationBloc notifications{notificationClock};
    SequenceDetailsPageModeCubit pageMode{DatasetSequenceDetailPageMode::viewer};
    KeyboardShortcutsCubit shortcuts;
    QWidget window;
    PageWideKeyboardEventsDispatcher *dispatcher = nullptr;
    QWidget *page = nullptr;
    QVBoxLayout *pageLayout = nullptr;
    QLineEdit *field = nullptr;
    QWidget *focusTarget = nullptr;
    kestrum::common::LabelsLoaderCubit *labelsLoader = nullptr;
    SequenceViewerWidget *viewer = nullptr;
    QStringList released;
};

// A cuboid tool holding one selected object with cuboids in the given frames.
class PlaybackJoinCuboidTool final : public SequenceCuboidToolAccess
{
public:
    const CuboidsByFrame *selectedObjectCuboids() const override
    {
        return selected ? &cuboids : nullptr;
    }
    std::optional<kestrum::common::LidarFrameKey> activeFrame() const override { return active; }
    void makeActiveFrame(const kestrum::common::LidarFrameKey &key) override { active = key; }
    bool focusCameraOnSelectedCuboid() override
    {
        ++focused;
        return selected;
    }
    kestrum::core::StateHolder *changes() const override { return nullptr; }

    bool selected = false;
    CuboidsByFrame cuboids;
    std::optional<kestrum::common::LidarFrameKey> active;
    int focused = 0;
};

TEST(SequenceViewerPlaybackJoin, PageKeysStepTheSelectedFrameButNotWhileTyping)
{
    PlaybackJoinFixture fixture;
    fixture.open(3);
    ASSERT_TRUE(fixture.waitForFrames(3));
    ASSERT_EQ(fixture.selectedIndex(), 0);
    ASSERT_EQ(fixture.dispatcher->processor().listeners().size(), 1u);

    fixture.click(Qt::Key_Period);
    EXPECT_EQ(fixture.selectedIndex(), 1);
    fixture.click(Qt::Key_Period);
    EXPECT_EQ(fixture.selectedIndex(), 2);
    // Looping is on: the last frame steps to the first.
    fixture.click(Qt::Key_Period);
    EXPECT_EQ(fixture.selectedIndex(), 0);
    // Shift+Comma steps back like Comma; from the first frame it wraps to the last.
    fixture.click(Qt::Key_Comma, Qt::ShiftModifier);
    EXPECT_EQ(fixture.selectedIndex(), 2);
    fixture.click(Qt::Key_Comma);
    EXPECT_EQ(fixture.selectedIndex(), 1);

    // With looping off the ends hold.
    fixture.playback().toggleLoop();
    fixture.selection().goToLastFrame();
    fixture.click(Qt::Key_Period);
    EXPECT_EQ(fixture.selectedIndex(), 2);

    // A key the text field leaves alone still reaches the page, but the viewer does not act.
    fixture.field->setFocus();
    QTest::keyClick(fixture.dispatcher, Qt::Key_Comma);
    testing_support::processEvents();
    EXPECT_EQ(fixture.selectedIndex(), 2);
}

TEST(SequenceViewerPlaybackJoin, KeysOfTheTableActOnTheViewersHolders)
{
    PlaybackJoinFixture fixture;
    auto &viewer = fixture.open(3);
    ASSERT_TRUE(fixture.waitForFrames(3));
    auto *controller = sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
        viewer.state().viewer3dControllerCubit);
    ASSERT_TRUE(controller);

    // Digit 2: intensity colouring.
    fixture.click(Qt::Key_2);
    EXPECT_EQ(controller->state().visualizationSettings.visualizationMode->modeName(),
              kestrum::common::VisualizationModeName::intensity);

    // R pins the cursor ray: not consumed without one; Shift+R is consumed also with no pins.
    const auto answer = [&viewer](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        const QKeyEvent event(QEvent::KeyPress, key, modifiers);
        return viewer.playback()->keyListener()->onKeyEvent(event);
    };
    EXPECT_EQ(answer(Qt::Key_R, Qt::NoModifier), KeyEventResult::ignored);
    EXPECT_EQ(answer(Qt::Key_R, Qt::ShiftModifier), KeyEventResult::handled);
    // Digit 6 with fewer than seven modes is not consumed; T without a cuboid tool neither.
    EXPECT_EQ(answer(Qt::Key_6, Qt::NoModifier), KeyEventResult::ignored);
    EXPECT_EQ(answer(Qt::Key_T, Qt::NoModifier), KeyEventResult::ignored);

    // F and T need a selected cuboid in the cuboid tool.
    auto &focus = *viewer.state().cuboidCameraFocusEnabledCubit;
    const bool focusBefore = focus.state().enabled;
    fixture.click(Qt::Key_F);
    EXPECT_EQ(focus.state().enabled, focusBefore);
    PlaybackJoinCuboidTool tool;
    tool.selected = true;
    tool.cuboids.emplace(fixture.selection().state().selectedFrameState.frame()->frameKey,
                         kestrum::common::pointcloud::PointCloudCuboid::Fields{});
    viewer.playback()->setCuboidTool(&tool);
    fixture.click(Qt::Key_F);
    EXPECT_NE(focus.state().enabled, focusBefore);
    fixture.click(Qt::Key_T);
    EXPECT_EQ(tool.focused, 1);
    viewer.playback()->setCuboidTool(nullptr);
}

TEST(SequenceViewerPlaybackJoin, TheFooterShowsTheFramesJumpsAndTogglesMapMode)
{
    PlaybackJoinFixture fixture;
    auto &viewer = fixture.open(3);
    ASSERT_TRUE(fixture.waitForFrames(3));
    auto *footer = viewer.timelineFooter();
    ASSERT_TRUE(footer);
    EXPECT_TRUE(footer->isVisible());
    EXPECT_EQ(footer->height(), SequenceViewerTimelineFooter::kHeight);
    // Under the window layout, in the body's column.
    EXPECT_GT(footer->mapTo(&viewer, QPoint()).y(), viewer.body()->mapTo(&viewer, QPoint()).y());

    auto inputs = fixture.timeline();
    EXPECT_EQ(inputs.state.totalFrames, 3);
    EXPECT_DOUBLE_EQ(inputs.state.progress, 0);
    inputs.callbacks.onStepForward();
    testing_support::processEvents();
    EXPECT_EQ(fixture.selectedIndex(), 1);
    fixture.selection().goToLastFrame();
    EXPECT_DOUBLE_EQ(fixture.timeline().state.progress, 1);

    // The jump: a frame that is not loaded is refused with the text; a loaded one selected.
    ASSERT_TRUE(inputs.frameJump);
    EXPECT_EQ(inputs.frameJump->validate(7), QStringLiteral("Frame 7 is not loaded"));
    EXPECT_FALSE(inputs.frameJump->validate(1));
    fixture.timeline().frameJump->onJumpToFrame(1);
    EXPECT_EQ(fixture.selectedIndex(), 1);

    // G opens the bar's jump dialog; submitting a number that is not loaded keeps it open.
    fixture.click(Qt::Key_G);
    EXPECT_TRUE(footer->controls()->isFrameJumpDialogOpen());
    auto *dialog = fixture.window.findChild<kestrum::common::FrameJumpDialog *>();
    ASSERT_TRUE(dialog);
    dialog->field()->setText(QStringLiteral("9"));
    dialog->submit();
    EXPECT_EQ(dialog->errorText(), QStringLiteral("Frame 9 is not loaded"));
    dialog->field()->setText(QStringLiteral("2"));
    dialog->submit();
    ASSERT_TRUE(testing_support::waitUntil(
        [footer] { return !footer->controls()->isFrameJumpDialogOpen(); }));
    EXPECT_EQ(fixture.selectedIndex(), 2);

    // The selected frame is isolated: show-all first shows every frame; with nothing hidden
    // it turns map mode on, then off again.
    EXPECT_TRUE(fixture.timeline().state.hasHiddenFrames);
    fixture.timeline().callbacks.onToggleMapView();
    EXPECT_FALSE(fixture.selection().state().isMapMode);
    EXPECT_FALSE(fixture.timeline().state.hasHiddenFrames);
    fixture.timeline().callbacks.onToggleMapView();
    EXPECT_TRUE(fixture.selection().state().isMapMode);
    EXPECT_TRUE(fixture.timeline().state.isMapMode);
    fixture.timeline().callbacks.onToggleMapView();
    EXPECT_FALSE(fixture.selection().state().isMapMode);

    // The camera lock is offered while a frame is selected and follows its holder.
    auto *lock = viewer.context().cameraLockToFrame;
    ASSERT_TRUE(lock);
    ASSERT_TRUE(fixture.timeline().callbacks.onToggleCameraLock);
    fixture.timeline().callbacks.onToggleCameraLock();
    EXPECT_TRUE(lock->state().locked);
    EXPECT_TRUE(fixture.timeline().state.isCameraLocked);
}

TEST(SequenceViewerPlaybackJoin, TheFooterFollowsThePageModeAndTheCuboidTool)
{
    PlaybackJoinFixture fixture;
    auto &viewer = fixture.open(3);
    ASSERT_TRUE(fixture.waitForFrames(3));
    EXPECT_FALSE(fixture.timeline().config.showCuboidIndicators);
    EXPECT_FALSE(fixture.timeline().callbacks.onCuboidIndicatorTap);

    fixture.pageMode.changeMode(DatasetSequenceDetailPageMode::editorCuboid);
    testing_support::processEvents();
    EXPECT_TRUE(fixture.timeline().config.showCuboidIndicators);

    // With a cuboid tool: the selected object's frames are marked, and a mark's tap makes the
    // frame the editor's active one and isolates it.
    const auto &frames = viewer.playback()->loadedFrames()->frames();
    PlaybackJoinCuboidTool tool;
    tool.selected = true;
    tool.cuboids.emplace(frames[2].frameKey,
                         kestrum::common::pointcloud::PointCloudCuboid::Fields{});
    viewer.playback()->setCuboidTool(&tool);
    const auto inputs = fixture.timeline();
    ASSERT_EQ(inputs.state.frames.size(), 3u);
    EXPECT_FALSE(inputs.state.frames[0].hasCuboid);
    EXPECT_TRUE(inputs.state.frames[2].hasCuboid);
    ASSERT_TRUE(inputs.callbacks.onCuboidIndicatorTap);
    inputs.callbacks.onCuboidIndicatorTap(2);
    testing_support::processEvents();
    EXPECT_EQ(tool.active, frames[2].frameKey);
    EXPECT_EQ(fixture.selectedIndex(), frames[2].index);
    viewer.playback()->setCuboidTool(nullptr);
}

TEST(SequenceViewerPlaybackJoin, AFrameWhoseLabelsFailedIsMarkedAndOffersItsRetry)
{
    testing_support::HttpTestServer labelsServer;
    labelsServer.setHandler([](const testing_support::HttpRequest &) {
        return testing_support::HttpResponse::text(404, "missing");
    });
    kestrum::common::LabelsLoaderCubit labels(kestrum::common::LabelsLoaderCubit::Options{});
    PlaybackJoinFixture fixture;
    fixture.labelsLoader = &labels;
    auto &viewer = fixture.open(2);
    ASSERT_TRUE(fixture.waitForFrames(2));
    EXPECT_FALSE(fixture.timeline().state.frames[1].loadError);

    const auto frames = viewer.playback()->loadedFrames()->frames();
    static_cast<void>(labels.loadLabels(
        {{frames[1].frameKey, labelsServer.url(QStringLiteral("/labels-1.bin"))}}));
    ASSERT_TRUE(
        testing_support::waitUntil([&labels] { return !labels.state().errorsByFrameKey.empty(); }));
    testing_support::processEvents();
    const auto inputs = fixture.timeline();
    EXPECT_FALSE(inputs.state.frames[0].loadError);
    ASSERT_TRUE(inputs.state.frames[1].loadError);
    EXPECT_EQ(inputs.state.frames[1].loadError->retryLabel, QStringLiteral("Retry"));
    ASSERT_TRUE(inputs.callbacks.onRetryFrame);
    inputs.callbacks.onRetryFrame(1);
    EXPECT_TRUE(labels.state().retryingKeys.contains(frames[1].frameKey));
    EXPECT_TRUE(fixture.timeline().state.frames[1].isRetrying);
    EXPECT_FALSE(fixture.timeline().state.frames[0].isRetrying);
}

TEST(SequenceViewerPlaybackJoin, TheCameraFollowsTheEgoVehicleOnlyWhileLockedToTheFrame)
{
    PlaybackJoinFixture fixture;
    auto &viewer = fixture.open(3);
    ASSERT_TRUE(fixture.waitForFrames(3));
    auto *controller = sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
        viewer.state().viewer3dControllerCubit);
    ASSERT_TRUE(controller);
    const auto &frames = viewer.playback()->loadedFrames()->frames();
    const auto cameraAt = [controller] { return controller->state().cameraState.position; };

    // Camera to frame: at the frame's sensor.
    fixture.timeline().callbacks.onFocusFrameCamera(1);
    EXPECT_TRUE(cameraAt().isApprox(frames[1].sensor.position)) << cameraAt().transpose();

    // Unlocked: stepping leaves the camera where it is.
    const Eigen::Vector3d before = cameraAt();
    fixture.click(Qt::Key_Period);
    EXPECT_TRUE(cameraAt().isApprox(before));

    // Locked: the camera keeps its offset to the sensor from frame to frame.
    viewer.context().cameraLockToFrame->toggleCameraLock();
    const auto from = *fixture.selection().state().selectedFrameState.frame();
    fixture.click(Qt::Key_Period);
    const auto to = *fixture.selection().state().selectedFrameState.frame();
    ASSERT_NE(from.index, to.index);
    EXPECT_TRUE(cameraAt().isApprox(before + (to.sensor.position - from.sensor.position)))
        << cameraAt().transpose();
}

TEST(SequenceViewerPlaybackJoin, TimelinePlaybackStepsOnTicksAndPausesAtTheEndWithoutLooping)
{
    PlaybackJoinFixture fixture;
    fixture.open(3);
    ASSERT_TRUE(fixture.waitForFrames(3));
    ASSERT_EQ(fixture.selectedIndex(), 0);

    fixture.timeline().callbacks.onToggleLoop();
    EXPECT_FALSE(fixture.playback().state().loopEnabled);
    fixture.timeline().callbacks.onPlayPause();
    EXPECT_TRUE(fixture.playback().state().isPlaying);
    EXPECT_TRUE(fixture.timeline().state.isPlaying);

    // Nothing before 200 ms; a step on the first tick at or after it.
    fixture.ticks(192ms);
    EXPECT_EQ(fixture.selectedIndex(), 0);
    fixture.ticks(16ms);
    EXPECT_EQ(fixture.selectedIndex(), 1);
    fixture.ticks(208ms);
    EXPECT_EQ(fixture.selectedIndex(), 2);
    // At the last frame without looping: paused there.
    fixture.ticks(208ms);
    EXPECT_EQ(fixture.selectedIndex(), 2);
    EXPECT_FALSE(fixture.playback().state().isPlaying);
    EXPECT_FALSE(fixture.playback().hasRunningTicker());

    // Twice the speed: 100 ms a step; stop goes back to the first frame.
    fixture.timeline().callbacks.onSpeedChanged(2.0);
    fixture.selection().goToFirstFrame();
    fixture.timeline().callbacks.onPlayPause();
    fixture.ticks(112ms);
    EXPECT_EQ(fixture.selectedIndex(), 1);
    fixture.timeline().callbacks.onStop();
    EXPECT_EQ(fixture.selectedIndex(), 0);
    EXPECT_FALSE(fixture.playback().hasRunningTicker());
}

TEST(SequenceViewerPlaybackJoin, HeldPeriodPlaysTheFramesPlayerAndABlockingGuardStopsEverything)
{
    PlaybackJoinFixture fixture;
    auto &viewer = fixture.open(4);
    ASSERT_TRUE(fixture.waitForFrames(4));
    auto *player = viewer.playback()->framesPlayer();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->state().totalFrames, 4);

    // A selection made while the player is paused moves the player along.
    fixture.selection().goToFrameWithIndexInSequence(1);
    testing_support::processEvents();
    EXPECT_EQ(player->state().currentFrameIndex, 1);

    // The first auto-repeat starts key-held playback; each player frame is applied once.
    QTest::simulateEvent(fixture.focusTarget, true, Qt::Key_Period, Qt::NoModifier,
                         QStringLiteral("."), true);
    testing_support::processEvents();
    ASSERT_TRUE(viewer.playback()->navigator()->isKeyHeldPlaybackActive());
    std::vector<int> seen;
    QObject::connect(&fixture.selection(), &kestrum::core::StateHolder::stateChanged,
                     &fixture.window, [&fixture, &seen] {
                         if (const auto index = fixture.selectedIndex();
                             index && (seen.empty() || seen.back() != *index))
                             seen.push_back(*index);
                     });
    fixture.ticks(96ms);
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
    QTest::simulateEvent(fixture.focusTarget, false, Qt::Key_Period, Qt::NoModifier,
                         QStringLiteral("."), false);
    testing_support::processEvents();
    EXPECT_FALSE(viewer.playback()->navigator()->isKeyHeldPlaybackActive());
    EXPECT_FALSE(player->isPlaying());

    // A blocking guard: no step, no jump into key-held playback, no isolation of another frame.
    const auto selectedBefore = fixture.selectedIndex();
    auto guard = viewer.state().navigationGuards->addGuard(
        []() -> QCoro::Task<kestrum::common::NavigationDecision> {
            co_return kestrum::common::NavigationDecision::block;
        });
    fixture.click(Qt::Key_Period);
    fixture.click(Qt::Key_Comma);
    QTest::simulateEvent(fixture.focusTarget, true, Qt::Key_Period, Qt::NoModifier,
                         QStringLiteral("."), true);
    testing_support::processEvents();
    EXPECT_FALSE(viewer.playback()->navigator()->isKeyHeldPlaybackActive());
    const auto &frames = viewer.playback()->loadedFrames()->frames();
    fixture.timeline().callbacks.onIsolateFrame(0);
    testing_support::processEvents();
    EXPECT_EQ(fixture.selectedIndex(), selectedBefore);
    EXPECT_NE(frames.front().index, selectedBefore);
    viewer.state().navigationGuards->removeGuard(guard);
}

TEST(SequenceViewerPlaybackJoin, TheShortcutHelpListsTheViewersKeysWhileItIsShown)
{
    PlaybackJoinFixture fixture;
    fixture.open(2);
    ASSERT_TRUE(fixture.waitForFrames(2));
    const auto &contexts = fixture.shortcuts.state().contexts;
    ASSERT_EQ(contexts.size(), 1u);
    EXPECT_EQ(contexts.front().name, QStringLiteral("Sequence Viewer"));
    QStringList descriptions;
    for (const auto &group : contexts.front().groups)
        for (const auto &shortcut : group.shortcuts)
            descriptions << shortcut.description;
    for (const char *expected : {"Previous frame", "Next frame", "Jump to frame", "Pin current ray",
                                 "Clear all pinned rays"})
        EXPECT_TRUE(descriptions.contains(QString::fromLatin1(expected))) << expected;

    delete fixture.viewer;
    fixture.viewer = nullptr;
    EXPECT_TRUE(fixture.shortcuts.state().contexts.empty());
    EXPECT_TRUE(fixture.dispatcher->processor().listeners().empty());
}

TEST(SequenceViewerPlaybackJoin, ReleasesTheNavigatorBeforeThePlayerAndTheSelection)
{
    PlaybackJoinFixture fixture;
    auto &viewer = fixture.open(2);
    ASSERT_TRUE(fixture.waitForFrames(2));
    QPointer<SequenceFrameNavigator> navigator(viewer.playback()->navigator());
    ASSERT_TRUE(navigator);
    delete fixture.viewer;
    fixture.viewer = nullptr;
    EXPECT_FALSE(navigator);
    const QStringList order = {"cameraFrameFollower", "frameNavigator", "playbackController",
                               "frameSelectionController", "playbackCubit"};
    qsizetype previous = -1;
    for (const auto &part : order) {
        const auto at = fixture.released.indexOf(part);
        ASSERT_GE(at, 0) << part.toStdString();
        EXPECT_GT(at, previous) << part.toStdString();
        previous = at;
    }
}

TEST(SequenceViewerPlaybackJoin, TheLeftToolbarOpensTheNavigationTips)
{
    PlaybackJoinFixture fixture;
    auto &viewer = fixture.open(2);
    ASSERT_TRUE(fixture.waitForFrames(2));
    auto *button = viewer.findChild<QWidget *>(
        QStringLiteral("hv-datasets-sequences-toolbar-navigation-tips"));
    ASSERT_TRUE(button);
    ASSERT_TRUE(viewer.regions()->leftToolbarInputs().openNavigationTips);
    viewer.regions()->leftToolbarInputs().openNavigationTips();
    testing_support::processEvents();
    auto *tips = fixture.window.findChild<SequenceNavigationTipsView *>();
    ASSERT_TRUE(tips);
    auto *box = fixture.window.findChild<QWidget *>(
        QStringLiteral("hv-datasets-sequences-navigation-tips-box"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->width(), SequenceNavigationTipsView::kWidth);
    EXPECT_EQ(box->height(),
              std::min(SequenceNavigationTipsView::kHeight, fixture.window.height()));
    EXPECT_EQ(box->geometry().center().x(), fixture.window.rect().center().x());
    const auto caps = tips->findChildren<SequenceNavigationTipKeyCap *>();
    // 1 + 1 + 1 + 1 + 2 + 2 + 1 + 6 + 6 caps.
    EXPECT_EQ(caps.size(), 21);
    QStringList texts;
    for (auto *label : tips->findChildren<QLabel *>())
        texts << label->text();
    for (const char *expected : {"Keyboard Shortcuts", "Increase Point Size", "Reduce Point Size",
                                 "Previous Frame", "Next Frame", "First Frame", "Last Frame",
                                 "Increase Movement Speed", "Camera Rotation", "Camera Movement"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(expected))) << expected;
    // Escape closes it like any dialog.
    QPointer<SequenceNavigationTipsView> shown(tips);
    QTest::keyClick(tips, Qt::Key_Escape);
    ASSERT_TRUE(testing_support::waitUntil([&shown] { return !shown || !shown->isVisible(); }));
}

TEST(SequenceViewerPlaybackJoin, ViewerWithItsFooterInBothThemes)
{
    std::map<bool, QImage> pictures;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        PlaybackJoinFixture fixture;
        kestrum::ui_kit::UIKitTheme::install(&fixture.window,
                                             dark ? kestrum::ui_kit::UIKitTheme::getDarkTheme()
                                                  : kestrum::ui_kit::UIKitTheme::getLightTheme());
        fixture.open(12);
        ASSERT_TRUE(fixture.waitForFrames(12));
        fixture.selection().goToFrameWithIndexInSequence(4);
        for (int i = 0; i < 5; ++i)
            testing_support::processEvents();
        pictures[dark] = fixture.window.grab().toImage();
        ASSERT_FALSE(pictures[dark].isNull());
        const QString dir = qEnvironmentVariable("HALVANE_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            pictures[dark].save(
                QDir(dir).filePath(dark ? QStringLiteral("sequence-viewer-timeline-dark.png")
                                        : QStringLiteral("sequence-viewer-timeline-light.png")));
            fixture.viewer->regions()->leftToolbarInputs().openNavigationTips();
            for (int i = 0; i < 5; ++i)
                testing_support::processEvents();
            fixture.window.grab().toImage().save(
                QDir(dir).filePath(dark ? QStringLiteral("sequence-navigation-tips-dark.png")
                                        : QStringLiteral("sequence-navigation-tips-light.png")));
        }
    }
    EXPECT_NE(pictures[false], pictures[true]);
}

} // namespace
} // namespace halvane::sequences
