// The point-cloud and image editor actions: navigating to the edited cuboid, switching the
// camera projection, and the simple callback actions with their providers and buttons.

#include "annotation_editor/editor/chrome/editor_layout_element.h"
#include "annotation_editor/editor/chrome/editor_layout_presentation.h"
#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/raycasting/camera_focus_point_finder.h"
#include "annotation_editor/editor_3d/visualization/neutral_visualization_mode.h"
#include "annotation_editor/editor_actions/lidar_tool_state_kinds.h"
#include "annotation_editor/editor_actions/navigate_to_selected_cuboid_editor_action.h"
#include "annotation_editor/editor_actions/simple_callback_editor_action.h"
#include "annotation_editor/editor_actions/switch_projection_mode_editor_action.h"
#include "annotation_editor/tests/editor_3d_counting_repository.h"
#include "annotation_editor/tests/editor_3d_test_cameras.h"
#include "annotation_editor/tests/editor_test_support.h"

#include "kestrum_common/cuboid/point_cloud_cuboid.h"
#include "kestrum_common/utils/tree_provider.h"
#include "kestrum_core/time/clock.h"
#include "testing/task_runner.h"

#include <QWidget>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using namespace annotation_editor;
using namespace annotation_editor::test;
using kestrum::common::pointcloud::PointCloudCuboid;

std::shared_ptr<const PointCloudCuboid> actionCuboid(double x, double dx, double dy, double dz)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(
        R"({"object_id":"0b7f1d2e-3c4a-4b5d-8e6f-7a8b9c0d1e2f","label":"car",
            "position":{"px":0,"py":2,"pz":1},"dimensions":{"dx":1,"dy":1,"dz":1},
            "rotation":{"qx":0,"qy":0,"qz":0,"qw":1}})");
    json["position"]["px"] = x;
    json["dimensions"]["dx"] = dx;
    json["dimensions"]["dy"] = dy;
    json["dimensions"]["dz"] = dz;
    return std::make_shared<const PointCloudCuboid>(PointCloudCuboid::fromJson(json));
}

// The cuboid tool's editing state.
class CuboidEditingToolState final
    : public ToolStateOf<CuboidEditingToolState, FigureToolCubitState>,
      public EditingLidarCuboidStateKind
{
public:
    CuboidEditingToolState(FigurePtr figure, std::shared_ptr<const PointCloudCuboid> cuboid)
        : ToolStateOf(typeid(FakeFigure), {}, std::move(figure), {}), cuboid(std::move(cuboid))
    {}
    [[nodiscard]] std::shared_ptr<const PointCloudCuboid> editedCuboid() const override
    {
        return cuboid;
    }
    std::shared_ptr<const PointCloudCuboid> cuboid;

protected:
    [[nodiscard]] bool equalsOwnMembers(const ToolCubitState &other) const override
    {
        return FigureToolCubitState::equalsOwnMembers(other) &&
               static_cast<const CuboidEditingToolState &>(other).cuboid == cuboid;
    }
};

// The point-cloud polyline tool's state with a selected polyline.
class SelectedPolylineToolState final
    : public ToolStateOf<SelectedPolylineToolState, FigureToolCubitState>,
      public SelectedPointCloudPolylineStateKind
{
public:
    SelectedPolylineToolState() : ToolStateOf(typeid(FakeFigure), {}, fakeFigure("p"), {}) {}
};

EditorCubitState actionStateWithTool(FigureToolStatePtr toolState)
{
    EditorCubitState state;
    state.activeFigureToolState = std::move(toolState);
    return state;
}

