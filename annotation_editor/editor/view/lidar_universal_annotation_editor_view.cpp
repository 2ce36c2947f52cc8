#include "annotation_editor/editor/view/lidar_universal_annotation_editor_view.h"

#include "annotation_editor/common/annotation_editor_common_ui.h"
#include "annotation_editor/editor/annotation_editor_settings_repository.h"
#include "annotation_editor/editor/chrome/editor_layout_presentation.h"
#include "annotation_editor/editor/chrome/tool_action_presentation_mappers.h"
#include "annotation_editor/editor/lidar_universal_editor_cubit.h"
#include "annotation_editor/editor/view/lidar_editor_content_interactions.h"
#include "annotation_editor/editor/view/lidar_editor_key_router.h"
#include "annotation_editor/editor/view/lidar_editor_scene_port.h"
#include "annotation_editor/editor/view/lidar_editor_screen_listeners.h"
#include "annotation_editor/editor/view/lidar_editor_screen_release.h"
#include "annotation_editor/editor/view/lidar_editor_tools_factory.h"
#include "annotation_editor/editor/view/lidar_ground_panels.h"
#include "annotation_editor/editor/view/lidar_point_display_setters.h"
#include "annotation_editor/editor/view/lidar_segmentation_annotation_editor.h"
#include "annotation_editor/editor/view/lidar_selected_cuboid_panel.h"
#include "annotation_editor/editor/view/lidar_submission_overlay.h"
#include "annotation_editor/editor/view/lidar_universal_submission.h"
#include "annotation_editor/editor_3d/camera/cameras_manager.h"
#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/raycasting/editor_raycaster.h"
#include "annotation_editor/editor_3d/screen_areas/point_in_screen_area_checker.h"
#include "annotation_editor/editor_actions/annotation_modifications_submission_cubit.h"
#include "annotation_editor/editor_actions/navigate_to_selected_cuboid_editor_action.h"
#include "annotation_editor/editor_actions/simple_callback_editor_action.h"
#include "annotation_editor/editor_actions/submit_editor_action_cubit_provider.h"
#include "annotation_editor/editor_actions/switch_projection_mode_editor_action.h"
#include "annotation_editor/tools/bloc/tool_cubit.h"
#include "annotation_editor/tools/common/lidar_points_in_selection_finder.h"
#include "annotation_editor/utils/surface_resolver.h"

#include "board/models/board_transformation.h"
#include "kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h"
#include "kestrum_common/lidar/lidar_sequence.h"
#include "kestrum_common/utils/tree_provider.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QResizeEvent>
#include <QVBoxLayout>

#include <stdexcept>

