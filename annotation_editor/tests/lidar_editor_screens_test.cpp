// The lidar editor screens offscreen, with a recording tools factory, a fake viewer and
// recording scene and display sinks.

#include "annotation_editor/editor/lidar_segmentation_editor_cubit.h"
#include "annotation_editor/editor/lidar_universal_editor_cubit.h"
#include "annotation_editor/editor/view/lidar_editor_content_interactions.h"
#include "annotation_editor/editor/view/lidar_editor_key_router.h"
#include "annotation_editor/editor/view/lidar_editor_tools_factory.h"
#include "annotation_editor/editor/view/lidar_figure_modifications.h"
#include "annotation_editor/editor/view/lidar_ground_panels.h"
#include "annotation_editor/editor/view/lidar_point_display_setters.h"
#include "annotation_editor/editor/view/lidar_segmentation_annotation_editor.h"
#include "annotation_editor/editor/view/lidar_selected_cuboid_panel.h"
#include "annotation_editor/editor/view/lidar_universal_annotation_editor_view.h"
#include "annotation_editor/editor_3d/interactions/editor_3d_content_interactions_cubit.h"
#include "annotation_editor/editor_actions/simple_callback_editor_action.h"
#include "annotation_editor/tests/editor_test_support.h"
#include "annotation_editor/tests/lidar_cuboid_test_support.h"
#include "annotation_editor/tests/lidar_screen_test_support.h"

#include "kestrum_api/models/dataset_object_edition.h"
#include "kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h"
#include "kestrum_common/lidar/lidar_sequence.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/theme/ui_kit_fonts.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace lidar_screen_test;
using annotation_editor::EditorActionConfig;
using annotation_editor::LidarUniversalAnnotationEditorView;
using annotation_editor::UniversalEditorToolsConfiguration;

// Figure classes named as the universal captions expect.
class LidarCuboidInstanceFigure final : public annotation_editor::Figure
{
public:
    using Figure::Figure;
};
class GroundReconstructionFigure final : public annotation_editor::Figure
{
public:
    using Figure::Figure;
};

class NamedActionFactory
{
public:
    // A callback action with the key and an icon button.
    EditorActionConfig make(const QString &key)
    {
        auto cubit = std::make_unique<annotation_editor::SimpleCallbackEditorActionCubit>(
            [](const annotation_editor::EditorCubitState &) { return true; }, key);
        auto config = EditorActionConfig::of<annotation_editor::SimpleCallbackEditorActionState>(
            *cubit, [](const annotation_editor::SimpleCallbackEditorActionState &state) {
                return std::make_shared<const annotation_editor::EditorActionEditorLayoutElement>(
                    state.actionKey, std::make_shared<annotation_editor::IconButtonPresentation>());
            });
        m_cubits.push_back(std::move(cubit));
        return config;
    }

private:
    std::vector<std::unique_ptr<annotation_editor::SimpleCallbackEditorActionCubit>> m_cubits;
};

// The hide-points tool with a selection result in its state.
class SelectionTool final : public annotation_editor::NonFigureToolCubit
{
public:
    class State final
        : public annotation_editor::ToolStateOf<State, annotation_editor::NonFigureToolCubitState>,
          public annotation_editor::LidarHidePointsSelectionStateKind
    {
    public:
        State(std::shared_ptr<const annotation_editor::LidarPointIndicesPerFrame> indices,
              std::optional<Eigen::AlignedBox3d> box)
            : ToolStateOf(QStringLiteral("SelectionTool"), {}, {}, {}), indices(std::move(indices)),
              box(std::move(box))
        {}
        [[nodiscard]] std::shared_ptr<const annotation_editor::LidarPointIndicesPerFrame>
        selectionPointIndices() const override
        {
            return indices;
        }
        [[nodiscard]] std::optional<Eigen::AlignedBox3d> selectionBoundingBox() const override
        {
            return box;
        }
        std::shared_ptr<const annotation_editor::LidarPointIndicesPerFrame> indices;
        std::optional<Eigen::AlignedBox3d> box;

    protected:
        [[nodiscard]] bool
        equalsOwnMembers(const annotation_editor::ToolCubitState &other) const override
        {
            return static_cast<const State &>(other).indices == indices;
        }
    };

    SelectionTool()
        : NonFigureToolCubit(
              annotation_editor::ToolStatePtr(std::make_shared<State>(nullptr, std::nullopt)))
    {}
    void activate() override {}
    void deactivate() override {}
};