// A FakeFigure tool that edits the figure it is given; `edit` switches what it edits.
class CuboidActionTool final : public ToolCubitWithCallbackHandlers
{
public:
    CuboidActionTool()
        : ToolCubitWithCallbackHandlers(
              ToolStatePtr(std::make_shared<FakeIdleToolState>(typeid(FakeFigure))))
    {}
    void activate(FigurePtr figure) override
    {
        m_figure = std::move(figure);
        publish(ToolStatePtr(editState(typeid(FakeFigure), m_figure)));
    }
    void onDeactivated() override
    {
        publish(ToolStatePtr(std::make_shared<FakeIdleToolState>(typeid(FakeFigure))));
    }
    [[nodiscard]] bool canAddMoreFigures() const override { return true; }
    // A cuboid editing state, or a plain editing state without a cuboid.
    void edit(std::shared_ptr<const PointCloudCuboid> cuboid)
    {
        if (cuboid)
            publish(ToolStatePtr(std::make_shared<CuboidEditingToolState>(m_figure, cuboid)));
        else
            publish(ToolStatePtr(editState(typeid(FakeFigure), m_figure, 1)));
    }

protected:
    CallbackHandlers createEditorCallbacksHandlers(EditorCubit &) override { return {}; }

private:
    FigurePtr m_figure;
};

// An editor of FakeFigure with the given actions bound.
struct ActionEditor
{
    explicit ActionEditor(std::vector<EditorActionCubitBase *> actions)
    {
        EditorCubit::Setup setup;
        setup.initialState.figures = FigureList({fakeFigure("a")});
        setup.initialState.coordinatesProcessor = std::make_shared<NoOpCoordinatesProcessor>();
        auto cuboidTool = std::make_unique<CuboidActionTool>();
        tool = cuboidTool.get();
        setup.figureTools.push_back({typeid(FakeFigure), std::move(cuboidTool)});
        setup.editorActionCubits = std::move(actions);
        setup.reports = reports;
        editor = std::make_unique<EditorCubit>(std::move(setup));
    }
    // Activates figure "a" (once) and makes the tool edit the cuboid, or edit without one.
    void editCuboid(std::shared_ptr<const PointCloudCuboid> cuboid)
    {
        if (!editor->state().activeFigureToolState) {
            editor->onFigureActivated(editor->state().figures[0]);
            settle();
        }
        tool->edit(std::move(cuboid));
        settle();
    }
    void settle() { testing_support::processEvents(5); }

    std::shared_ptr<CaptureReportSink> reports = std::make_shared<CaptureReportSink>();
    CuboidActionTool *tool = nullptr;
    std::unique_ptr<EditorCubit> editor;
};

// A real 3D viewer controller provided on a page widget.
struct ProvidedController
{
    ProvidedController()
    {
        controller = std::make_unique<Viewer3dControllerCubit>(
            std::vector<VisualizationModePtr>{NeutralVisualizationMode::white()}, finder,
            Eigen::Vector3d(0, 0, 5), settings.repository, NeutralVisualizationMode::white(),
            clock);
        kestrum::common::provideToTree<Viewer3dControllerCubit>(page, controller.get());
    }
    editor_3d_test::TempSettings settings;
    kestrum::core::ManualClock clock;
    CameraFocusPointFinder finder;
    std::unique_ptr<Viewer3dControllerCubit> controller;
    QWidget page;
};

TEST(NavigateToSelectedCuboidAction, OfferedOnlyWhileACuboidIsEdited)
{
    const auto cuboid = actionCuboid(0, 4, 2, 1.5);
    struct Case
    {
        const char *name;
        EditorCubitState state;
        bool available;
    };
    const Case cases[] = {
        {"no tool", EditorCubitState{}, false},
        {"another tool state", actionStateWithTool(editState(typeid(FakeFigure), fakeFigure("a"))),
         false},
        {"cuboid tool without a cuboid",
         actionStateWithTool(std::make_shared<CuboidEditingToolState>(fakeFigure("a"), nullptr)),
         false},
        {"cuboid edited",
         actionStateWithTool(std::make_shared<CuboidEditingToolState>(fakeFigure("a"), cuboid)),
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkIfNavigateToCuboidAvailable(c.state), c.available);
    }
}