namespace annotation_editor {

namespace {

constexpr auto kAlignAllPolylinesActionKey = "AlignAllPolylinesWithGroundEditorActionCubit";
constexpr char32_t kAlignPolylinesGlyph = 0xF7A4;
constexpr unsigned int kLidarActionButtonBackground = 0xFF41454D;

[[nodiscard]] LidarHidePointsSelectionState universalHidePointsState(const ToolStatePtr &state)
{
    const auto *kind = dynamic_cast<const LidarHidePointsSelectionStateKind *>(state.get());
    if (kind == nullptr)
        return {};
    return {kind->selectionPointIndices(), kind->selectionBoundingBox()};
}

// Hides the figure-creation buttons of a view-only screen.
class HiddenFigureCreationButtons final : public FigureCreationButtonPresentationMapper
{
public:
    [[nodiscard]] PresentationPtr getPresentation(FigureType,
                                                  const FigureToolState &) const override
    {
        return makePresentation<HideItemEditorLayoutElementPresentation>();
    }
};

} // namespace

struct LidarUniversalAnnotationEditorView::Private
{
    std::shared_ptr<LidarEditorScreenPort> port;
    LidarEditorScenePort *scenePort = nullptr;
    SubmitEditorActionCubitProvider *submitProvider = nullptr;
    SwitchCameraProjectionModeCubitProvider *projectionProvider = nullptr;
    NavigateToSelectedCuboidCubitProvider *navigateProvider = nullptr;
    std::unique_ptr<SimpleCallbackEditorActionCubit> alignAllPolylines;
    std::optional<kestrum::common::LidarFrameKey> lastSelectedFrame;
    bool hasSelectedFrame = false;
    std::shared_ptr<Editor3dInteractionsEditor> contentInteractionsEditor;
};

LidarUniversalAnnotationEditorView::LidarUniversalAnnotationEditorView(Setup setup, QWidget *parent)
    : QWidget(parent), m_setup(std::move(setup)), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("hv-lidar-universal-editor"));
    if (m_setup.toolsFactory == nullptr)
        throw std::invalid_argument("The lidar editor screen needs a tools factory");
    m_raycaster = std::make_unique<EditorRaycaster>();
    m_pointInScreenAreaChecker = std::make_unique<PointInScreenAreaChecker>();
    m_pointsInSelectionFinder = std::make_unique<LidarPointsInSelectionFinder>(
        std::nullopt, m_setup.managers.lidarData, m_setup.lidarSequence,
        *m_pointInScreenAreaChecker);
    if (m_setup.viewerController != nullptr)
        kestrum::common::provideToTree<Viewer3dControllerCubit>(*this, m_setup.viewerController);
    if (m_setup.port) {
        d->port = m_setup.port;
    } else {
        LidarEditorScenePort::Parts parts;
        parts.viewerController = m_setup.viewerController;
        parts.lidarData = m_setup.managers.lidarData;
        parts.cuboids = m_setup.managers.cuboids;
        parts.calibrationPolylineModifier = m_setup.calibrationPolylineModifier;
        parts.noticeContext = this;
        auto port = std::make_shared<LidarEditorScenePort>(parts);
        d->scenePort = port.get();
        d->port = port;
    }
    if (!m_setup.displaySink && m_setup.managers.lidarData != nullptr)
        m_setup.displaySink =
            std::make_shared<LidarDataMeshManagerDisplaySink>(*m_setup.managers.lidarData);

    createProviders();
    new LidarEditorKeyRouter(*this, [this](const EditorKeyEvent &event, const PressedKeys &keys) {
        return handleKey(event, keys);
    });
}

void LidarUniversalAnnotationEditorView::ensureBuilt()
{
    if (m_editor || m_buildAttempted)
        return;
    m_buildAttempted = true;
    try {
        createEditor();
    } catch (const std::exception &error) {
        // Reported; the screen stays without an editor rather than letting the error reach
        // the event loop.
        kestrum::telemetry::debugPrintAndCaptureException(error);
        m_hidePoints = nullptr;
        m_editor.reset();
        return;
    }
    createListeners();
    buildStack();
}

void LidarUniversalAnnotationEditorView::showEvent(QShowEvent *event)
{
    ensureBuilt();
    QWidget::showEvent(event);
}

LidarUniversalAnnotationEditorView::~LidarUniversalAnnotationEditorView()
{
    delete m_chrome;
    m_chrome = nullptr;
    delete m_area;
    m_area = nullptr;
    delete m_topPanels;
    m_topPanels = nullptr;
    delete m_submissionOverlay;
    m_submissionOverlay = nullptr;
    m_showOnlySetter.reset();
    m_highlightSetter.reset();
    releaseLidarScreenEditor(m_hidePoints, m_setup.lifecycleCallbacks, m_editor);
    if (auto *holder = dynamic_cast<kestrum::core::StateHolder *>(m_groundSnapAction.get()))
        holder->close();
    m_universalSubmission.reset();
    if (m_submissionCubit)
        m_submissionCubit->close();
}