class RecordingToolsFactory final : public annotation_editor::LidarEditorToolsFactory
{
public:
    std::unique_ptr<annotation_editor::NonFigureToolCubit>
    createHidePointsTool(annotation_editor::PointInScreenAreaChecker &) override
    {
        auto tool = std::make_unique<SelectionTool>();
        selectionTool = tool.get();
        return tool;
    }
    SelectionTool *selectionTool = nullptr;
    EditorActionConfig hideOtherPointsActionConfig() override
    {
        return actions.make(
            QStringLiteral("ActivateHidePointsOutsideSelectionEditorActionCubitState"));
    }
    std::unique_ptr<annotation_editor::FigureToolCubit> createSegmentationTool() override
    {
        return std::make_unique<annotation_editor::test::FakeFigureTool>(
            typeid(SegmentationFigure));
    }
    std::unique_ptr<annotation_editor::FigureToolCubit>
    createCuboidTool(const annotation_editor::LidarToolCreationContext &context) override
    {
        created << QStringLiteral("cuboid%1").arg(context.viewOnly ? " view-only" : "");
        auto tool = std::make_unique<annotation_editor::test::FakeFigureTool>(
            typeid(LidarCuboidInstanceFigure));
        tool->actions = cuboidActions;
        cuboidTool = tool.get();
        return tool;
    }
    // The actions of the cuboid tool's editing state.
    std::vector<annotation_editor::ToolActionPtr> cuboidActions;
    annotation_editor::test::FakeFigureTool *cuboidTool = nullptr;
    std::unique_ptr<annotation_editor::FigureToolCubit>
    createPointCloudPolylineTool(const annotation_editor::LidarToolCreationContext &) override
    {
        created << QStringLiteral("polyline");
        return std::make_unique<annotation_editor::test::FakeFigureTool>(
            typeid(annotation_editor::PointCloudPolylineFigure));
    }
    std::unique_ptr<annotation_editor::FigureToolCubit>
    createGroundReconstructionTool(const annotation_editor::LidarToolCreationContext &) override
    {
        created << QStringLiteral("ground");
        return std::make_unique<annotation_editor::test::FakeFigureTool>(
            typeid(GroundReconstructionFigure));
    }
    std::optional<annotation_editor::LidarGroundSnapAction>
    createGroundSnapAction(bool initiallyEnabled, std::function<void(bool)>) override
    {
        groundSnapInitial = initiallyEnabled;
        annotation_editor::LidarGroundSnapAction action;
        auto cubit = std::make_unique<annotation_editor::SimpleCallbackEditorActionCubit>(
            [](const annotation_editor::EditorCubitState &) { return true; },
            QStringLiteral("GroundSnapEnabledEditorAction"));
        action.config = EditorActionConfig::of<annotation_editor::SimpleCallbackEditorActionState>(
            *cubit, [](const annotation_editor::SimpleCallbackEditorActionState &state) {
                return std::make_shared<const annotation_editor::EditorActionEditorLayoutElement>(
                    state.actionKey, std::make_shared<annotation_editor::IconButtonPresentation>());
            });
        action.cubit = std::move(cubit);
        action.enabled = [initiallyEnabled] { return initiallyEnabled; };
        return action;
    }

    NamedActionFactory actions;
    QStringList created;
    std::optional<bool> groundSnapInitial;
};

// A plain widget standing for the viewer; records the managers it was made with.
class FakeViewer final : public annotation_editor::LidarCanvasViewer
{
public:
    explicit FakeViewer(QWidget *parent) : m_widget(new QWidget(parent))
    {
        m_widget->setObjectName(QStringLiteral("fake-viewer"));
        m_widget->setAutoFillBackground(true);
        QPalette palette = m_widget->palette();
        palette.setColor(QPalette::Window, QColor::fromRgba(0xFF121212));
        m_widget->setPalette(palette);
    }
    QWidget *widget() override { return m_widget; }
    void setCameraControlEnabled(bool enabled) override { cameraControlEnabled = enabled; }
    bool cameraControlEnabled = true;

private:
    QWidget *m_widget;
};

annotation_editor::LidarCanvasViewerFactory fakeViewerFactory()
{
    return [](const std::vector<annotation_editor::ThreeMeshManager *> &, bool,
              annotation_editor::LidarCanvasSceneInitialized,
              QWidget *parent) { return std::make_unique<FakeViewer>(parent); };
}

std::shared_ptr<const kestrum::common::LidarSequence> twoFrameSequence()
{
    std::vector<kestrum::common::LidarFrame> frames(2);
    frames[0].frameKey = cuboid_testing::frame(0);
    frames[1].frameKey = cuboid_testing::frame(1);
    return std::make_shared<const kestrum::common::LidarSequence>(std::move(frames));
}

QStringList actionKeys(const std::vector<EditorActionConfig> &configs)
{
    QStringList keys;
    for (const auto &config : configs)
        keys << config.cubit->baseState().actionKey;
    return keys;
}

struct UniversalScreenFixture : ::testing::Test
{
    LidarUniversalAnnotationEditorView::Setup setup(UniversalEditorToolsConfiguration tools,
                                                    bool viewOnly = false)
    {
        LidarUniversalAnnotationEditorView::Setup value;
        value.lidarSequence = twoFrameSequence();
        value.activeFrame = cuboid_testing::frame(0);
        value.viewerFactory = fakeViewerFactory();
        value.toolsConfiguration = tools;
        value.viewOnly = viewOnly;
        value.toolsFactory = &factory;
        value.port = port;
        value.sceneSink = sink;
        value.clock = &clock;
        value.lifecycleCallbacks.onEditorCubitCreated =
            [this](annotation_editor::LidarUniversalEditorCubit &) {
                lifecycle << QStringLiteral("created");
            };
        value.lifecycleCallbacks.onEditorCubitDisposed =
            [this](annotation_editor::LidarUniversalEditorCubit *editor) {
                lifecycle << (editor != nullptr ? QStringLiteral("disposed editor")
                                                : QStringLiteral("disposed none"));
            };
        return value;
    }