TEST(NavigateToSelectedCuboidAction, EachTriggerMovesTheCameraToLookAtTheCuboid)
{
    ProvidedController viewer;
    auto *provider = new NavigateToSelectedCuboidCubitProvider(viewer.page);
    NavigateToSelectedCuboidEditorActionCubit &action = provider->cubit();
    EXPECT_FALSE(action.state().isAvailable);
    EXPECT_EQ(action.state().actionKey, "NavigateToSelectedCuboidEditorActionCubitState");

    ActionEditor editor({&action});
    const auto cuboid = actionCuboid(10, 4, 2, 1.5);
    editor.editCuboid(cuboid);
    EXPECT_TRUE(action.state().isAvailable);

    std::vector<bool> navigating;
    QObject context;
    action.listen(&context, [&navigating](const NavigateToSelectedCuboidEditorActionCubitState &s) {
        navigating.push_back(s.isNavigating);
    });
    // The second trigger comes from the chrome, through the editor.
    for (int trigger = 0; trigger < 2; ++trigger) {
        viewer.controller->setCameraPositionFromVector({0, 0, 0});
        if (trigger == 0) {
            auto triggering = action.onTriggered();
            testing_support::runTask(std::move(triggering));
        } else {
            editor.editor->onEditorActionTriggered(
                QStringLiteral("NavigateToSelectedCuboidEditorActionCubitState"));
        }
        editor.settle();
        const CameraState &camera = viewer.controller->state().cameraState;
        const Eigen::Vector3d centre(10, 2, 1);
        EXPECT_NEAR((camera.position - centre).norm(), 8, 1e-6);
        EXPECT_NEAR(camera.position.x(), 10 - 8 * 0.92388, 1e-4);
        EXPECT_NEAR(camera.position.z(), 1 + 8 * 0.38268, 1e-4);
        EXPECT_DOUBLE_EQ(camera.rotation.pitch, -M_PI / 8);
    }
    EXPECT_EQ(navigating, (std::vector<bool>{true, false, true, false}));
    ASSERT_TRUE(action.state().cuboid);
    EXPECT_EQ(*action.state().cuboid, *cuboid);
    delete provider;
    EXPECT_TRUE(action.isClosed());
}

TEST(NavigateToSelectedCuboidAction, TriggerWithoutAnEditedCuboidIsReportedAndMovesNothing)
{
    NavigateToSelectedCuboidEditorActionCubit action;
    ActionEditor editor({&action});
    const auto before = action.state();
    auto triggering = action.onTriggered();
    testing_support::runTask(std::move(triggering));
    EXPECT_EQ(action.state(), before);
    EXPECT_TRUE(editor.reports->hasMessageStartingWith(
        "Navigate to selected cuboid triggered without an edited cuboid"));
    action.close();
}

TEST(NavigateToSelectedCuboidAction, ButtonIsTheLocationArrowWithItsTooltipAbove)
{
    NavigateToSelectedCuboidEditorActionCubit action;
    const EditorActionConfig config =
        NavigateToSelectedCuboidCubitProvider::buildNavigateToSelectedCuboidButtonConfig(action);
    EXPECT_EQ(config.cubit, &action);
    const auto element = config.builder(action.state());
    ASSERT_TRUE(element);
    EXPECT_EQ(element->key(), "NavigateToSelectedCuboidEditorActionCubitState");
    const auto icon = element->presentation().as<IconButtonPresentation>();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->icon, (EditorIcon{0xF124, false}));
    ASSERT_TRUE(icon->tooltip);
    EXPECT_EQ(icon->tooltip->message, "Navigate to selected cuboid");
    EXPECT_FALSE(icon->tooltip->preferBelow);
    EXPECT_FALSE(icon->iconColor);
    action.close();
}