void LidarUniversalAnnotationEditorView::createProviders()
{
    if (const auto *universal =
            std::get_if<UniversalWorkSubmissionHandler>(&m_setup.workSubmissionHandler)) {
        if (universal->repository == nullptr || universal->classificationDiff == nullptr)
            throw std::invalid_argument("A universal submission needs a repository and diff rules");
        m_submissionCubit = std::make_unique<AnnotationModificationsSubmissionCubit>(
            universal->datasetOrSliceId, *universal->repository);
        std::map<QString, QString> items;
        if (m_setup.toolsConfiguration.polyline3dTool)
            items = m_setup.toolsConfiguration.polyline3dTool->frameKeyToDatasetItemUid;
        m_universalSubmission = std::make_unique<LidarUniversalSubmission>(
            *m_submissionCubit, *d->port, *universal->classificationDiff, std::move(items),
            m_setup.figures.items(), *this);
    }

    SubmitEditorActionCubitProvider::Options submitOptions;
    submitOptions.onSubmitted = [this](const std::vector<FigurePtr> &figures) { submit(figures); };
    submitOptions.availabilityCheck = [](const EditorCubitState &state) {
        return !state.activeFigureToolState && !state.activeNonFigureToolState;
    };
    submitOptions.reports = m_setup.reports;
    d->submitProvider = new SubmitEditorActionCubitProvider(*this, std::move(submitOptions));

    SwitchProjectionModeEditorActionCubit::Inputs projection;
    projection.activeCamerasProvider = [this]() -> const ActiveCamerasProvider * {
        return m_raycaster->cameraProvider();
    };
    projection.groundHeightProvider = [] { return 0.0f; };
    if (m_setup.toolsConfiguration.pointCloudPolylineTool)
        projection.pointCloudPolylineFigureType =
            m_setup.toolsConfiguration.pointCloudPolylineTool->figureType;
    d->projectionProvider =
        new SwitchCameraProjectionModeCubitProvider(*this, std::move(projection));
    if (d->scenePort != nullptr)
        d->scenePort->setProjectionAction(&d->projectionProvider->cubit());
    d->navigateProvider = new NavigateToSelectedCuboidCubitProvider(*this);
    d->alignAllPolylines = std::make_unique<SimpleCallbackEditorActionCubit>(
        [](const EditorCubitState &) { return true; },
        QString::fromLatin1(kAlignAllPolylinesActionKey));
    d->alignAllPolylines->listen(this, [this](const SimpleCallbackEditorActionState &state) {
        if (state.activated && m_editor) {
            auto task = m_editor->alignPolylinesWithGround();
            Q_UNUSED(task);
        }
    });
}