    RecordingToolsFactory factory;
    std::shared_ptr<RecordingScreenPort> port = std::make_shared<RecordingScreenPort>();
    std::shared_ptr<RecordingSceneSink> sink = std::make_shared<RecordingSceneSink>();
    kestrum::core::ManualClock clock;
    QStringList lifecycle;
};

TEST_F(UniversalScreenFixture, ButtonsPerConfiguration)
{
    UniversalEditorToolsConfiguration none;
    UniversalEditorToolsConfiguration groundOnly;
    groundOnly.groundReconstructionTool =
        UniversalEditorToolsConfiguration::GroundReconstructionTool{
            typeid(GroundReconstructionFigure)};
    UniversalEditorToolsConfiguration polylines;
    polylines.pointCloudPolylineTool = UniversalEditorToolsConfiguration::PointCloudPolylineTool{
        typeid(annotation_editor::PointCloudPolylineFigure)};
    UniversalEditorToolsConfiguration cuboids;
    cuboids.cuboidTool =
        UniversalEditorToolsConfiguration::CuboidTool{typeid(LidarCuboidInstanceFigure)};
    const QString hide = "ActivateHidePointsOutsideSelectionEditorActionCubitState";
    const QString submit = "SubmitEditorAction";
    const QString projection = "SwitchProjectionModeEditorActionCubitState";
    const QString navigate = "NavigateToSelectedCuboidEditorActionCubitState";
    const QString align = "AlignAllPolylinesWithGroundEditorActionCubit";
    const QString snap = "GroundSnapEnabledEditorAction";
    struct Case
    {
        const char *name;
        UniversalEditorToolsConfiguration tools;
        bool viewOnly;
        QStringList expectedKeys;
        QStringList expectedTools;
    };
    const std::vector<Case> cases = {
        {"no tool", none, false, {hide, submit, projection, navigate}, {}},
        {"view-only cuboid viewer",
         cuboids,
         true,
         {hide, projection, navigate, snap},
         {"cuboid view-only"}},
        {"ground only: no ground snap",
         groundOnly,
         false,
         {hide, submit, projection, navigate},
         {"ground"}},
        {"point-cloud polylines",
         polylines,
         false,
         {hide, submit, projection, navigate, align, snap},
         {"polyline"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        factory.created.clear();
        factory.groundSnapInitial.reset();
        LidarUniversalAnnotationEditorView view(setup(c.tools, c.viewOnly));
        view.ensureBuilt();
        EXPECT_EQ(actionKeys(view.editorActionConfigs()), c.expectedKeys);
        EXPECT_EQ(factory.created, c.expectedTools);
        // Without a settings repository ground snap starts on.
        if (c.expectedKeys.contains(snap))
            EXPECT_EQ(factory.groundSnapInitial, true);
        else
            EXPECT_FALSE(factory.groundSnapInitial.has_value());
    }
}

TEST_F(UniversalScreenFixture, OnDisposedGetsNothingBeforeTheFirstBuild)
{
    {
        LidarUniversalAnnotationEditorView view(setup({}));
    }
    EXPECT_EQ(lifecycle, QStringList{"disposed none"});
    lifecycle.clear();
    {
        LidarUniversalAnnotationEditorView view(setup({}));
        view.resize(800, 500);
        view.show();
        ASSERT_NE(view.editor(), nullptr);
    }
    EXPECT_EQ(lifecycle, (QStringList{"created", "disposed editor"}));
}

TEST_F(UniversalScreenFixture, AVetoedSubmissionDoesNothing)
{
    auto value = setup({});
    std::vector<std::vector<annotation_editor::FigurePtr>> handed;
    value.workSubmissionHandler = annotation_editor::CallbackWorkSubmissionHandler{
        [&](const std::vector<annotation_editor::FigurePtr> &figures) {
            handed.push_back(figures);
        }};
    bool allow = false;
    value.onBeforeWorkSubmitted =
        [&](QWidget &, const std::vector<annotation_editor::FigurePtr> &) { return allow; };
    LidarUniversalAnnotationEditorView view(std::move(value));
    view.ensureBuilt();
    view.submit({annotation_editor::test::fakeFigure("a")});
    EXPECT_TRUE(handed.empty());
    allow = true;
    view.submit({annotation_editor::test::fakeFigure("a")});
    EXPECT_EQ(handed.size(), 1u);
    EXPECT_FALSE(view.lastSubmissionCallbackError());
}

TEST_F(UniversalScreenFixture, AThrowingSubmissionCallbackIsKeptAndStopsAtTheScreen)
{
    auto value = setup({});
    value.workSubmissionHandler = annotation_editor::CallbackWorkSubmissionHandler{
        [](const std::vector<annotation_editor::FigurePtr> &) {
            throw std::runtime_error("caller failed");
        }};
    LidarUniversalAnnotationEditorView view(std::move(value));
    view.ensureBuilt();
    EXPECT_NO_THROW(view.submit({}));
    EXPECT_TRUE(view.lastSubmissionCallbackError());
}

TEST_F(UniversalScreenFixture, CanvasHandsTheInitialFiguresToTheScene)
{
    auto value = setup({});
    annotation_editor::LidarCuboidTrack track;
    track.frames.push_back({cuboid_testing::frame(0), cuboid_testing::makeCuboid({1})});
    value.figures = annotation_editor::FigureList({figure<CuboidTrackFigure>("a", track)});
    LidarUniversalAnnotationEditorView view(std::move(value));
    view.resize(800, 500);
    view.show();
    EXPECT_TRUE(sink->calls.contains("cuboids"));
    ASSERT_EQ(sink->cuboids.size(), 1u);
}

// The cuboid tool's frame-change action, as its editing state offers it.
class ScreenFrameChangeAction final : public annotation_editor::ToolAction,
                                      public annotation_editor::ChangeActiveFrameToolActionKind
{
};

TEST_F(UniversalScreenFixture, TheSelectedFrameReachesTheCuboidToolOnlyWhenItChanges)
{
    kestrum::common::FrameSelectionAndVisibilityControllerCubit frames(
        {}, kestrum::common::IndicesInclusiveRange{0, 1});
    frames.onLoadedFramesChanged(twoFrameSequence(), std::nullopt);
    factory.cuboidActions = {
        annotation_editor::ToolActionPtr(std::make_shared<ScreenFrameChangeAction>())};
    UniversalEditorToolsConfiguration tools;
    tools.cuboidTool =
        UniversalEditorToolsConfiguration::CuboidTool{typeid(LidarCuboidInstanceFigure)};
    auto value = setup(tools);
    value.frameSelection = &frames;
    const auto cuboid = figure<LidarCuboidInstanceFigure>(QStringLiteral("cuboid"));
    value.figures = annotation_editor::FigureList({cuboid});
    LidarUniversalAnnotationEditorView screen(value);
    screen.resize(800, 500);
    screen.show();
    ASSERT_NE(screen.editor(), nullptr);
    ASSERT_NE(factory.cuboidTool, nullptr);
    screen.editor()->onFigureActivated(cuboid);
    const auto &handler = *factory.cuboidTool->handler;
    ASSERT_FALSE(handler.lastOption.isValid());

    frames.goToFrameWithKey(cuboid_testing::frame(1));
    QCoreApplication::processEvents();
    ASSERT_TRUE(handler.lastOption.isValid());
    EXPECT_EQ(handler.lastOption.value<kestrum::common::LidarFrameKey>(), cuboid_testing::frame(1));
    EXPECT_TRUE(dynamic_cast<const ScreenFrameChangeAction *>(handler.lastAction.get()));
    EXPECT_EQ(screen.editor()->activeFrame(), cuboid_testing::frame(1));

    // The controller publishes after the event; another part of its state (the visible
    // frames) moves nothing.
    factory.cuboidTool->handler->lastOption = QVariant();
    frames.hideFrame(cuboid_testing::frame(0));
    QCoreApplication::processEvents();
    EXPECT_FALSE(handler.lastOption.isValid());

    // No selected frame: reported; the editor keeps its frame and the tool hears nothing.
    frames.clear();
    QCoreApplication::processEvents();
    EXPECT_FALSE(handler.lastOption.isValid());
    EXPECT_EQ(screen.editor()->activeFrame(), cuboid_testing::frame(1));

    // A frame selected again after none reaches the tool, even the one it had.
    frames.goToFrameWithKey(cuboid_testing::frame(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(handler.lastOption.value<kestrum::common::LidarFrameKey>(), cuboid_testing::frame(1));
}

annotation_editor::Editor3dContentInteractionsWatcher *
screenContentInteractionsWatcher(const QWidget &screen)
{
    const auto *canvas = screen.findChild<annotation_editor::LidarEditorCanvasContentView *>();
    return canvas != nullptr ? canvas->contentInteractionsWatcher() : nullptr;
}

TEST_F(UniversalScreenFixture, TheWatcherHasTheLayersOfTheConfiguredTools)
{
    using Layer = annotation_editor::Editor3dInteractionLayer;
    struct Case
    {
        const char *name;
        bool cuboid;
        bool polyline;
        bool interactions;
        std::vector<Layer> layers;
    };
    const std::vector<Case> cases{
        {"no tools", false, false, true, {Layer::handles}},
        {"cuboids", true, false, true, {Layer::cuboidTaps, Layer::handles}},
        {"both", true, true, true, {Layer::polylineTaps, Layer::cuboidTaps, Layer::handles}},
        {"no interactions holder", true, true, false, {}},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        annotation_editor::Editor3dContentInteractionsCubit interactions;
        UniversalEditorToolsConfiguration tools;
        if (entry.cuboid)
            tools.cuboidTool =
                UniversalEditorToolsConfiguration::CuboidTool{typeid(LidarCuboidInstanceFigure)};
        if (entry.polyline)
            tools.pointCloudPolylineTool =
                UniversalEditorToolsConfiguration::PointCloudPolylineTool{
                    typeid(annotation_editor::PointCloudPolylineFigure)};
        auto value = setup(tools);
        value.contentInteractions = entry.interactions ? &interactions : nullptr;
        LidarUniversalAnnotationEditorView screen(value);
        screen.resize(800, 500);
        screen.show();
        const auto *watcher = screenContentInteractionsWatcher(screen);
        if (!entry.interactions) {
            EXPECT_EQ(watcher, nullptr);
            continue;
        }
        ASSERT_NE(watcher, nullptr);
        EXPECT_EQ(watcher->layers(), entry.layers);
    }
}

TEST(LidarSegmentationAnnotationEditor, RunsTheHandleInteractionsOnly)
{
    RecordingToolsFactory factory;
    annotation_editor::Editor3dContentInteractionsCubit interactions;
    annotation_editor::LidarSegmentationAnnotationEditor::Setup setup;
    setup.lidarSequence = twoFrameSequence();
    setup.segmentationFigure = figure<SegmentationFigure>(QStringLiteral("seg"));
    setup.toolsFactory = &factory;
    setup.viewerFactory = fakeViewerFactory();
    setup.sceneSink = std::make_shared<RecordingSceneSink>();
    setup.contentInteractions = &interactions;
    annotation_editor::LidarSegmentationAnnotationEditor screen(setup);
    screen.resize(800, 500);
    screen.show();
    const auto *watcher = screenContentInteractionsWatcher(screen);
    ASSERT_NE(watcher, nullptr);
    EXPECT_EQ(watcher->layers(), std::vector<annotation_editor::Editor3dInteractionLayer>{
                                     annotation_editor::Editor3dInteractionLayer::handles});
}

TEST(LidarEditorContentInteractions, FindsFiguresByTheirTrackIdsAndStopsWithTheEditor)
{
    using annotation_editor::LidarEditorContentInteractions;
    const auto early = figure<CuboidTrackFigure>(
        QStringLiteral("early"),
        cuboid_testing::makeTrack(std::nullopt, {{cuboid_testing::frame(0), {.id = 1}},
                                                 {cuboid_testing::frame(1), {.id = 2}}}));
    const auto later = figure<CuboidTrackFigure>(
        QStringLiteral("later"),
        cuboid_testing::makeTrack(std::nullopt, {{cuboid_testing::frame(1), {.id = 2}}}));
    const QUuid lineUid = QUuid::createUuid();
    kestrum::common::pointcloud::PointCloudPolyline::Fields lineFields;
    lineFields.trackingUid = lineUid;
    auto lineTrack = std::make_shared<annotation_editor::Polyline3dTrack>();
    lineTrack->frames.push_back(
        {cuboid_testing::frame(0), kestrum::common::pointcloud::PointCloudPolyline(lineFields)});
    const auto polyline3d = std::make_shared<Polyline3dFigure>(QStringLiteral("line"), 0);
    polyline3d->track = lineTrack;
    annotation_editor::test::EditorFixture::Options options;
    options.figures = {early, later, annotation_editor::FigurePtr(polyline3d)};
    annotation_editor::test::EditorFixture fixture(options);
    QStringList frames;
    auto adapter = std::make_unique<LidarEditorContentInteractions>(
        *fixture.editor,
        LidarEditorContentInteractions::Setup{
            true, false, [&](const kestrum::common::LidarFrameKey &key) { frames << key.key; }});

    // A cuboid figure is found by the object of its first frame only.
    EXPECT_EQ(adapter->findCuboidFigure(cuboid_testing::objectId(1)).get(), early.get());
    EXPECT_EQ(adapter->findCuboidFigure(cuboid_testing::objectId(2)).get(), later.get());
    EXPECT_FALSE(adapter->findCuboidFigure(cuboid_testing::objectId(3)));
    EXPECT_EQ(adapter->findPolylineFigure(lineUid.toString(QUuid::WithoutBraces)).get(),
              polyline3d.get());
    EXPECT_FALSE(adapter->findPolylineFigure(QUuid::createUuid().toString()));
    adapter->onActiveFrameChanged(cuboid_testing::frame(1));
    EXPECT_EQ(frames, QStringList{"f1"});

    EXPECT_FALSE(adapter->isClosed());
    fixture.editor.reset();
    EXPECT_TRUE(adapter->isClosed());
    EXPECT_FALSE(adapter->findCuboidFigure(cuboid_testing::objectId(1)));
    adapter->onActiveFrameChanged(cuboid_testing::frame(0));
    EXPECT_EQ(frames, QStringList{"f1"});
}

TEST(LidarEditorKeyRouter, NoKeyActsWhileATextFieldHasFocus)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *screen = new QWidget(&window);
    screen->setFocusPolicy(Qt::StrongFocus);
    auto *field = new QLineEdit(&window);
    layout->addWidget(screen);
    layout->addWidget(field);
    QStringList heard;
    new annotation_editor::LidarEditorKeyRouter(
        *screen, [&](const annotation_editor::EditorKeyEvent &event,
                     const annotation_editor::PressedKeys &keys) {
            heard << QStringLiteral("%1 held %2").arg(event.key).arg(keys.size());
            return true;
        });
    window.show();
    QApplication::setActiveWindow(&window);
    screen->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->hasFocus(); }));
    QTest::keyPress(screen, Qt::Key_A);
    QTest::keyRelease(screen, Qt::Key_A);
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
    QTest::keyClick(field, Qt::Key_B);
    EXPECT_EQ(heard, (QStringList{QStringLiteral("%1 held 1").arg(int(Qt::Key_A)),
                                  QStringLiteral("%1 held 0").arg(int(Qt::Key_A))}));
    EXPECT_EQ(field->text(), "b");
}

