#include "halvane/datasets/sequences/view/widgets/sequence_viewer_regions.h"

#include "halvane/common/views/common_palette.h"
#include "halvane/common/widgets/right_panel/right_panel_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_metrics_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_top_down_view_controller.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/right_panel/editor_right_toolbar.h"
#include "halvane/datasets/sequences/view/right_panel/sequence_issue_navigator.h"
#include "halvane/datasets/sequences/view/right_panel/sequence_merge_highlight.h"
#include "halvane/datasets/sequences/view/saving/segmentation_task_submit_button.h"
#include "halvane/datasets/sequences/view/saving/segmentation_submission.h"
#include "halvane/datasets/sequences/view/saving/sequence_task_submission.h"
#include "halvane/datasets/sequences/view/saving/submit_annotations_button.h"
#include "halvane/datasets/sequences/view/settings/annotation_opacity_settings.h"
#include "halvane/datasets/sequences/view/settings/viewer_3d_settings_right_panel_view.h"
#include "halvane/datasets/sequences/view/toolbar/image_overlay_layers.h"
#include "halvane/datasets/sequences/view/toolbar/sequence_viewer_isolate_box_button.h"
#include "halvane/datasets/sequences/view/widgets/segmentation_submission_status_cubit.h"
#include "halvane/datasets/sequences/view/widgets/sequence_navigation_tips_dialog.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h"

#include <annotation_editor/editor/editor_cubit.h>
#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>
#include <annotation_editor/editor_3d/controls/camera_control_type_cubit.h>
#include <annotation_editor/editor_3d/interactions/cursor_ray_change_notifier.h>
#include <annotation_editor/editor_3d/ruler/distance_from_ego_ruler_cubit.h>
#include <annotation_editor/editor_3d/settings/viewer_3d_user_settings_cubit.h>
#include <annotation_editor/editor_3d/visibility/angular_hide_filter_cubit.h>
#include <annotation_editor/lidar/bloc/equidistant_compression_settings_cubit.h>
#include <annotation_editor/lidar/bloc/point_cloud_polyline_rendering_settings_cubit.h>
#include <annotation_editor/lidar/utils/lidar_data_mesh_manager.h>

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace halvane::sequences {

namespace {

constexpr double kRegionsDefaultPanelWidth = 500;

// A strip or column that paints the page canvas behind its children.
class RegionsCanvasColumn final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        (void)event;
        QPainter painter(this);
        painter.fillRect(rect(), common_palette::canvas(this));
    }
};

} // namespace

bool sequenceViewerModeHasSaveButton(DatasetSequenceDetailPageMode mode)
{
    return mode == DatasetSequenceDetailPageMode::editorSegmentation;
}