void LidarUniversalAnnotationEditorView::createEditor()
{
    const auto &tools = m_setup.toolsConfiguration;
    // 1. Ground snap serves the cuboid and polyline tools only.
    std::optional<EditorActionConfig> groundSnapConfig;
    if (tools.cuboidTool || tools.pointCloudPolylineTool || tools.polyline3dTool) {
        const bool initial =
            tools.settingsRepository == nullptr || tools.settingsRepository->getGroundSnapEnabled();
        std::function<void(bool)> save;
        if (tools.settingsRepository != nullptr)
            save = [repository = tools.settingsRepository](bool enabled) {
                repository->saveGroundSnapEnabled(enabled);
            };
        if (auto snap = m_setup.toolsFactory->createGroundSnapAction(initial, std::move(save))) {
            m_groundSnapAction = std::move(snap->cubit);
            m_groundSnapEnabled = snap->enabled;
            groundSnapConfig = snap->config;
        }
    }

    // 2. The action buttons, in the chrome's order.
    m_actionConfigs.push_back(m_setup.toolsFactory->hideOtherPointsActionConfig());
    if (!m_setup.viewOnly)
        m_actionConfigs.push_back(
            CommonSubmitButtonConfig::buildSubmitButtonConfig(d->submitProvider->cubit()));
    m_actionConfigs.push_back(
        SwitchCameraProjectionModeCubitProvider::buildSwitchProjectionModeButtonConfig(
            d->projectionProvider->cubit()));
    m_actionConfigs.push_back(
        NavigateToSelectedCuboidCubitProvider::buildNavigateToSelectedCuboidButtonConfig(
            d->navigateProvider->cubit()));
    if (tools.pointCloudPolylineTool) {
        m_actionConfigs.push_back(EditorActionConfig::of<SimpleCallbackEditorActionState>(
            *d->alignAllPolylines, [](const SimpleCallbackEditorActionState &state) {
                auto presentation =
                    std::make_shared<IconButtonPresentation>(EditorIcon{kAlignPolylinesGlyph});
                return std::make_shared<const EditorActionEditorLayoutElement>(state.actionKey,
                                                                               presentation);
            }));
    }
    if (groundSnapConfig)
        m_actionConfigs.push_back(*groundSnapConfig);

    // 3.-5. Point selection and the figure tools.
    auto hidePoints = m_setup.toolsFactory->createHidePointsTool(*m_pointInScreenAreaChecker);
    m_hidePoints = hidePoints.get();
    LidarToolCreationContext context;
    context.pointInScreenAreaChecker = m_pointInScreenAreaChecker.get();
    context.pointsInSelectionFinder = m_pointsInSelectionFinder.get();
    context.raycaster = m_raycaster.get();
    context.activeFrame = m_setup.activeFrame;
    context.groundSnapEnabled = m_groundSnapEnabled;
    context.viewOnly = m_setup.viewOnly;
    LidarUniversalEditorCubit::UniversalSetup setup;
    auto addTool = [&setup](const FigureType &type, std::unique_ptr<FigureToolCubit> tool) {
        if (!tool)
            return false;
        setup.figureTools.push_back({type, std::move(tool)});
        return true;
    };
    LidarEditorContentInteractions::Setup interactions;
    if (tools.cuboidTool) {
        interactions.canSelectCuboid =
            addTool(tools.cuboidTool->figureType, m_setup.toolsFactory->createCuboidTool(context));
        setup.cuboidFigureType = tools.cuboidTool->figureType;
    }
    if (tools.pointCloudPolylineTool) {
        interactions.canSelectPolyline =
            addTool(tools.pointCloudPolylineTool->figureType,
                    m_setup.toolsFactory->createPointCloudPolylineTool(context));
        setup.pointCloudPolylineType = tools.pointCloudPolylineTool->figureType;
    }
    if (tools.lidarToLidarCalibrationTool)
        addTool(tools.lidarToLidarCalibrationTool->figureType,
                m_setup.toolsFactory->createLidarToLidarCalibrationTool(context));
    if (tools.polyline3dTool) {
        if (addTool(tools.polyline3dTool->figureType,
                    m_setup.toolsFactory->createPolyline3dTool(context)))
            interactions.canSelectPolyline = true;
        setup.polyline3dFigureType = tools.polyline3dTool->figureType;
    }
    if (tools.groundReconstructionTool)
        addTool(tools.groundReconstructionTool->figureType,
                m_setup.toolsFactory->createGroundReconstructionTool(context));

    // 6.-7. The editor.
    for (const auto &config : m_actionConfigs)
        setup.editorActionCubits.push_back(config.cubit);
    setup.activeFrame = m_setup.activeFrame;
    setup.figures = m_setup.figures;
    setup.lidarSequence = m_setup.lidarSequence;
    setup.nonEditableFigures = m_setup.helperFigures;
    setup.nonFigureTools.push_back(std::move(hidePoints));
    setup.boardTransformationProvider = []() -> board::BoardTransformation {
        throw std::logic_error("Not supported");
    };
    setup.reports = m_setup.reports;
    setup.surfaceResolver = m_setup.surfaceResolver;
    m_editor = std::make_unique<LidarUniversalEditorCubit>(std::move(setup));
    interactions.onActiveFrameChanged =
        [editor = m_editor.get()](const kestrum::common::LidarFrameKey &frameKey) {
            editor->onActiveFrameChanged(frameKey);
        };
    d->contentInteractionsEditor =
        std::make_shared<LidarEditorContentInteractions>(*m_editor, std::move(interactions));
    // 8.-9. The owner hears of it, then the initial cuboid is activated.
    try {
        m_setup.lifecycleCallbacks.created(*m_editor);
        if (m_setup.initiallyActiveCuboid)
            m_editor->onFigureActivated(*m_setup.initiallyActiveCuboid);
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintAndCaptureException(error);
    }
}