TEST(LidarSegmentationAnnotationEditor, CreatesItsEditorOnceAndDisposesInOrder)
{
    RecordingToolsFactory factory;
    QStringList lifecycle;
    annotation_editor::LidarSegmentationAnnotationEditor::Setup setup;
    setup.lidarSequence = twoFrameSequence();
    auto segmentation = std::make_shared<SegmentationFigure>("seg");
    setup.segmentationFigure = annotation_editor::FigurePtr(segmentation);
    setup.toolsFactory = &factory;
    setup.viewerFactory = fakeViewerFactory();
    setup.sceneSink = std::make_shared<RecordingSceneSink>();
    setup.lifecycleCallbacks.onEditorCubitCreated =
        [&](annotation_editor::LidarSegmentationEditorCubit &) { lifecycle << "created"; };
    setup.lifecycleCallbacks.onEditorCubitDisposed =
        [&](annotation_editor::LidarSegmentationEditorCubit *editor) {
            lifecycle << (editor != nullptr ? "disposed editor" : "disposed none");
        };
    {
        annotation_editor::LidarSegmentationAnnotationEditor screen(setup);
        screen.resize(800, 500);
        screen.show();
        ASSERT_NE(screen.editor(), nullptr);
        EXPECT_EQ(actionKeys(screen.editorActionConfigs()),
                  (QStringList{"IsolateSelectionEditorAction",
                               "ActivateHidePointsOutsideSelectionEditorActionCubitState"}));
        const QString areaName = screen.editorArea()->objectName();
        EXPECT_EQ(areaName, "hv-lidar-editor-area:f0|f1");
        // An equal set of frames keeps the area; another set rebuilds it.
        screen.updateLidarSequence(twoFrameSequence());
        EXPECT_EQ(screen.editorArea()->objectName(), areaName);
        std::vector<kestrum::common::LidarFrame> frames(1);
        frames[0].frameKey = cuboid_testing::frame(4);
        screen.updateLidarSequence(std::make_shared<const kestrum::common::LidarSequence>(frames));
        EXPECT_EQ(screen.editorArea()->objectName(), "hv-lidar-editor-area:f4");
    }
    EXPECT_EQ(lifecycle, (QStringList{"created", "disposed editor"}));
}

} // namespace