SequenceViewerRegions::SequenceViewerRegions(SequenceViewerWidget &viewer,
                                             SequenceViewerRegionInputs inputs, QWidget *body,
                                             QWidget *parent)
    : QWidget(parent), m_viewer(viewer), m_inputs(std::move(inputs))
{
    if (!m_inputs.openNavigationTips)
        m_inputs.openNavigationTips = [this] { showSequenceNavigationTips(this); };
    setObjectName(QStringLiteral("hv-datasets-sequences-viewer-regions"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_leftHost = new RegionsCanvasColumn(this);
    m_leftHost->setObjectName(QStringLiteral("hv-datasets-sequences-left-toolbar-region"));
    m_leftHost->setFixedWidth(SequenceToolbar::kWidth);
    m_leftLayout = new QVBoxLayout(m_leftHost);
    m_leftLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_leftHost);

    auto *bodyColumn = new QWidget(this);
    bodyColumn->setObjectName(QStringLiteral("hv-datasets-sequences-body-region"));
    auto *bodyLayout = new QVBoxLayout(bodyColumn);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    body->setParent(bodyColumn);
    bodyLayout->addWidget(body, 1);
    m_bodyLayout = bodyLayout;
    row->addWidget(bodyColumn, 1);

    if (!m_inputs.segmentationSubmission && m_inputs.makeSegmentationSubmission)
        m_inputs.segmentationSubmission = m_inputs.makeSegmentationSubmission(m_viewer, this);
    buildEditorActions();
    if (m_actions)
        bodyLayout->addWidget(m_actions);

    buildRightPanel();
    if (m_panel)
        row->addWidget(m_panel);

    auto *rightHost = new RegionsCanvasColumn(this);
    rightHost->setObjectName(QStringLiteral("hv-datasets-sequences-right-toolbar-region"));
    rightHost->setFixedWidth(SequenceToolbar::kWidth);
    auto *rightLayout = new QVBoxLayout(rightHost);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    if (m_inputs.rightPanel) {
        EditorRightToolbarInputs toolbar;
        toolbar.selectedView = m_inputs.rightPanelView;
        toolbar.panel = m_inputs.rightPanel;
        toolbar.metrics =
            m_inputs.metrics
                ? m_inputs.metrics
                : sequenceViewerPart<SequenceMetricsCubit>(m_viewer.state().sequenceMetricsCubit);
        toolbar.pageMode = m_inputs.pageMode;
        toolbar.flags = m_inputs.rightToolbarFlags;
        toolbar.currentUser = m_inputs.user.current;
        toolbar.userChanges = m_inputs.user.changes;
        m_rightToolbar = new EditorRightToolbar(std::move(toolbar), rightHost);
        rightLayout->addWidget(m_rightToolbar);
    } else {
        rightLayout->addStretch(1);
    }
    row->addWidget(rightHost);

    rebuildLeftToolbar();

    // Its card lies over the 3D space of the window layout.
    m_isolateBox = new SequenceIsolateBoxValue(this);
}

SequenceViewerRegions::~SequenceViewerRegions()
{
    // The settings view goes before the holders it edits.
    delete m_panel;
}

SequenceToolbarInputs SequenceViewerRegions::leftToolbarInputs() const
{
    auto &state = m_viewer.state();
    const auto context = m_viewer.context();
    SequenceToolbarInputs inputs;
    inputs.layers.cuboidVisibility = context.cuboidVisibility;
    inputs.layers.polylinesVisibility = context.polylines4DVisibility;
    inputs.layers.cameraImagePanels = context.cameraImagePanelVisibility;
    inputs.layers.groundReconstruction = context.groundReconstruction;
    inputs.layers.overlay = imageOverlayLayersOf(context.imageWithOverlay);
    inputs.layers.hasThreeDData = sequenceViewerPart<annotation_editor::LidarDataMeshManager>(
                                      state.meshManagers.lidarDataMeshManager) != nullptr;
    inputs.viewer3dController = sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
        state.viewer3dControllerCubit);
    inputs.cameraCalibration = context.cameraCalibration;
    inputs.topDownView = sequenceViewerPart<Top2DViewController>(state.top2DViewController);
    inputs.carPathVisibility = context.carPathVisibility;
    inputs.qcEnabled = m_inputs.rightToolbarFlags.qcEnabled;
    inputs.pointsChunkBox = m_viewer.data().pointsChunkBox;
    inputs.onCreateIssue = m_inputs.onCreateIssue;
    if (!inputs.onCreateIssue && m_inputs.issueForm)
        inputs.onCreateIssue = [self = QPointer<const SequenceViewerRegions>(this)] {
            if (!self)
                return;
            SequenceIssueFormOptions options;
            options.alignment = Qt::AlignLeft | Qt::AlignVCenter;
            static_cast<void>(self->openIssueForm(std::move(options)));
        };
    inputs.openNavigationTips = m_inputs.openNavigationTips;
    inputs.pageMode = m_inputs.pageMode;
    inputs.timeTracking = m_inputs.timeTracking;
    inputs.rightPanelView = m_inputs.rightPanelView;
    inputs.rightPanel = m_inputs.rightPanel;
    inputs.frameSelection = context.frameSelection;
    inputs.layoutController = context.multiWindowLayoutController;
    inputs.editorLayout = context.editorLayout;
    inputs.cuboidIsolation = context.cuboidIsolation;
    inputs.distanceRuler = m_viewer.parts().scene().distanceFromEgoRuler.get();
    inputs.chunkPoints = context.chunkPointsVisualization;
    inputs.user = m_inputs.user;
    return inputs;
}