void LidarUniversalAnnotationEditorView::createListeners()
{
    if (m_setup.frameSelection != nullptr) {
        d->lastSelectedFrame = std::nullopt;
        const auto &frame = m_setup.frameSelection->state().selectedFrameState.frame();
        if (frame)
            d->lastSelectedFrame = frame->frameKey;
        m_setup.frameSelection->listen(this, [this](const auto &) { onSelectedFrame(); });
    }
    m_hidePoints->listen(this, [this](const ToolStatePtr &state) {
        const auto selection = universalHidePointsState(state);
        if (m_setup.onSelectionBoxChanged)
            m_setup.onSelectionBoxChanged(selection.selectionBoundingBox);
        if (m_showOnlySetter)
            m_showOnlySetter->onState(selection);
    });
    if (const auto &calibration = m_setup.toolsConfiguration.lidarToLidarCalibrationTool)
        attachEditorCubitListener(*m_editor, *this,
                                  std::make_shared<LidarCalibrationChangesListener>(
                                      *d->port, calibration->initialCalibration));
    attachEditorCubitListener(*m_editor, *this,
                              std::make_shared<LidarCrossFrameNoticeListener>(*d->port));
    if (m_setup.displaySink) {
        m_showOnlySetter = std::make_unique<LidarShowOnlyPointsConfigSetter>(
            *m_setup.displaySink, universalHidePointsState(m_hidePoints->state()));
        m_highlightSetter = std::make_unique<LidarHighlightedPointsConfigSetter>(
            LidarHighlightedPointsConfigSetter::Variant::universal, *m_setup.displaySink, nullptr,
            m_editor->state());
        m_editor->listen(
            this, [this](const EditorCubitState &state) { m_highlightSetter->onState(state); });
    }
}

void LidarUniversalAnnotationEditorView::onSelectedFrame()
{
    const auto &frame = m_setup.frameSelection->state().selectedFrameState.frame();
    const std::optional<kestrum::common::LidarFrameKey> key =
        frame ? std::optional(frame->frameKey) : std::nullopt;
    if (key == d->lastSelectedFrame)
        return;
    d->lastSelectedFrame = key;
    if (!key) {
        kestrum::telemetry::debugThrowOrCaptureMessage(
            QStringLiteral("Editor does not support no selected frame"));
        return;
    }
    try {
        m_editor->onActiveFrameChanged(*key);
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintAndCaptureException(error);
    }
}