namespace {

TEST(LidarSegmentationAnnotationEditor, ARefusedFigureLeavesTheScreenEmptyAndReported)
{
    RecordingToolsFactory factory;
    QStringList lifecycle;
    annotation_editor::LidarSegmentationAnnotationEditor::Setup setup;
    setup.lidarSequence = twoFrameSequence();
    // Not a segmentation figure: the editor refuses it.
    setup.segmentationFigure = annotation_editor::test::fakeFigure("x");
    setup.toolsFactory = &factory;
    setup.viewerFactory = fakeViewerFactory();
    setup.lifecycleCallbacks.onEditorCubitDisposed =
        [&](annotation_editor::LidarSegmentationEditorCubit *editor) {
            lifecycle << (editor != nullptr ? "disposed editor" : "disposed none");
        };
    {
        annotation_editor::LidarSegmentationAnnotationEditor screen(setup);
        screen.show();
        EXPECT_EQ(screen.editor(), nullptr);
        EXPECT_EQ(screen.editorArea(), nullptr);
    }
    EXPECT_EQ(lifecycle, QStringList{"disposed none"});
}

} // namespace

namespace {

// The screen's floating panels over the dark 3D view, in the light and the dark theme. With
// LIDAR_SHOTS set, the shots are written there for review.
TEST(LidarEditorPanelsGallery, PanelsDrawInBothThemes)
{
    (void)kestrum::ui_kit::UIKitFonts::ensureLoaded();
    class Dialogs final : public annotation_editor::LidarSelectedCuboidDialogs
    {
    public:
        void openDimensionsDialog(double, double, double,
                                  std::function<void(double, double, double)>) override
        {}
        void openTrackingUidDialog(const QUuid &,
                                   const std::vector<annotation_editor::CuboidUidSuggestion> &,
                                   std::function<bool(const QUuid &, bool)>) override
        {}
        void showErrorAlert(const QString &, const QString &) override {}
    } dialogs;
    class Actions final : public annotation_editor::LidarGroundToolActions
    {
    public:
        void setOperatorParameter(double) override {}
        void confirmOperator() override {}
        void cancelOperator() override {}
        void setFillSamples(int) override {}
        void setFillDistance(int) override {}
        void setBrushRadius(double) override {}
        void setBrushStrength(double) override {}
        void setBrushFlat(bool) override {}
        [[nodiscard]] QString operatorReadout(annotation_editor::GroundOperatorKind,
                                              double value) const override
        {
            return QStringLiteral("radius %1").arg(value * 4, 0, 'f', 1);
        }
    } actions;
    kestrum::core::ManualClock clock;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QWidget view;
        kestrum::ui_kit::UIKitTheme::install(&view,
                                             dark ? kestrum::ui_kit::UIKitTheme::getDarkTheme()
                                                  : kestrum::ui_kit::UIKitTheme::getLightTheme());
        view.setAutoFillBackground(true);
        QPalette palette = view.palette();
        palette.setColor(QPalette::Window, QColor::fromRgba(0xFF121212));
        view.setPalette(palette);
        auto *column = new QVBoxLayout(&view);
        auto *cuboid = new annotation_editor::LidarSelectedCuboidPanel(nullptr, dialogs, {}, &view);
        auto state = std::make_shared<CuboidToolState>(
            cuboid_testing::makeCuboid({1, 0, 0, 0, 4.52, 1.9, 1.63}));
        annotation_editor::EditorCubitState editor;
        editor.activeFigureToolState = annotation_editor::FigureToolStatePtr(state);
        cuboid->render(editor);
        column->addWidget(cuboid);
        column->addWidget(new annotation_editor::LidarGroundOperatorPanel(
            {annotation_editor::GroundOperatorKind::trim, 0.5}, actions, clock, &view));
        column->addWidget(new annotation_editor::LidarGroundFillPanel({8, 64}, actions, &view));
        column->addWidget(
            new annotation_editor::LidarGroundBrushPanel({2.5, 0.4, true}, actions, &view));
        column->addStretch(1);
        view.resize(520, 560);
        view.show();
        QCoreApplication::processEvents();
        const QImage shot = view.grab().toImage();
        EXPECT_FALSE(shot.isNull());
        EXPECT_EQ(cuboid->chipText(), "LxWxH: 4.5 x 1.9 x 1.6");
        const QString dir = qEnvironmentVariable("LIDAR_SHOTS");
        if (!dir.isEmpty())
            shot.save(dir + (dark ? "/lidar_panels_dark.png" : "/lidar_panels_light.png"));
    }
}

} // namespace