TEST(SwitchProjectionModeAction, AvailabilityFollowsTheToolAndTheFigureTypes)
{
    const FigureType polylineType = typeid(OtherFakeFigure);
    EditorCubitState onlyPolylines;
    onlyPolylines.supportedFigureTypes = {{polylineType, FigureToolState{}}};
    EditorCubitState polylinesAndOthers = onlyPolylines;
    polylinesAndOthers.supportedFigureTypes.push_back({typeid(FakeFigure), FigureToolState{}});
    struct Case
    {
        const char *name;
        EditorCubitState state;
        std::optional<FigureType> polylineFigureType;
        bool available;
    };
    const Case cases[] = {
        {"nothing", EditorCubitState{}, polylineType, false},
        {"cuboid edited",
         actionStateWithTool(
             std::make_shared<CuboidEditingToolState>(fakeFigure("a"), actionCuboid(0, 1, 1, 1))),
         std::nullopt, true},
        {"only polylines", onlyPolylines, polylineType, true},
        {"polylines among others", polylinesAndOthers, polylineType, false},
        {"only type unknown as polyline", onlyPolylines, std::nullopt, false},
        {"selected polyline", actionStateWithTool(std::make_shared<SelectedPolylineToolState>()),
         std::nullopt, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkIfProjectionChangeAvailable(c.state, c.polylineFigureType), c.available);
    }
}

TEST(SwitchProjectionModeAction, GoesOrthographicAroundTheCuboidOrTopDownAndBack)
{
    ProvidedController viewer;
    editor_3d_test::TestCamerasProvider cameras;
    SwitchProjectionModeEditorActionCubit::Inputs inputs;
    inputs.activeCamerasProvider = [&cameras]() -> const ActiveCamerasProvider * {
        return &cameras;
    };
    inputs.groundHeightProvider = [] { return 0.0f; };
    auto *provider = new SwitchCameraProjectionModeCubitProvider(viewer.page, inputs);
    SwitchProjectionModeEditorActionCubit &action = provider->cubit();
    ActionEditor editor({&action});
    const auto trigger = [&] {
        auto triggering = action.onTriggered();
        testing_support::runTask(std::move(triggering));
        editor.settle();
        return viewer.controller->state().cameraProjectionMode;
    };

    // No tool: the straight-down view, then back to perspective.
    EXPECT_TRUE(std::holds_alternative<TopDownOrthographicCameraProjectionMode>(trigger()));
    EXPECT_TRUE(std::holds_alternative<PerspectiveCameraProjectionMode>(trigger()));

    // Another figure tool: straight down as well.
    editor.editCuboid(nullptr);
    EXPECT_TRUE(std::holds_alternative<TopDownOrthographicCameraProjectionMode>(trigger()));
    EXPECT_TRUE(std::holds_alternative<PerspectiveCameraProjectionMode>(trigger()));

    // A cuboid being edited: orthographic around it.
    const auto cuboid = actionCuboid(10, 4, 2, 1.5);
    editor.editCuboid(cuboid);
    EXPECT_TRUE(action.state().isAvailable);
    const auto aroundCuboid = trigger();
    ASSERT_TRUE(std::holds_alternative<OrthographicCameraProjectionModeWithPoi>(aroundCuboid));
    EXPECT_EQ(std::get<OrthographicCameraProjectionModeWithPoi>(aroundCuboid),
              OrthographicCameraProjectionModeWithPoi::forCuboid(*cuboid));
    EXPECT_TRUE(std::holds_alternative<PerspectiveCameraProjectionMode>(trigger()));
    delete provider;
    EXPECT_TRUE(action.isClosed());
}