void LidarUniversalAnnotationEditorView::buildStack()
{
    delete m_chrome;
    m_chrome = nullptr;
    delete m_area;
    m_areaKey = lidarEditorAreaKey(m_setup.lidarSequence.get());
    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("hv-lidar-editor-area:") + m_areaKey);
    kestrum::common::provideToTree<EditorCubit>(*m_area, m_editor.get());

    std::optional<FigureType> polylineType;
    if (m_setup.toolsConfiguration.pointCloudPolylineTool)
        polylineType = m_setup.toolsConfiguration.pointCloudPolylineTool->figureType;
    auto sideViews = std::make_shared<LidarCuboidSideViewsListener>(*d->port);
    AnnotationEditorCommonUi::Setup common;
    common.editorCubitListeners = std::vector<EditorCubitListenerPtr>{
        std::make_shared<LidarSwitchBackToPerspectiveListener>(*d->port, polylineType),
        std::make_shared<LidarCuboidOrthographicProjectionListener>(*d->port), sideViews,
        std::make_shared<LidarSelectedCuboidTrackListener>(m_setup.onSelectedCuboidTrackChanged)};
    common.editorCubitGetter = [this](QWidget &) -> EditorCubit & { return *m_editor; };
    common.nonCanvasViewBuilder = [](QWidget &, std::function<void()>, QWidget *child) {
        return child;
    };
    common.contentInteractionsWatcherConfig =
        lidarContentInteractionsConfig(*m_raycaster, m_setup.contentInteractions,
                                       d->contentInteractionsEditor, m_setup.onIsolateFrame);
    common.canvasBuilder = [this](QWidget &context) -> QWidget * {
        LidarEditorCanvasContentView::Setup canvas;
        canvas.managers = m_setup.managers;
        canvas.additionalMeshManagers = m_setup.additionalMeshManagers;
        canvas.editor = m_editor.get();
        canvas.viewerFactory = m_setup.viewerFactory;
        canvas.sceneSink = m_setup.sceneSink;
        canvas.onSceneInitialized = [this](CamerasManager &cameras, EditorRaycaster &raycaster) {
            onSceneInitialized(cameras, raycaster);
        };
        return new LidarEditorCanvasContentView(std::move(canvas), &context);
    };
    auto *commonUi = new AnnotationEditorCommonUi(std::move(common), m_area);
    commonUi->setObjectName(QStringLiteral("hv-lidar-editor-common"));
    sideViews->scheduleInitialUpdate(*commonUi, m_editor->state());

    NonCanvasElementsViewApp::Config chrome;
    const auto common_theme = AnnotationEditorTheme::buildCommonAnnotationEditorTheme();
    chrome.theme =
        common_theme.copyWith(common_theme.actionButtonsTheme.copyWith(
                                  std::nullopt, QColor::fromRgba(kLidarActionButtonBackground),
                                  std::nullopt, std::optional<QColor>(QColor(Qt::white))),
                              std::nullopt, TouchFeedback::ripple);
    chrome.editorActionConfigs = m_actionConfigs;
    chrome.toolTextConfigurations = universalToolTextConfigurationMap();
    chrome.nonCommonToolActionsMapper = m_setup.presentationMapper;
    chrome.showUndoRedo = false;
    chrome.showOtherAnnotationsControls = false;
    chrome.padding = m_setup.padding;
    chrome.reports = m_setup.reports;
    if (m_setup.viewOnly)
        chrome.figureCreationButtonMapper = std::make_shared<HiddenFigureCreationButtons>();
    m_chrome = new NonCanvasElementsViewApp(*m_editor, *m_area, std::move(chrome));

    // The panels stand centred at the top, one under the other, in a column that follows
    // their sizes (they show and hide themselves with their sessions).
    delete m_topPanels;
    m_topPanels = new QWidget(this);
    m_topPanels->setObjectName(QStringLiteral("hv-lidar-top-panels"));
    auto *column = new QVBoxLayout(m_topPanels);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    column->setSizeConstraint(QLayout::SetFixedSize);
    m_topPanels->installEventFilter(this);
    m_selectedCuboidPanel = nullptr;
    if (m_setup.selectedCuboidDialogs != nullptr) {
        m_selectedCuboidPanel = new LidarSelectedCuboidPanel(
            m_editor.get(), *m_setup.selectedCuboidDialogs, {}, m_topPanels);
        column->addWidget(m_selectedCuboidPanel, 0, Qt::AlignHCenter);
    }
    m_groundControls.clear();
    if (m_setup.groundToolActions != nullptr) {
        kestrum::core::Clock &clock =
            m_setup.clock != nullptr ? *m_setup.clock : kestrum::core::Clock::system();
        for (const auto panel :
             {LidarGroundPanelControl::Panel::operatorAdjust, LidarGroundPanelControl::Panel::fill,
              LidarGroundPanelControl::Panel::brush}) {
            auto *control = new LidarGroundPanelControl(
                panel, m_editor.get(), *m_setup.groundToolActions, clock, m_topPanels);
            column->addWidget(control, 0, Qt::AlignHCenter);
            m_groundControls.push_back(control);
        }
    }
    delete m_submissionOverlay;
    m_submissionOverlay = nullptr;
    if (m_submissionCubit)
        m_submissionOverlay = new LidarSubmissionOverlay(*m_submissionCubit, this);
    // Made during the first show: children made then are not shown with their parent.
    m_area->show();
    m_topPanels->show();
    layoutStack();
}