#include "annotation_editor/editor/view/lidar_submission_overlay.h"
#include "annotation_editor/editor/view/lidar_universal_submission.h"
#include "annotation_editor/editor_actions/annotation_modifications_submission_cubit.h"
#include "annotation_editor/tests/lidar_polyline_test_support.h"

#include "kestrum_api/extensions/swagger.h"
#include "testing/http_test_server.h"
#include "testing/test_helpers.h"

#include <QNetworkAccessManager>

namespace {

TEST_F(UniversalScreenFixture, OverlayCoversTheScreenWhileASubmissionRunsAndFiguresResetTheBaseline)
{
    testing_support::HttpTestServer server;
    QNetworkAccessManager network;
    kestrum::api::Swagger swagger{network, server.url(QStringLiteral("/api")), {}};
    kestrum::common::DatasetBulkEditionRepository repository{swagger};
    annotation_editor::NoPolyline3dClassificationDiff rules;
    auto value = setup({});
    value.workSubmissionHandler = annotation_editor::UniversalWorkSubmissionHandler{
        kestrum::common::DatasetId{QStringLiteral("acme"), QStringLiteral("lidar")}, &repository,
        &rules};
    LidarUniversalAnnotationEditorView view(std::move(value));
    view.resize(800, 500);
    view.show();
    ASSERT_NE(view.submissionOverlay(), nullptr);
    EXPECT_FALSE(view.submissionOverlay()->isVisible());

    // A figure list from the caller with a new figure becomes the baseline: nothing to send.
    const auto polyline = annotation_editor::FigurePtr(
        lidar_polyline_test::makeFigure(lidar_polyline_test::makePolyline(
            {{0, 0, 0}, {1, 0, 0}}, {0, 1}, QUuid::createUuid(), QStringLiteral("lane"))));
    view.updateFigures(annotation_editor::FigureList({polyline}));
    ASSERT_EQ(view.universalSubmission()->state().baseline.size(), 1u);
    view.submit({polyline});
    ASSERT_TRUE(testing_support::waitUntil([&] { return !port->notices.isEmpty(); }));
    EXPECT_EQ(port->notices, QStringList{"No changes to submit"});

    auto slow = testing_support::HttpResponse::json(200, "[]");
    slow.delayMs = 300;
    server.enqueue(slow);
    view.submit({});
    ASSERT_TRUE(testing_support::waitUntil([&] { return view.submissionOverlay()->isVisible(); }));
    ASSERT_TRUE(testing_support::waitUntil([&] { return port->notices.size() == 2; }));
    EXPECT_FALSE(view.submissionOverlay()->isVisible());
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(view.universalSubmission()->state().baseline.empty());
}

} // namespace

