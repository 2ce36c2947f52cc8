// The viewer's listener rows over its real parts: holders of a started viewer state driving the
// scene managers its parts factory made, the rows that wait for the scene, the page-mode rows,
// the label rows, the visualization mode after each new scene and the cuboid focus.

#include "halvane/datasets/tests_gl/datasets_sequence_viewer_real_parts_support.h"
#include "halvane/tests/sequence_view_test_support.h"

#include "halvane/datasets/sequences/cubit/ground_reconstruction_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/view/listeners/sequence_cuboid_focus.h"
#include "halvane/datasets/sequences/view/listeners/sequence_listener_table.h"
#include "halvane/datasets/sequences/view/listeners/sequence_primary_listeners.h"
#include "halvane/datasets/sequences/view/listeners/sequence_scene_targets.h"
#include "halvane/datasets/sequences/view/listeners/sequence_secondary_listeners.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_component_creation.h"
#include "halvane/i18n/s.h"

#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>
#include <annotation_editor/editor_3d/points_chunk/points_chunk_box_3d_content_manager.h>
#include <annotation_editor/editor_3d/ruler/distance_from_ego_ruler_cubit.h>
#include <annotation_editor/editor_3d/visualization/label_visualization_mode.h>
#include <annotation_editor/lidar/utils/camera_image_panels_mesh_manager.h>
#include <annotation_editor/lidar/utils/cuboid_annotations_mesh_manager.h>
#include <annotation_editor/lidar/utils/distance_from_ego_barriers.h>
#include <annotation_editor/lidar/utils/ground_mesh_manager.h>
#include <annotation_editor/lidar/utils/lidar_data_mesh_manager.h>
#include <annotation_editor/lidar/utils/polyline_3d_annotations_mesh_manager.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/lidar/lidar_sequence.h>
#include <kestrum_common/localizations/locale.h>
#include <kestrum_common/multi_windows/multi_window_layout_controller.h>
#include <scene/core/scene_root.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QCoreApplication>