bool LidarUniversalAnnotationEditorView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_topPanels && event->type() == QEvent::LayoutRequest)
        QMetaObject::invokeMethod(
            this, [this] { layoutStack(); }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void LidarUniversalAnnotationEditorView::layoutStack()
{
    const QRect area = rect();
    if (m_area != nullptr) {
        m_area->setGeometry(area);
        if (auto *common = m_area->findChild<QWidget *>(QStringLiteral("hv-lidar-editor-common"),
                                                        Qt::FindDirectChildrenOnly))
            common->setGeometry(QRect(QPoint(0, 0), area.size()));
    }
    if (m_topPanels != nullptr) {
        m_topPanels->adjustSize();
        const QSize size = m_topPanels->size();
        m_topPanels->move((area.width() - size.width()) / 2, 0);
        m_topPanels->raise();
    }
    if (m_submissionOverlay != nullptr) {
        m_submissionOverlay->setGeometry(area);
        m_submissionOverlay->raise();
    }
}

void LidarUniversalAnnotationEditorView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutStack();
}

void LidarUniversalAnnotationEditorView::onSceneInitialized(CamerasManager &cameras,
                                                            EditorRaycaster &)
{
    m_pointInScreenAreaChecker->setCamerasProvider(&cameras);
    m_raycaster->setCameraProvider(&cameras);
    if (d->scenePort != nullptr)
        d->scenePort->setCamerasManager(&cameras);
    if (m_setup.onSceneInitialized)
        m_setup.onSceneInitialized(cameras, *m_raycaster);
}

bool LidarUniversalAnnotationEditorView::handleKey(const EditorKeyEvent &event,
                                                   const PressedKeys &pressedKeys)
{
    return m_editor && m_editor->onHardwareKeyEvent(event, pressedKeys);
}

void LidarUniversalAnnotationEditorView::submit(const std::vector<FigurePtr> &figures)
{
    if (m_setup.onBeforeWorkSubmitted && !m_setup.onBeforeWorkSubmitted(*this, figures))
        return;
    if (const auto *callback =
            std::get_if<CallbackWorkSubmissionHandler>(&m_setup.workSubmissionHandler)) {
        // The screen is the callback's boundary: its error is reported and kept here, and
        // never reaches the event loop through the submit action.
        try {
            if (callback->onSubmitted)
                callback->onSubmitted(figures);
            m_lastSubmissionCallbackError = nullptr;
        } catch (...) {
            m_lastSubmissionCallbackError = std::current_exception();
            kestrum::telemetry::debugPrintAndCaptureException(m_lastSubmissionCallbackError);
        }
        return;
    }
    if (m_universalSubmission)
        m_universalSubmission->submit(figures);
}

void LidarUniversalAnnotationEditorView::updateFigures(const FigureList &figures)
{
    if (figures.isSameList(m_setup.figures))
        return;
    m_setup.figures = figures;
    if (!m_editor)
        return;
    m_editor->onExternalFiguresUpdated(figures);
    if (m_universalSubmission)
        m_universalSubmission->resetBaselineWhenIdle(m_editor->state().figures.items());
}

void LidarUniversalAnnotationEditorView::updateLidarSequence(
    std::shared_ptr<const kestrum::common::LidarSequence> sequence)
{
    const bool equal = sequence && m_setup.lidarSequence && *sequence == *m_setup.lidarSequence;
    if (equal || sequence == m_setup.lidarSequence)
        return;
    const QString oldKey = m_areaKey;
    m_setup.lidarSequence = std::move(sequence);
    m_pointsInSelectionFinder->setLidarSequence(m_setup.lidarSequence);
    if (!m_editor)
        return;
    m_editor->updateLidarSequence(m_setup.lidarSequence);
    if (lidarEditorAreaKey(m_setup.lidarSequence.get()) != oldKey)
        buildStack();
}

} // namespace annotation_editor