void SequenceViewerRegions::rebuildLeftToolbar()
{
    if (m_leftToolbar) {
        m_leftLayout->removeWidget(m_leftToolbar);
        delete m_leftToolbar.data();
    }
    m_leftToolbar = new SequenceToolbar(leftToolbarInputs(), m_leftHost);
    m_leftLayout->addWidget(m_leftToolbar);
}

void SequenceViewerRegions::setFramesHeld(bool held)
{
    if (m_framesHeld == held)
        return;
    m_framesHeld = held;
    renderPanel();
}

void SequenceViewerRegions::setFooter(QWidget *footer)
{
    m_bodyLayout->insertWidget(1, footer);
}

void SequenceViewerRegions::buildRightPanel()
{
    if (!m_inputs.rightPanel || !m_inputs.rightPanelView)
        return;
    auto &viewer3dSettings = *m_viewer.parts().services().viewer3dSettings;
    auto &clock = *m_viewer.parts().services().clock;
    m_userSettings =
        std::make_unique<annotation_editor::Viewer3dUserSettingsCubit>(viewer3dSettings);
    m_cameraControlType = std::make_unique<annotation_editor::CameraControlTypeCubit>(
        viewer3dSettings, annotation_editor::CameraControlType::mouseAndKeyboard);
    // The scene's polylines follow the one drawing-settings holder this panel changes.
    m_polylineRendering = m_viewer.parts().scene().polylineRendering.get();
    m_projectionCorrection =
        std::make_unique<annotation_editor::EquidistantCompressionSettingsCubit>(viewer3dSettings,
                                                                                 clock);
    if (auto *opacity = m_viewer.parts().services().annotationOpacity)
        m_annotationOpacity = std::make_unique<AnnotationOpacityCubitSource>(*opacity);

    if (!m_inputs.panelViews)
        buildDefaultPanelViews();
    m_panel = new RegionsCanvasColumn(this);
    m_panel->setObjectName(QStringLiteral("hv-datasets-sequences-right-panel"));
    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, 0, 0, 0);
    m_panelStack = new SequenceViewerRightPanelStack(
        *m_inputs.rightPanelView,
        [this](RightPanelSelectedView view, QWidget *parent) {
            return buildPanelView(view, parent);
        },
        m_panel);
    column->addWidget(m_panelStack);
    connect(m_inputs.rightPanel, &kestrum::core::StateHolder::stateChanged, this,
            [this] { renderPanel(); });
    renderPanel();
}