namespace {

// The whole universal screen (a plain dark widget stands for the 3D view) while a cuboid is
// edited, in the light and the dark theme; written to LIDAR_SHOTS when set.
TEST_F(UniversalScreenFixture, ScreenWithAnEditedCuboidInBothThemes)
{
    (void)kestrum::ui_kit::UIKitFonts::ensureLoaded();
    class Dialogs final : public annotation_editor::LidarSelectedCuboidDialogs
    {
    public:
        void openDimensionsDialog(double, double, double,
                                  std::function<void(double, double, double)>) override
        {}
        void openTrackingUidDialog(const QUuid &,
                                   const std::vector<annotation_editor::CuboidUidSuggestion> &,
                                   std::function<bool(const QUuid &, bool)>) override
        {}
        void showErrorAlert(const QString &, const QString &) override {}
    } dialogs;
    UniversalEditorToolsConfiguration tools;
    tools.cuboidTool =
        UniversalEditorToolsConfiguration::CuboidTool{typeid(LidarCuboidInstanceFigure)};
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QWidget window;
        kestrum::ui_kit::UIKitTheme::install(&window,
                                             dark ? kestrum::ui_kit::UIKitTheme::getDarkTheme()
                                                  : kestrum::ui_kit::UIKitTheme::getLightTheme());
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto value = setup(tools);
        value.selectedCuboidDialogs = &dialogs;
        auto *view = new LidarUniversalAnnotationEditorView(std::move(value), &window);
        layout->addWidget(view);
        window.resize(900, 560);
        window.show();
        ASSERT_NE(view->editor(), nullptr);
        view->editor()->onFigureCreateRequested(typeid(LidarCuboidInstanceFigure));
        testing_support::processEvents(5);
        auto *tool = dynamic_cast<annotation_editor::test::FakeFigureTool *>(
            view->editor()->figureTool(typeid(LidarCuboidInstanceFigure)));
        ASSERT_NE(tool, nullptr);
        tool->publish(annotation_editor::ToolStatePtr(std::make_shared<CuboidToolState>(
            cuboid_testing::makeCuboid({1, 0, 0, 0, 4.52, 1.9, 1.63}), true, false,
            std::vector<annotation_editor::ToolActionPtr>{}, typeid(LidarCuboidInstanceFigure))));
        testing_support::processEvents(8);
        // The side views follow the edited cuboid.
        EXPECT_TRUE(port->calls.contains("sideViews(on)"));
        auto *panel = dynamic_cast<annotation_editor::LidarSelectedCuboidPanel *>(
            view->findChild<QWidget *>(QStringLiteral("hv-selected-cuboid-panel")));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->chipText(), "LxWxH: 4.5 x 1.9 x 1.6");
        EXPECT_TRUE(panel->isVisible());
        const QImage shot = window.grab().toImage();
        EXPECT_FALSE(shot.isNull());
        const QString dir = qEnvironmentVariable("LIDAR_SHOTS");
        if (!dir.isEmpty())
            shot.save(dir + (dark ? "/lidar_universal_dark.png" : "/lidar_universal_light.png"));
        port->calls.clear();
    }
}

} // namespace