TEST(SwitchProjectionModeAction, ButtonShowsWhichProjectionComesNext)
{
    SwitchProjectionModeEditorActionCubit action({});
    const EditorActionConfig config =
        SwitchCameraProjectionModeCubitProvider::buildSwitchProjectionModeButtonConfig(action);
    SwitchProjectionModeEditorActionCubitState perspective;
    SwitchProjectionModeEditorActionCubitState topDown;
    topDown.cameraProjectionMode = TopDownOrthographicCameraProjectionMode{};
    struct Case
    {
        const char *name;
        const SwitchProjectionModeEditorActionCubitState &state;
        std::optional<QColor> iconColor;
        const char *tooltip;
    };
    const Case cases[] = {
        {"perspective", perspective, QColor::fromRgba(0xFFF7B100), "Change to Orthographic Camera"},
        {"orthographic", topDown, std::nullopt, "Change to Perspective Camera"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto element = config.builder(c.state);
        ASSERT_TRUE(element);
        EXPECT_EQ(element->key(), "SwitchProjectionModeEditorActionCubitState");
        const auto icon = element->presentation().as<IconButtonPresentation>();
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->icon, (EditorIcon{0xF1B3, false}));
        EXPECT_EQ(icon->iconColor, c.iconColor);
        ASSERT_TRUE(icon->tooltip);
        EXPECT_EQ(icon->tooltip->message, c.tooltip);
        EXPECT_TRUE(icon->tooltip->preferBelow);
    }
    action.close();
}

TEST(SimpleCallbackEditorAction, EachTriggerRunsTheCallbackOnce)
{
    QWidget page;
    int runs = 0;
    auto *provider = new SimpleCallbackEditorActionCubitProvider(
        page, [](QWidget &) { return std::make_unique<TransformImageColorsEditorActionCubit>(); },
        [&runs] { ++runs; });
    SimpleCallbackEditorActionCubit &action = provider->cubit();
    EXPECT_TRUE(action.state().isAvailable);
    EXPECT_EQ(action.state().actionKey, "TransformImageColorsEditorActionCubit");
    QWidget child(&page);
    EXPECT_EQ(SimpleCallbackEditorActionCubitProvider::findAction(
                  &child, QStringLiteral("TransformImageColorsEditorActionCubit")),
              &action);

    std::vector<bool> activated;
    QObject context;
    action.listen(&context, [&activated](const SimpleCallbackEditorActionState &state) {
        activated.push_back(state.activated);
    });
    for (int trigger = 0; trigger < 2; ++trigger) {
        auto triggering = action.onTriggered();
        testing_support::runTask(std::move(triggering));
        testing_support::processEvents();
    }
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(activated, (std::vector<bool>{true, false, true, false}));

    delete provider;
    EXPECT_TRUE(action.isClosed());
    EXPECT_EQ(SimpleCallbackEditorActionCubitProvider::findAction(
                  &child, QStringLiteral("TransformImageColorsEditorActionCubit")),
              nullptr);
}

TEST(SimpleCallbackEditorAction, KeysOfTheFixedActionsAndTheColourButton)
{
    DemoNextEditorActionCubit next;
    DemoSkipEditorActionCubit skip;
    EXPECT_EQ(next.state().actionKey, "DemoNextEditorActionCubit");
    EXPECT_EQ(skip.state().actionKey, "DemoSkipEditorActionCubit");
    EXPECT_TRUE(next.state().isAvailable);

    TransformImageColorsEditorActionCubit colors;
    const auto config =
        TransformImageColorsEditorActionCubit::buildTransformImageColorEditorActionConfig(colors);
    const auto element = config.builder(colors.state());
    ASSERT_TRUE(element);
    EXPECT_EQ(element->key(), "TransformImageColorsEditorActionCubit");
    const auto icon = element->presentation().as<IconButtonPresentation>();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->icon, (EditorIcon{0xF1DE, false}));
    ASSERT_TRUE(icon->tooltip);
    EXPECT_EQ(icon->tooltip->message, "Brightness and contrast");
    EXPECT_FALSE(icon->tooltip->preferBelow);
    for (auto *action :
         std::initializer_list<SimpleCallbackEditorActionCubit *>{&next, &skip, &colors})
        action->close();
}

} // namespace