QWidget *SequenceViewerRegions::buildPanelView(RightPanelSelectedView view, QWidget *parent)
{
    if (view != RightPanelSelectedView::settings && m_defaultPanelViews)
        return m_defaultPanelViews->build(view, parent);
    if (view != RightPanelSelectedView::settings)
        return m_inputs.panelViews ? m_inputs.panelViews(view, parent) : nullptr;
    auto &state = m_viewer.state();
    Viewer3dSettingsHolders holders;
    holders.userSettings = m_userSettings.get();
    holders.cameraControlType = m_cameraControlType.get();
    holders.polylineRendering = m_polylineRendering;
    holders.cursorRay = sequenceViewerPart<annotation_editor::CursorRayChangeNotifier>(
        state.cursorRayChangeNotifier);
    holders.angularFilter = m_viewer.parts().scene().angularHideFilter.get();
    holders.projectionCorrection = m_projectionCorrection.get();
    holders.annotationOpacity = m_annotationOpacity.get();
    // The sections open and close, so the panel scrolls when they outgrow it.
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("hv-datasets-sequences-settings-panel-scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made under the panel so that it takes the theme of the page it lies in.
    scroll->setWidget(new Viewer3dSettingsRightPanelView(holders, scroll));
    return scroll;
}

void SequenceViewerRegions::renderPanel()
{
    if (!m_panel)
        return;
    const auto &panelState = m_inputs.rightPanel->state();
    const double width =
        panelState.panelWidth > 0 ? panelState.panelWidth : kRegionsDefaultPanelWidth;
    m_panel->setFixedWidth(static_cast<int>(std::lround(width)));
    m_panel->setVisible(m_framesHeld && !panelState.isClosed);
}

void SequenceViewerRegions::buildEditorActions()
{
    auto *status = m_viewer.state().segmentation.submissionStatusNotifierCubit.get();
    auto *submission = m_inputs.segmentationSubmission;
    if (!status || !submission)
        return;
    m_actions = new RegionsCanvasColumn(this);
    m_actions->setObjectName(QStringLiteral("hv-datasets-sequences-editor-actions"));
    m_actions->setFixedHeight(kActionRowHeight);
    auto *row = new QHBoxLayout(m_actions);
    // The button keeps its own height, centred in the row.
    row->setContentsMargins(8, 0, 8, 0);
    // The finish-task button at the start when the host ends tasks, the Save button at the end.
    if (m_viewer.state().configuration().callbacks.onTaskFinished) {
        QPointer<SequenceViewerWidget> viewer(&m_viewer);
        m_taskSubmitButton = new SegmentationTaskSubmitButton(
            *status, m_viewer.context().updatedFrameKeys, submission->canSave(),
            [viewer] {
                if (viewer && viewer->taskSubmission())
                    viewer->taskSubmission()->onSubmitTaskPressed();
            },
            m_actions);
        row->addWidget(m_taskSubmitButton, 0, Qt::AlignVCenter);
        connect(submission, &SegmentationSubmission::canSaveChanged, m_taskSubmitButton,
                [button = m_taskSubmitButton](bool canSave) { button->setCanSave(canSave); });
    }
    row->addStretch(1);
    QPointer<SegmentationSubmission> target(submission);
    m_saveButton = new SubmitAnnotationsButton(
        *status, submission->canSave(),
        [target](SegmentationUploadProgress progress) {
            if (target)
                static_cast<void>(target->save(std::move(progress)));
        },
        m_viewer.state().configuration().config.loadingIndicatorType, m_actions);
    m_saveButton->setFixedWidth(kSaveButtonWidth);
    row->addWidget(m_saveButton, 0, Qt::AlignVCenter);
    connect(submission, &SegmentationSubmission::canSaveChanged, m_saveButton,
            [button = m_saveButton](bool canSave) { button->setSaveEnabled(canSave); });
    if (m_inputs.pageMode)
        connect(m_inputs.pageMode, &kestrum::core::StateHolder::stateChanged, this,
                [this] { renderActions(); });
    renderActions();
}

void SequenceViewerRegions::renderActions()
{
    const auto mode = m_inputs.pageMode ? m_inputs.pageMode->state().currentMode
                                        : m_viewer.state().environment().pageMode;
    m_actions->setVisible(sequenceViewerModeHasSaveButton(mode));
}

SequenceIssueFormDialog *
SequenceViewerRegions::openIssueForm(SequenceIssueFormOptions options) const
{
    SequenceIssueFormEnvironment environment;
    environment.holder = m_inputs.issueForm;
    environment.pageMode = m_inputs.pageMode;
    environment.fallbackMode = m_viewer.state().environment().pageMode;
    const auto &sequence = m_viewer.state().sequence();
    environment.sequenceUid = sequence.fields().uid;
    if (!sequence.frames().empty()) {
        environment.firstFrameIndex = sequence.indicesRangeInSequence().first;
        environment.lastFrameIndex = sequence.indicesRangeInSequence().last;
    }
    QPointer<kestrum::common::FrameSelectionAndVisibilityControllerCubit> frames(
        m_viewer.context().frameSelection);
    environment.currentFrameIndex = [frames]() -> std::optional<int> {
        if (!frames)
            return std::nullopt;
        const auto &frame = frames->state().selectedFrameState.frame();
        return frame ? std::optional(frame->frameKey.index) : std::nullopt;
    };
    environment.currentQueryParams = m_viewer.state().configuration().callbacks.currentQueryParams;
    environment.view = m_inputs.issueFormView;
    return displayAnnotationIssueForm(this, std::move(environment), std::move(options));
}

void SequenceViewerRegions::buildDefaultPanelViews()
{
    auto &state = m_viewer.state();
    const auto context = m_viewer.context();
    m_issueHost = std::make_unique<SequenceViewerIssueHost>(m_viewer, m_inputs.issueServices);
    m_issueNavigator = new SequenceIssueNavigator(*m_issueHost, *context.frameSelection,
                                                  context.multiWindowLayoutController, this);
    QPointer<SequenceIssueNavigator> navigator(m_issueNavigator);
    QPointer<SequenceViewerRegions> self(this);

    SequenceRightPanelViewInputs panel;
    panel.sequence = &state.sequence();
    panel.frameSelection = context.frameSelection;
    panel.labelsTab = &state.sidePanelLabelsViewCurrentTab;
    panel.content = m_inputs.panelContent;
    panel.calibration.cameraCalibration = context.cameraCalibration;
    panel.calibration.lidarCalibrationPermission = context.lidarCalibrationPermission;
    panel.calibration.autoCalibration = context.autoCalibration;
    QPointer<SegmentationSubmission> submission(m_inputs.segmentationSubmission);
    panel.labels.canSaveChanged = [submission] {
        if (submission)
            submission->updateCanSave(true);
    };
    panel.labels.mergeCandidatesChanged = [self](const std::set<int> &instanceIds) {
        if (!self)
            return;
        auto &viewerState = self->m_viewer.state();
        highlightSequenceMergeCandidates(
            sequenceViewerPart<annotation_editor::LidarDataMeshManager>(
                viewerState.meshManagers.lidarDataMeshManager),
            dynamic_cast<annotation_editor::EditorCubit *>(
                viewerState.segmentation.segmentationEditorCubit),
            instanceIds);
    };
    panel.labels.colorModeChanged = state.configuration().callbacks.onAnnotationsColorModeChanged;
    panel.labels.reportIssue = [self](const SequenceIssueFormOptions &options) {
        if (!self)
            return;
        auto centred = options;
        centred.alignment = Qt::AlignCenter;
        centred.editing = false;
        static_cast<void>(self->openIssueForm(std::move(centred)));
    };
    panel.labels.openObjectMask = m_inputs.openObjectMask;
    panel.issues.deleteIssue = [self, navigator](const SequenceIssueRecord &issue) {
        if (self && navigator)
            navigator->deleteIssueWithConfirmation(issue, self);
    };
    panel.issues.editIssue = [self](const SequenceIssueRecord &issue) {
        if (!self)
            return;
        SequenceIssueFormOptions options;
        options.editing = true;
        options.issueUid = issue.uid;
        options.objectUid = issue.objectUid;
        static_cast<void>(self->openIssueForm(std::move(options)));
    };
    panel.issues.goToIssue = [navigator](const SequenceIssueRecord &issue) {
        if (navigator)
            navigator->navigateToIssue(issue);
    };
    panel.issues.copyLink = [navigator](const SequenceIssueRecord &issue) {
        if (navigator)
            static_cast<void>(navigator->copyIssueLink(issue));
    };
    panel.metrics.objectWarning = [navigator](int frameIndex, const QUuid &trackingUid,
                                              const std::optional<QString> &cameraId) {
        if (navigator)
            navigator->handleObjectWarningTap(frameIndex, trackingUid, cameraId);
    };
    panel.metrics.polylineWarning = [navigator](int frameIndex, const QUuid &polylineUid,
                                                const std::optional<QString> &elementId) {
        if (navigator)
            navigator->handlePolylineWarningTap(frameIndex, polylineUid, elementId);
    };
    panel.selectView = [views = QPointer<RightPanelSelectedViewCubit>(m_inputs.rightPanelView)](
                           RightPanelSelectedView view) {
        if (views)
            views->selectView(view);
    };
    m_defaultPanelViews = new SequenceRightPanelViews(std::move(panel), this);
}

} // namespace halvane::sequences