namespace halvane::sequences {
namespace {

using annotation_editor::VisualizationModeName;
using kestrum::common::LidarFrameKey;

LidarFrameKey rowsFrameKey(int index)
{
    return frame_loader_test::frameKeyAt(index);
}

void rowsSettle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Publishes the labels state a test gives it, as the labels loader would.
class RowsLabelsHolder final : public kestrum::core::Cubit<kestrum::common::LabelsLoaderState>
{
public:
    RowsLabelsHolder() : Cubit(kestrum::common::LabelsLoaderState{}) {}
    void publish(const kestrum::common::LabelsLoaderState &state) { emit(state); }
};

class RowsCuboidsHolder final : public kestrum::core::Cubit<kestrum::common::CuboidsLoaderState>
{
public:
    RowsCuboidsHolder() : Cubit(kestrum::common::CuboidsLoaderState{}) {}
    void publish(const kestrum::common::CuboidsLoaderState &state) { emit(state); }
};

// One world cuboid of the object at x, in the form the cuboid loader keeps.
kestrum::common::PointCloudCuboidJson rowsFileCuboid(const QUuid &objectId, double x)
{
    const auto id = objectId.toString(QUuid::WithoutBraces).toStdString();
    nlohmann::ordered_json json = {{"object_id", id},
                                   {"coordinate_system", "world"},
                                   {"label", "car"},
                                   {"position", {{"px", x}, {"py", 0}, {"pz", 0}}},
                                   {"dimensions", {{"dx", 4}, {"dy", 2}, {"dz", 1.5}}},
                                   {"rotation", {{"qx", 0}, {"qy", 0}, {"qz", 0}, {"qw", 1}}}};
    return {QString::fromStdString(id), std::make_shared<const nlohmann::ordered_json>(json)};
}

// A started viewer state with its real parts and created components, three frames held by the
// frame selection, and both tables over it.
struct ListenerRowsFixture
{
    explicit ListenerRowsFixture(
        SequenceViewerConfiguration configuration = {},
        DatasetSequenceDetailPageMode mode = DatasetSequenceDetailPageMode::viewer)
        : pageMode(mode)
    {
        S::load(kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
        parts = std::make_unique<SequenceViewerServiceParts>(services.services());
        SequenceViewerEnvironment environment;
        environment.user = {true, false, true};
        environment.pageMode = mode;
        environment.parts = parts.get();
        auto fields = frame_loader_test::sequenceOf({{}, {}, {}})->fields();
        fields.knownLabels = {knownLabel(1, 0xFF00FF00u), knownLabel(2, 0xFFFF0000u)};
        state = std::make_unique<SequenceViewerState>(
            std::make_shared<const SequenceDetail>(std::move(fields)), std::move(configuration),
            std::move(environment));
        EXPECT_FALSE(initializeSequenceViewerComponentsIfNeeded(*state, true).has_value());
        targets = [this] { return sequenceSceneTargetsOf(*state, &parts->scene()); };
        std::vector<kestrum::common::LidarFrame> frames;
        for (int i = 0; i < 3; ++i)
            frames.push_back(kestrum::common::LidarFrame::withKey(rowsFrameKey(i)));
        selection().onLoadedFramesChanged(std::make_shared<const kestrum::common::LidarSequence>(
                                              frames, kestrum::common::IndicesInclusiveRange{0, 2}),
                                          std::nullopt);
        install();
    }

    ~ListenerRowsFixture()
    {
        primaryTable.reset();
        secondaryTable.reset();
        state->release();
    }

    static SequenceKnownLabel knownLabel(int code, std::uint32_t color)
    {
        SequenceKnownLabel label;
        label.code = code;
        label.name = QStringLiteral("label %1").arg(code);
        label.color = color;
        label.isCountable = true;
        return label;
    }

    void install()
    {
        SequencePrimaryListenerSources sources;
        sources.labels = &labels;
        sources.cuboidsLoader = &cuboidsLoader;
        sources.cuboidVisibility = state->visibility.cuboidVisibilityCubit.get();
        sources.ground = state->groundReconstructionCubit.get();
        sources.carPath = state->visibility.carPathVisibilityCubit.get();
        sources.imagePanels = state->visibility.cameraImagePanelVisibilityCubit.get();
        sources.cameraCalibration = state->calibration.cameraCalibrationCubit.get();
        sources.pageMode = &pageMode;
        sources.distanceRuler = parts->scene().distanceFromEgoRuler.get();
        sources.angularFilter = parts->scene().angularHideFilter.get();
        sources.frameSelection = &selection();
        sources.cuboidIsolation = &isolation;
        sources.cuboidFocusEnabled = state->cuboidCameraFocusEnabledCubit.get();

        SequencePrimaryListenerActions actions;
        actions.showError = [this](const SequenceViewerErrorText &text) { errors.push_back(text); };
        actions.labelsShown = [this] { return labelsShown; };
        actions.cuboidEditorActive = [this] {
            const auto mode = pageMode.state().currentMode;
            return mode == DatasetSequenceDetailPageMode::editorCuboid ||
                   mode == DatasetSequenceDetailPageMode::viewerCuboid;
        };
        actions.setLabelsTab = [this](SequenceSidePanelTab tab) { tabs.push_back(tab); };
        actions.labelsTab = [this] {
            return tabs.empty() ? SequenceSidePanelTab::segmentation : tabs.back();
        };
        actions.resetCuboidDiff = [this] { ++diffResets; };
        actions.clearIsolationBox = [this] { ++isolationBoxClears; };
        actions.openCalibrationPanel = [this] { ++calibrationPanelOpenings; };
        actions.saveEgoMode = [this](annotation_editor::EgoVisualizationMode mode) {
            services.settings.saveEgoVisualizationMode(mode);
        };
        actions.recomputeCuboidFocus = [this] { ++focusRequests; };
        primary = std::make_unique<SequencePrimaryListeners>(
            state->configuration(), state->sequencePointer(), targets, state->perfLogger.get());
        primaryTable = std::make_unique<SequenceListenerTable>();
        primary->install(*primaryTable, sources, std::move(actions), S::current());

        secondaryTable = std::make_unique<SequenceListenerTable>();
        secondary = std::make_unique<SequenceSecondaryListeners>(services.clock);
        SequenceSecondaryListenerSources secondarySources{*controller(), selection()};
        secondarySources.cuboidVisibility = state->visibility.cuboidVisibilityCubit.get();
        secondarySources.chunkPoints = &chunkPoints;
        secondarySources.polylines4DVisibility = state->visibility.polylines4DVisibilityCubit.get();
        callbacks.onShowPointsOutsideChunkChanged = [this](bool outside) {
            outsideReports.push_back(outside);
        };
        SequenceSecondaryListenerActions secondaryActions;
        secondaryActions.sceneTargets = targets;
        secondary->install(*secondaryTable, secondarySources, callbacks, secondaryActions);
    }

    [[nodiscard]] kestrum::common::FrameSelectionAndVisibilityControllerCubit &selection() const
    {
        return *state->frameNavigation.frameSelectionController;
    }
    [[nodiscard]] annotation_editor::Viewer3dControllerCubit *controller() const
    {
        return sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
            state->viewer3dControllerCubit);
    }
    // Joins the manager to a scene of its own, as a 3D view would.
    template <typename Manager> void joinScene(Manager *manager)
    {
        ASSERT_TRUE(manager);
        (void)manager->joinScene(annotation_editor::SceneInteractionsProvider::forScene(scene),
                                 annotation_editor::VisualizationSettings{});
        rowsSettle();
    }

