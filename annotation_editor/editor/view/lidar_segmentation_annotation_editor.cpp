#include "annotation_editor/editor/view/lidar_segmentation_annotation_editor.h"

#include "annotation_editor/common/annotation_editor_common_ui.h"
#include "annotation_editor/editor/chrome/editor_layout_presentation.h"
#include "annotation_editor/editor/lidar_segmentation_editor_cubit.h"
#include "annotation_editor/editor/view/lidar_editor_content_interactions.h"
#include "annotation_editor/editor/view/lidar_editor_key_router.h"
#include "annotation_editor/editor/view/lidar_editor_screen_release.h"
#include "annotation_editor/editor/view/lidar_editor_tools_factory.h"
#include "annotation_editor/editor/view/lidar_point_display_setters.h"
#include "annotation_editor/editor_3d/camera/cameras_manager.h"
#include "annotation_editor/editor_3d/raycasting/editor_raycaster.h"
#include "annotation_editor/editor_3d/screen_areas/point_in_screen_area_checker.h"
#include "annotation_editor/editor_3d/selection/isolate_selection_editor_action.h"
#include "annotation_editor/editor_3d/views/visualization_mode_selection_modal.h"
#include "annotation_editor/editor_actions/simple_callback_editor_action.h"
#include "annotation_editor/tools/bloc/tool_cubit.h"
#include "annotation_editor/tools/common/lidar_points_in_selection_finder.h"

#include "board/models/board_transformation.h"

#include "kestrum_common/lidar/lidar_sequence.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QResizeEvent>
#include <QVBoxLayout>

#include <stdexcept>