namespace {

class CountingDisplaySink final : public annotation_editor::LidarPointDisplaySink
{
public:
    void setHighlightedPointsConfig(
        const std::optional<annotation_editor::HighlightedPointsConfig> &) override
    {}
    void setSplitSelectedPoints(
        const std::optional<annotation_editor::LidarPointIndicesPerFrame> &) override
    {}
    void setShowOnlyPointsConfig(
        const std::optional<annotation_editor::ShowOnlyPointsConfig> &config) override
    {
        showOnly << (config ? QStringLiteral("points") : QStringLiteral("none"));
    }
    void hidePointsOutsideOfFigure(annotation_editor::FigurePointsFilterPtr) override {}
    void showPointsOutsideOfFigure() override {}
    QStringList showOnly;
};

TEST_F(UniversalScreenFixture, HidePointsSelectionReachesTheCallerAndThePointCloud)
{
    auto display = std::make_shared<CountingDisplaySink>();
    std::vector<std::optional<Eigen::AlignedBox3d>> boxes;
    auto value = setup({});
    value.displaySink = display;
    value.onSelectionBoxChanged = [&](const std::optional<Eigen::AlignedBox3d> &box) {
        boxes.push_back(box);
    };
    LidarUniversalAnnotationEditorView view(std::move(value));
    view.ensureBuilt();
    ASSERT_NE(factory.selectionTool, nullptr);
    const Eigen::AlignedBox3d box(Eigen::Vector3d(0, 0, 0), Eigen::Vector3d(1, 2, 3));
    factory.selectionTool->publish(
        annotation_editor::ToolStatePtr(std::make_shared<SelectionTool::State>(
            std::make_shared<const annotation_editor::LidarPointIndicesPerFrame>(), box)));
    testing_support::processEvents(3);
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_TRUE(boxes.front().has_value());
    EXPECT_TRUE(boxes.front()->isApprox(box));
    EXPECT_EQ(display->showOnly, (QStringList{"none", "points"}));
}

} // namespace