    viewer_parts_test::ViewerPartsServices services;
    std::unique_ptr<SequenceViewerServiceParts> parts;
    std::unique_ptr<SequenceViewerState> state;
    SequenceSceneTargetsSource targets;
    SequenceDetailsPageModeCubit pageMode;
    RowsLabelsHolder labels;
    RowsCuboidsHolder cuboidsLoader;
    SelectedCuboidIsolationSettingsCubit isolation{false};
    ChunkPointsVisualizationCubit chunkPoints;
    SequenceViewerCallbacks callbacks;
    scene::Scene scene;
    std::unique_ptr<SequencePrimaryListeners> primary;
    std::unique_ptr<SequenceSecondaryListeners> secondary;
    std::unique_ptr<SequenceListenerTable> primaryTable;
    std::unique_ptr<SequenceListenerTable> secondaryTable;

    bool labelsShown = true;
    std::vector<SequenceViewerErrorText> errors;
    std::vector<SequenceSidePanelTab> tabs;
    std::vector<bool> outsideReports;
    int diffResets = 0;
    int isolationBoxClears = 0;
    int calibrationPanelOpenings = 0;
    int focusRequests = 0;
};

TEST(SequenceViewerListenerRows, HolderChangesReachTheRealSceneManagers)
{
    using annotation_editor::PointsChunkBoxVisualizationMode;
    const struct
    {
        const char *name;
        std::function<void(ListenerRowsFixture &)> change;
        std::function<bool(ListenerRowsFixture &)> applied;
    } cases[] = {
        {"isolating the selected cuboid hides the others",
         [](ListenerRowsFixture &f) { f.isolation.changeIsolationSetting(true); },
         [](ListenerRowsFixture &f) { return !f.targets().cuboids->showNonActiveCuboids(); }},
        {"the distance ruler reaches the barriers",
         [](ListenerRowsFixture &f) { f.parts->scene().distanceFromEgoRuler->addBarrier(12); },
         [](ListenerRowsFixture &f) {
             return f.targets().barriers->barriers()->state() ==
                    f.parts->scene().distanceFromEgoRuler->state();
         }},
        {"a hidden frame leaves the frame-based managers",
         [](ListenerRowsFixture &f) { f.selection().hideFrame(rowsFrameKey(1)); },
         [](ListenerRowsFixture &f) {
             const auto &staged = f.targets().cuboids->stagedFrameKeys();
             return !staged.empty() &&
                    std::find(staged.begin(), staged.end(), rowsFrameKey(1)) == staged.end();
         }},
        {"showing cuboids reaches the cuboid manager",
         [](ListenerRowsFixture &f) { f.state->visibility.cuboidVisibilityCubit->show(); },
         [](ListenerRowsFixture &f) { return f.targets().cuboids->cuboidsVisible(); }},
        {"hiding 4D polylines disables the polyline manager",
         [](ListenerRowsFixture &f) {
             f.state->visibility.polylines4DVisibilityCubit->toggleVisibility();
         },
         [](ListenerRowsFixture &f) { return !f.targets().polylines3d->isEnabled(); }},
        {"the chunk view with chunk points hides the chunk box",
         [](ListenerRowsFixture &f) {
             f.chunkPoints.setFrameKeys({rowsFrameKey(0)});
             f.chunkPoints.setChunkPointIndicesPerFrame(rowsFrameKey(0), {1, 2});
             f.chunkPoints.toggleMode();
         },
         [](ListenerRowsFixture &f) {
             return f.targets().chunkBox->mode() == PointsChunkBoxVisualizationMode::hidden &&
                    f.outsideReports == std::vector<bool>{false};
         }},
        {"the chunk view without chunk points leaves points and box",
         [](ListenerRowsFixture &f) { f.chunkPoints.toggleMode(); },
         [](ListenerRowsFixture &f) {
             return f.targets().chunkBox->mode() == PointsChunkBoxVisualizationMode::edgesOnly &&
                    f.outsideReports == std::vector<bool>{false};
         }},
        {"the chosen ego mode is saved",
         [](ListenerRowsFixture &f) {
             f.state->visibility.carPathVisibilityCubit->setMode(
                 annotation_editor::EgoVisualizationMode::heading);
         },
         [](ListenerRowsFixture &f) {
             return f.services.settings.getEgoVisualizationMode() ==
                    annotation_editor::EgoVisualizationMode::heading;
         }},
        {"selecting a frame asks for the cuboid focus",
         [](ListenerRowsFixture &f) { f.selection().goToFrameWithKey(rowsFrameKey(2)); },
         [](ListenerRowsFixture &f) { return f.focusRequests == 1; }},
        {"switching the focus asks for the cuboid focus",
         [](ListenerRowsFixture &f) { f.state->cuboidCameraFocusEnabledCubit->toggle(); },
         [](ListenerRowsFixture &f) { return f.focusRequests == 1; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ListenerRowsFixture fixture;
        ASSERT_TRUE(fixture.targets().cuboids && fixture.targets().chunkBox);
        c.change(fixture);
        rowsSettle();
        EXPECT_TRUE(c.applied(fixture));
    }
}

TEST(SequenceViewerListenerRows, SceneRowsWaitUntilTheManagerJoinedAScene)
{
    ListenerRowsFixture fixture;
    auto *panels = fixture.targets().panels;
    auto *ground = fixture.targets().ground;
    ASSERT_TRUE(panels && ground);
    fixture.state->visibility.cameraImagePanelVisibilityCubit->setDistance(8);
    fixture.state->groundReconstructionCubit->showWithMode(
        kestrum::common::GroundVisualizationMode::solid);
    rowsSettle();
    EXPECT_EQ(panels->distance(), 5) << "no scene yet";
    EXPECT_EQ(ground->mode(), kestrum::common::GroundVisualizationMode::wireframe);

    fixture.joinScene(panels);
    fixture.joinScene(ground);
    EXPECT_EQ(panels->distance(), 8);
    EXPECT_EQ(ground->mode(), kestrum::common::GroundVisualizationMode::solid);

    fixture.state->visibility.cameraImagePanelVisibilityCubit->setOpacity(0.25);
    rowsSettle();
    EXPECT_EQ(panels->opacity(), 0.25) << "at once once joined";
}

TEST(SequenceViewerListenerRows, PageModeChanges)
{
    using Mode = DatasetSequenceDetailPageMode;
    const struct
    {
        const char *name;
        std::vector<Mode> modes;
        std::vector<SequenceSidePanelTab> tabs;
        int diffResets;
        int isolationBoxClears;
        int calibrationPanelOpenings;
    } cases[] = {
        {"an editor resets the cuboid diff and picks its tab",
         {Mode::polylinesEditor},
         {SequenceSidePanelTab::polyline},
         1,
         0,
         0},
        {"back to the viewer clears the isolation box and takes the default tab",
         {Mode::editorCuboid, Mode::viewer},
         {SequenceSidePanelTab::cuboid, SequenceSidePanelTab::segmentation},
         1,
         1,
         0},
        {"the calibration editor opens its panel; the tab stays",
         {Mode::calibrationEditor},
         {},
         1,
         0,
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ListenerRowsFixture fixture;
        fixture.state->visibility.carPathVisibilityCubit->suppress();
        for (const auto mode : c.modes) {
            fixture.pageMode.changeMode(mode);
            rowsSettle();
        }
        EXPECT_EQ(fixture.tabs, c.tabs);
        EXPECT_EQ(fixture.diffResets, c.diffResets);
        EXPECT_EQ(fixture.isolationBoxClears, c.isolationBoxClears);
        EXPECT_EQ(fixture.calibrationPanelOpenings, c.calibrationPanelOpenings);
        EXPECT_FALSE(fixture.state->visibility.carPathVisibilityCubit->state().suppressed)
            << "no camera is under calibration";
    }
}

TEST(SequenceViewerListenerRows, FileCuboidsReachTheSceneUnlessKeptOutOrShownByTheEditor)
{
    using Mode = DatasetSequenceDetailPageMode;
    const struct
    {
        const char *name;
        bool hideLoadedCuboids;
        Mode mode;
        bool inScene;
        bool inSceneBackInViewer;
    } cases[] = {
        {"shown in the viewer", false, Mode::viewer, true, true},
        {"kept out by the configuration", true, Mode::viewer, false, false},
        {"the cuboid editor shows them itself, the viewer again after it", false,
         Mode::editorCuboid, false, true},
        {"kept out after the cuboid editor too", true, Mode::editorCuboid, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SequenceViewerConfiguration configuration;
        configuration.config.hideLoadedCuboids = c.hideLoadedCuboids;
        std::vector<kestrum::common::CuboidsByFrameKey> reported;
        configuration.callbacks.onCuboidsLoaded =
            [&reported](const kestrum::common::CuboidsByFrameKey &cuboids) {
                reported.push_back(cuboids);
            };
        ListenerRowsFixture fixture(configuration);
        fixture.pageMode.changeMode(c.mode);
        rowsSettle();

        kestrum::common::CuboidsLoaderState loaded;
        loaded.cuboidsByFrameKey =
            kestrum::core::AsyncResource<kestrum::common::CuboidsByFrameKey>::value(
                {{rowsFrameKey(1), {rowsFileCuboid(QUuid::createUuid(), 3)}}});
        fixture.cuboidsLoader.publish(loaded);
        rowsSettle();
        EXPECT_EQ(reported.size(), 1u) << "the page hears every load";
        EXPECT_EQ(fixture.targets().cuboids->storedCuboids().contains(rowsFrameKey(1)), c.inScene);
        fixture.pageMode.changeMode(Mode::viewer);
        rowsSettle();
        EXPECT_EQ(fixture.targets().cuboids->storedCuboids().contains(rowsFrameKey(1)),
                  c.inSceneBackInViewer);
    }
}

TEST(SequenceViewerListenerRows, LabelRowsAddTheLabelModeAndTellNewlyFailedFrames)
{
    const struct
    {
        const char *name;
        bool shown;
        std::optional<VisualizationModeName> initialMode;
        bool labelModeOffered;
        bool labelModeCurrent;
    } cases[] = {
        {"labels shown", true, std::nullopt, true, false},
        {"labels shown and asked for by the address", true, VisualizationModeName::label, true,
         true},
        {"labels not for this user", false, VisualizationModeName::label, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SequenceViewerConfiguration configuration;
        if (c.initialMode)
            configuration.initialState.visualizationModeParams =
                kestrum::common::VisualizationModeQueryParamsDefinition{*c.initialMode, {}};
        ListenerRowsFixture fixture(configuration);
        fixture.labelsShown = c.shown;
        kestrum::common::LabelsLoaderState labels;
        labels.errorsByFrameKey[rowsFrameKey(2)] = {QUrl(QStringLiteral("https://h/2"))};
        fixture.labels.publish(labels);
        rowsSettle();
        const auto &settings = fixture.controller()->state().visualizationSettings;
        const auto offered =
            settings.availableVisualizationModes.find(VisualizationModeName::label);
        EXPECT_EQ(offered != nullptr, c.labelModeOffered);
        EXPECT_EQ(settings.visualizationMode->modeName() == VisualizationModeName::label,
                  c.labelModeCurrent);
        ASSERT_EQ(fixture.errors.size(), 1u);
        EXPECT_EQ(
            fixture.errors[0].message,
            QStringLiteral("Frame 2 failed to load. Hover the frame in the timeline to retry."));
    }
}

TEST(SequenceViewerListenerRows, VisualizationModeAfterEachNewScene)
{
    using Mode = DatasetSequenceDetailPageMode;
    const struct
    {
        const char *name;
        Mode pageMode;
        bool withLabelMode;
        VisualizationModeName afterFirst;
        VisualizationModeName afterLater;
    } cases[] = {
        {"the address's mode first, intensity later", Mode::viewer, true,
         VisualizationModeName::rainbow, VisualizationModeName::intensity},
        {"labels later in the segmentation editor", Mode::editorSegmentation, true,
         VisualizationModeName::rainbow, VisualizationModeName::label},
        {"no label mode: the colouring stays", Mode::editorSegmentation, false,
         VisualizationModeName::rainbow, VisualizationModeName::rainbow},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SequenceViewerConfiguration configuration;
        configuration.initialState.visualizationModeParams =
            kestrum::common::VisualizationModeQueryParamsDefinition{VisualizationModeName::rainbow,
                                                                    {}};
        ListenerRowsFixture fixture(configuration, c.pageMode);
        auto *controller = fixture.controller();
        if (c.withLabelMode)
            controller->addAvailableVisualizationMode(
                std::make_shared<annotation_editor::LabelVisualizationMode>(
                    std::vector<std::pair<int, QColor>>{{1, Qt::green}}),
                false);
        SequenceVisualizationModeSwitch modeSwitch(
            configuration.initialState.visualizationModeParams,
            [&fixture] { return fixture.pageMode.state().currentMode; }, fixture.targets);
        const auto pointsMode = [&fixture] {
            return fixture.targets().points->visualizationSettings().visualizationMode->modeName();
        };

        modeSwitch.afterInitialScene();
        EXPECT_TRUE(modeSwitch.initialModeApplied());
        EXPECT_EQ(controller->state().visualizationSettings.visualizationMode->modeName(),
                  c.afterFirst);
        EXPECT_EQ(pointsMode(), c.afterFirst);

        modeSwitch.afterInitialScene();
        EXPECT_EQ(controller->state().visualizationSettings.visualizationMode->modeName(),
                  c.afterLater);
        EXPECT_EQ(pointsMode(), c.afterLater);
    }
}

TEST(SequenceViewerListenerRows, CuboidFocusRunsOnceAfterTheFrameAndReenablesForANewCuboid)
{
    ListenerRowsFixture fixture;
    auto layout = std::make_unique<kestrum::common::MultiWindowLayoutControllerCubit>(
        sequence_view_test::layoutWindow(
            kestrum::common::MultiWindowElementId{QStringLiteral("cam")}, false));
    std::optional<SequenceSelectedCuboid> selected;
    SequenceCuboidFocus focus({[&layout] { return layout.get(); }, &fixture.selection(),
                               fixture.state->cuboidCameraFocusEnabledCubit.get(),
                               [&selected] { return selected; }});

    focus.schedule();
    focus.schedule();
    EXPECT_EQ(focus.recomputations(), 0) << "after the current frame";
    rowsSettle();
    EXPECT_EQ(focus.recomputations(), 1) << "one run for both requests";
    ASSERT_TRUE(focus.controller());

    fixture.selection().goToFrameWithKey(rowsFrameKey(0));
    fixture.state->cuboidCameraFocusEnabledCubit->toggle();
    selected = SequenceSelectedCuboid{QUuid::createUuid(), std::nullopt};
    focus.recompute();
    EXPECT_TRUE(fixture.state->cuboidCameraFocusEnabledCubit->state().enabled)
        << "a newly selected cuboid starts focused";
    fixture.state->cuboidCameraFocusEnabledCubit->toggle();
    focus.recompute();
    EXPECT_FALSE(fixture.state->cuboidCameraFocusEnabledCubit->state().enabled)
        << "the same cuboid keeps the switch";

    // A new layout (the old one gone) gets a focus controller of its own.
    layout = std::make_unique<kestrum::common::MultiWindowLayoutControllerCubit>(
        sequence_view_test::layoutWindow(
            kestrum::common::MultiWindowElementId{QStringLiteral("cam")}, false));
    focus.recompute();
    EXPECT_TRUE(focus.controller());
    EXPECT_EQ(focus.recomputations(), 4);
}

} // namespace
} // namespace halvane::sequences