namespace annotation_editor {

namespace {

constexpr char32_t kIsolateSelectionEyeGlyph = 0xF06E;
constexpr unsigned int kIsolateSelectionOnBackground = 0xFFA422E1;

[[nodiscard]] LidarHidePointsSelectionState segmentationHidePointsState(const ToolStatePtr &state)
{
    const auto *kind = dynamic_cast<const LidarHidePointsSelectionStateKind *>(state.get());
    if (kind == nullptr)
        return {};
    return {kind->selectionPointIndices(), kind->selectionBoundingBox()};
}

[[nodiscard]] EditorActionConfig
isolateSelectionButtonConfig(IsolateSelectionEditorActionCubit &cubit)
{
    return EditorActionConfig::of<IsolateSelectionEditorActionState>(
        cubit, [](const IsolateSelectionEditorActionState &state) {
            auto presentation =
                std::make_shared<IconButtonPresentation>(EditorIcon{kIsolateSelectionEyeGlyph});
            if (state.isolateSelection) {
                presentation->backgroundColor = QColor::fromRgba(kIsolateSelectionOnBackground);
                presentation->iconColor = QColor(Qt::white);
            } else {
                presentation->backgroundColor = QColor(Qt::transparent);
            }
            presentation->tooltip =
                EditorLayoutElementTooltipInfo{QStringLiteral("Isolate selection"), true};
            return std::make_shared<const EditorActionEditorLayoutElement>(state.actionKey,
                                                                           presentation);
        });
}

} // namespace

QString lidarEditorAreaKey(const kestrum::common::LidarSequence *sequence)
{
    QStringList keys;
    if (sequence != nullptr) {
        for (const auto &frame : sequence->frames())
            keys << frame.frameKey.key;
    }
    return keys.join(QLatin1Char('|'));
}

LidarSegmentationAnnotationEditor::LidarSegmentationAnnotationEditor(Setup setup, QWidget *parent)
    : QWidget(parent), m_setup(std::move(setup)),
      m_pointInScreenAreaChecker(std::make_unique<PointInScreenAreaChecker>()),
      m_pointsInSelectionFinder(std::make_unique<LidarPointsInSelectionFinder>(
          std::nullopt, m_setup.managers.lidarData, m_setup.lidarSequence,
          *m_pointInScreenAreaChecker)),
      m_raycaster(std::make_unique<EditorRaycaster>())
{
    setObjectName(QStringLiteral("hv-lidar-segmentation-editor"));
    if (!m_setup.displaySink && m_setup.managers.lidarData != nullptr)
        m_setup.displaySink =
            std::make_shared<LidarDataMeshManagerDisplaySink>(*m_setup.managers.lidarData);
    if (m_setup.toolsFactory == nullptr)
        throw std::invalid_argument("The segmentation screen needs a tools factory");

    m_isolateProvider = new IsolateSelectionEditorActionCubitProvider(*this, [this](bool isolate) {
        if (m_editor && m_setup.displaySink)
            applyLidarIsolateSelection(isolate, m_editor->state(), *m_setup.displaySink);
    });
    m_changeVisualization = std::make_unique<ChangeVisualizationEditorActionCubit>();
    m_changeVisualization->listen(this, [this](const SimpleCallbackEditorActionState &state) {
        if (!state.activated || m_setup.viewerController == nullptr)
            return;
        auto *sheet = new VisualizationModeSelectionModal(*m_setup.viewerController, {}, this);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->show();
    });

    m_keyRouter = new LidarEditorKeyRouter(
        *this, [this](const EditorKeyEvent &event, const PressedKeys &keys) {
            return handleKey(event, keys);
        });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void LidarSegmentationAnnotationEditor::ensureBuilt()
{
    if (m_editor || m_buildAttempted)
        return;
    m_buildAttempted = true;
    m_actionConfigs.push_back(isolateSelectionButtonConfig(m_isolateProvider->cubit()));
    m_actionConfigs.push_back(m_setup.toolsFactory->hideOtherPointsActionConfig());
    for (const auto &config : m_setup.extraEditorActionConfigs)
        m_actionConfigs.push_back(config);

    try {
        createEditor();
    } catch (const std::exception &error) {
        // The editor could not be made (a figure or tool the editor refuses): reported, and
        // the screen stays empty instead of letting the error reach the event loop.
        kestrum::telemetry::debugPrintAndCaptureException(error);
        m_hidePoints = nullptr;
        m_editor.reset();
        return;
    }

    m_hidePoints->listen(this, [this](const ToolStatePtr &state) {
        const auto selection = segmentationHidePointsState(state);
        if (m_setup.onSelectionBoxChanged)
            m_setup.onSelectionBoxChanged(selection.selectionBoundingBox);
        if (m_showOnlySetter)
            m_showOnlySetter->onState(selection);
    });
    if (m_setup.displaySink) {
        m_showOnlySetter = std::make_unique<LidarShowOnlyPointsConfigSetter>(
            *m_setup.displaySink, segmentationHidePointsState(m_hidePoints->state()));
        m_highlightSetter = std::make_unique<LidarHighlightedPointsConfigSetter>(
            LidarHighlightedPointsConfigSetter::Variant::segmentation, *m_setup.displaySink,
            [this]() -> const LidarSegmentationSplitSelectionKind * {
                for (const auto &type : m_editor->figureToolTypes()) {
                    if (const auto *split =
                            dynamic_cast<const LidarSegmentationSplitSelectionKind *>(
                                m_editor->figureTool(type)))
                        return split;
                }
                return nullptr;
            },
            m_editor->state());
        m_editor->listen(
            this, [this](const EditorCubitState &state) { m_highlightSetter->onState(state); });
    }

    buildEditorArea();
}

void LidarSegmentationAnnotationEditor::showEvent(QShowEvent *event)
{
    ensureBuilt();
    QWidget::showEvent(event);
}

LidarSegmentationAnnotationEditor::~LidarSegmentationAnnotationEditor()
{
    delete m_chrome;
    m_chrome = nullptr;
    delete m_area;
    m_area = nullptr;
    m_showOnlySetter.reset();
    m_highlightSetter.reset();
    releaseLidarScreenEditor(m_hidePoints, m_setup.lifecycleCallbacks, m_editor);
}

void LidarSegmentationAnnotationEditor::createEditor()
{
    auto hidePoints = m_setup.toolsFactory->createHidePointsTool(*m_pointInScreenAreaChecker);
    m_hidePoints = hidePoints.get();
    LidarSegmentationEditorCubit::SegmentationSetup setup;
    for (const auto &config : m_actionConfigs)
        setup.editorActionCubits.push_back(config.cubit);
    if (auto tool = m_setup.toolsFactory->createSegmentationTool())
        setup.figureTools.push_back({m_setup.segmentationFigure->figureType(), std::move(tool)});
    setup.lidarSequence = m_setup.lidarSequence;
    setup.nonFigureTools.push_back(std::move(hidePoints));
    setup.segmentationFigure = m_setup.segmentationFigure;
    setup.boardTransformationProvider = []() -> board::BoardTransformation {
        throw std::logic_error("Not supported");
    };
    setup.reports = m_setup.reports;
    m_editor = std::make_unique<LidarSegmentationEditorCubit>(std::move(setup));
    // Its tools select neither cuboids nor polylines: the interactions are the handles'.
    m_contentInteractionsEditor = std::make_shared<LidarEditorContentInteractions>(
        *m_editor, LidarEditorContentInteractions::Setup{});
    try {
        m_setup.lifecycleCallbacks.created(*m_editor);
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintAndCaptureException(error);
    }
}

void LidarSegmentationAnnotationEditor::buildEditorArea()
{
    delete m_chrome;
    m_chrome = nullptr;
    delete m_area;
    m_areaKey = lidarEditorAreaKey(m_setup.lidarSequence.get());
    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("hv-lidar-editor-area:") + m_areaKey);
    m_area->setFocusPolicy(Qt::StrongFocus);
    layout()->addWidget(m_area);
    auto *areaLayout = new QVBoxLayout(m_area);
    areaLayout->setContentsMargins(0, 0, 0, 0);

    AnnotationEditorCommonUi::Setup common;
    if (!m_setup.editorListeners.empty())
        common.editorCubitListeners = m_setup.editorListeners;
    common.editorCubitGetter = [this](QWidget &) -> EditorCubit & { return *m_editor; };
    common.nonCanvasViewBuilder = [](QWidget &, std::function<void()>, QWidget *child) {
        return child;
    };
    common.contentInteractionsWatcherConfig =
        lidarContentInteractionsConfig(*m_raycaster, m_setup.contentInteractions,
                                       m_contentInteractionsEditor, m_setup.onIsolateFrame);
    common.canvasBuilder = [this](QWidget &context) -> QWidget * {
        LidarEditorCanvasContentView::Setup canvas;
        canvas.managers = m_setup.managers;
        canvas.managers.polylines3d = nullptr;
        canvas.managers.handles = nullptr;
        canvas.additionalMeshManagers = m_setup.additionalMeshManagers;
        canvas.editor = m_editor.get();
        canvas.viewerFactory = m_setup.viewerFactory;
        canvas.sceneSink = m_setup.sceneSink;
        canvas.onSceneInitialized = [this](CamerasManager &cameras, EditorRaycaster &) {
            onSceneInitialized(cameras);
        };
        return new LidarEditorCanvasContentView(std::move(canvas), &context);
    };
    auto *common_ui = new AnnotationEditorCommonUi(std::move(common), m_area);
    areaLayout->addWidget(common_ui);

    NonCanvasElementsViewApp::Config chrome;
    chrome.theme = m_setup.theme;
    chrome.editorActionConfigs = m_actionConfigs;
    chrome.toolTextConfigurations = m_setup.toolTexts;
    chrome.nonCommonToolActionsMapper = m_setup.presentationMapper;
    chrome.padding = m_setup.padding;
    chrome.bottomRightWidget = m_setup.bottomRightWidget;
    chrome.reports = m_setup.reports;
    m_chrome = new NonCanvasElementsViewApp(*m_editor, *m_area, std::move(chrome));
    // Made during the first show: children made then are not shown with their parent.
    m_area->show();
}

bool LidarSegmentationAnnotationEditor::handleKey(const EditorKeyEvent &event,
                                                  const PressedKeys &pressedKeys)
{
    return m_editor && m_editor->onHardwareKeyEvent(event, pressedKeys);
}

void LidarSegmentationAnnotationEditor::updateLidarSequence(
    std::shared_ptr<const kestrum::common::LidarSequence> sequence)
{
    m_setup.lidarSequence = std::move(sequence);
    m_pointsInSelectionFinder->setLidarSequence(m_setup.lidarSequence);
    if (m_editor && lidarEditorAreaKey(m_setup.lidarSequence.get()) != m_areaKey)
        buildEditorArea();
}

void LidarSegmentationAnnotationEditor::onSceneInitialized(CamerasManager &cameras)
{
    m_pointInScreenAreaChecker->setCamerasProvider(&cameras);
    m_raycaster->setCameraProvider(&cameras);
}

void LidarSegmentationAnnotationEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}

} // namespace annotation_editor
