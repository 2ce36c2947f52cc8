#include "halvane/datasets/sequences/view/right_panel/sequence_viewer_issue_host.h"

#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_notifications.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"

#include "kestrum_common/utils/navigation_guards.h"

#include <annotation_editor/editor/editor_cubit.h>
#include <annotation_editor/editor/editor_cubit_state.h>
#include <annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h>
#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>
#include <annotation_editor/lidar/utils/cuboid_render_info.h>
#include <annotation_editor/lidar/utils/polyline_annotations_3d_objects_manager.h>
#include <annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h>

#include <QCoroTask>

namespace halvane::sequences {

namespace {

annotation_editor::EditorCubit *issueHostEditor(QObject *editor)
{
    return dynamic_cast<annotation_editor::EditorCubit *>(editor);
}

// The editable or active cuboid track figure of the editor with the tracking uid.
annotation_editor::FigurePtr issueHostCuboidFigure(annotation_editor::EditorCubit *editor,
                                                   const QUuid &trackingUid)
{
    if (!editor)
        return {};
    for (const auto &figure : editor->state().editableAndActiveFigures()) {
        const auto *track =
            dynamic_cast<const annotation_editor::LidarCuboidTrackFigureKind *>(figure.get());
        if (track && track->cuboidTrack().trackingUid() == trackingUid)
            return figure;
    }
    return {};
}

QCoro::Task<void> askIssueHostGuards(kestrum::common::NavigationGuards *guards,
                                     QPointer<SequenceViewerWidget> viewer,
                                     std::function<void(bool)> decided)
{
    auto decision = kestrum::common::NavigationDecision::block;
    try {
        decision = co_await guards->canNavigate();
    } catch (const std::exception &) {
        // A failing guard keeps the frame.
    }
    if (viewer)
        decided(decision == kestrum::common::NavigationDecision::proceed);
}

} // namespace

SequenceViewerIssueHost::SequenceViewerIssueHost(SequenceViewerWidget &viewer,
                                                 SequenceIssueHostServices services)
    : m_viewer(&viewer), m_services(std::move(services))
{}

std::optional<std::pair<int, int>> SequenceViewerIssueHost::loadedFrameRange() const
{
    if (!m_viewer || m_viewer->state().sequence().frames().empty())
        return std::nullopt;
    const auto &navigation = m_viewer->state().frameNavigation;
    return std::make_pair(navigation.minFrameIndexLoaded, navigation.maxFrameIndexLoaded);
}

bool SequenceViewerIssueHost::navigationAllowed()
{
    const auto *guards = m_viewer ? m_viewer->context().navigationGuards : nullptr;
    return !guards || guards->size() == 0;
}

void SequenceViewerIssueHost::askNavigation(std::function<void(bool)> decided)
{
    auto *guards = m_viewer ? m_viewer->context().navigationGuards : nullptr;
    if (!guards || guards->size() == 0) {
        decided(m_viewer != nullptr);
        return;
    }
    static_cast<void>(askIssueHostGuards(guards, m_viewer, std::move(decided)));
}

bool SequenceViewerIssueHost::viewerShown() const
{
    return m_viewer && m_viewer->isVisible() && !m_viewer->state().released();
}

void SequenceViewerIssueHost::showErrorNotification(const QString &title, const QString &message,
                                                    std::chrono::milliseconds removeAfter)
{
    if (m_viewer)
        SequenceViewerNotifications::showErrorNotification(m_viewer, message, title,
                                                           removeAfter.count() > 0);
}

void SequenceViewerIssueHost::showSuccessNotification(const QString &title, const QString &message)
{
    if (m_viewer)
        SequenceViewerNotifications::showSuccessNotification(m_viewer, message, title);
}

void SequenceViewerIssueHost::setCameraPosition(std::optional<double> x, std::optional<double> y,
                                                std::optional<double> z)
{
    if (!m_viewer)
        return;
    if (auto *controller = sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
            m_viewer->state().viewer3dControllerCubit))
        controller->setCameraPosition(x, y, z);
}

void SequenceViewerIssueHost::setCameraRotation(std::optional<double> pitch,
                                                std::optional<double> roll,
                                                std::optional<double> yaw)
{
    if (!m_viewer)
        return;
    if (auto *controller = sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
            m_viewer->state().viewer3dControllerCubit))
        controller->setCameraRotation(pitch, roll, yaw);
}

void SequenceViewerIssueHost::applyVisualizationMode(
    const kestrum::common::VisualizationModeQueryParamsDefinition &mode)
{
    if (!m_viewer)
        return;
    if (auto *controller = sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
            m_viewer->state().viewer3dControllerCubit))
        controller->changeVisualizationModeByQueryParamsDefinition(mode);
}

void SequenceViewerIssueHost::replaceCameraViewports(const CameraViewports &viewports)
{
    if (m_viewer)
        m_viewer->state().imageSpaceViewports = viewports;
}

bool SequenceViewerIssueHost::knowsPolyline(const QUuid &uid) const
{
    if (!m_viewer)
        return false;
    const auto *polylines =
        sequenceViewerPart<annotation_editor::PolylineAnnotations3dObjectsManager>(
            m_viewer->state().meshManagers.polylineAnnotations3dObjectsManager);
    return polylines && polylines->getPolylineFigureByUid(uid) != nullptr;
}

void SequenceViewerIssueHost::isolateAndActivatePolyline(const QUuid &uid)
{
    if (!m_viewer)
        return;
    auto &state = m_viewer->state();
    auto *polylines = sequenceViewerPart<annotation_editor::PolylineAnnotations3dObjectsManager>(
        state.meshManagers.polylineAnnotations3dObjectsManager);
    if (!polylines)
        return;
    const auto figure = polylines->getPolylineFigureByUid(uid);
    if (!figure)
        return;
    polylines->isolatePolylineObject3d(uid);
    if (auto *editor = issueHostEditor(state.universalEditorCubit))
        editor->onFigureActivated(annotation_editor::FigurePtr(figure));
}

bool SequenceViewerIssueHost::hasCuboidFigure(const QUuid &trackingUid) const
{
    return m_viewer &&
           static_cast<bool>(issueHostCuboidFigure(
               issueHostEditor(m_viewer->state().cuboidEditor.cuboidEditorCubit), trackingUid));
}

void SequenceViewerIssueHost::activateCuboidFigure(const QUuid &trackingUid)
{
    if (!m_viewer)
        return;
    auto *editor = issueHostEditor(m_viewer->state().cuboidEditor.cuboidEditorCubit);
    if (const auto figure = issueHostCuboidFigure(editor, trackingUid))
        editor->onFigureActivated(figure);
}

void SequenceViewerIssueHost::enterCuboidGridLayout()
{
    if (!m_viewer)
        return;
    const auto context = m_viewer->context();
    if (context.cuboidIsolation)
        context.cuboidIsolation->changeIsolationSetting(true);
    if (context.editorLayout)
        context.editorLayout->setEditorLayoutType(EditorLayoutType::cuboidsGrid);
}

void SequenceViewerIssueHost::deleteIssue(const QUuid &issueUid)
{
    if (m_services.deleteIssue)
        m_services.deleteIssue(issueUid);
}

QUrl SequenceViewerIssueHost::appBaseUrl() const
{
    return m_services.appBaseUrl ? m_services.appBaseUrl() : QUrl();
}

QString SequenceViewerIssueHost::issueNavigationPath(const SequenceIssueRecord &issue) const
{
    return m_services.issueNavigationPath ? m_services.issueNavigationPath(issue) : QString();
}

} // namespace halvane::sequences
