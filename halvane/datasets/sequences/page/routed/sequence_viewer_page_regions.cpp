#include "halvane/datasets/sequences/page/routed/sequence_viewer_page_regions.h"

#include "halvane/common/widgets/right_panel/right_panel_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/page/sequence_viewer_host.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_context.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/users/current_user_bloc.h"

#include <annotation_editor/editor/editor_cubit_listener.h>
#include <annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>

#include <QPointer>

namespace halvane::sequences {

std::vector<SegmentationFigureData>
segmentationFigureDataOf(const std::vector<annotation_editor::FigurePtr> &figures)
{
    std::vector<SegmentationFigureData> result;
    for (const auto &figure : figures) {
        const auto *segmentation =
            dynamic_cast<const annotation_editor::LidarSegmentationFigureKind *>(figure.get());
        if (!segmentation)
            continue;
        SegmentationFigureData data;
        for (const auto &entry : segmentation->frameSegmentations()) {
            if (entry.data)
                data.frames.emplace_back(entry.frameKey, *entry.data);
        }
        result.push_back(std::move(data));
    }
    return result;
}

SequenceIssueFormRequest sequencePageCreateIssueRequest(SequenceViewerWidget &viewer)
{
    const SequenceViewerContext context = viewer.context();
    SequenceIssueFormRequest request;
    const auto mode = viewer.state().environment().pageMode;
    request.toolName = issueFormToolName(mode, std::nullopt);
    const SequenceDetail &sequence = viewer.state().sequence();
    if (!sequence.frames().empty()) {
        request.firstFrameIndex = sequence.indicesRangeInSequence().first;
        request.lastFrameIndex = sequence.indicesRangeInSequence().last;
    }
    if (context.frameSelection) {
        if (const auto &frame = context.frameSelection->state().selectedFrameState.frame())
            request.currentFrameIndex = static_cast<int>(frame->index);
    }
    return request;
}

SegmentationSubmissionInputs sequencePageSegmentationSubmissionInputs(
    SequenceViewerWidget &viewer, TimeTrackingCubit *timeTracking, UploadAnnotationsFunction upload)
{
    const SequenceViewerContext context = viewer.context();
    SegmentationSubmissionInputs submission;
    submission.sequenceUid = viewer.state().sequence().fields().uid.toString(QUuid::WithoutBraces);
    submission.panoptic = SegmentationSubmission::isPanopticSequence(viewer.state().sequence());
    submission.timeTracking = timeTracking;
    submission.updatedFrameKeys = context.updatedFrameKeys;
    submission.submissionStatus = context.segmentationSubmissionStatus;
    submission.uploadAnnotations = std::move(upload);
    QPointer<SequenceViewerWidget> guard(&viewer);
    submission.figureData = [guard]() -> std::vector<SegmentationFigureData> {
        if (!guard)
            return {};
        const auto *figures =
            sequenceViewerPart<annotation_editor::CurrentFiguresTrackingEditorCubitListener>(
                guard->state().currentFiguresListener);
        return figures ? segmentationFigureDataOf(figures->currentFigures())
                       : std::vector<SegmentationFigureData>{};
    };
    QPointer<ChunkPointsVisualizationCubit> chunkPoints(context.chunkPointsVisualization);
    submission.chunkPointIndices = [chunkPoints]() -> ChunkPointIndicesByFrame {
        ChunkPointIndicesByFrame indices;
        if (!chunkPoints)
            return indices;
        for (const auto &[frameKey, points] : chunkPoints->state().chunkPointIndicesPerFrame)
            indices.emplace(frameKey, std::vector<std::int64_t>(points.begin(), points.end()));
        return indices;
    };
    return submission;
}

SequenceViewerRegionInputs sequencePageViewerRegions(
    const SequenceViewerHostInputs &inputs, users::CurrentUserBloc *currentUser,
    std::shared_ptr<QPointer<SequenceViewerWidget>> viewer, SequenceIssueFormOpener openIssueForm)
{
    SequenceViewerRegionInputs regions;
    regions.pageMode = inputs.pageMode;
    regions.rightPanelView = inputs.rightPanelSelection;
    regions.rightPanel = dynamic_cast<halvane::RightPanelCubit *>(inputs.rightPanel);
    regions.timeTracking = inputs.timeTracking;
    QPointer<users::CurrentUserBloc> user(currentUser);
    regions.user.current = [user]() -> std::optional<kestrum::api::User> {
        return user ? user->state().currentUser() : std::nullopt;
    };
    regions.user.changes = currentUser;
    const SequenceViewerConfig &config = inputs.configuration.config;
    regions.rightToolbarFlags.qcEnabled = config.qcEnabled;
    regions.rightToolbarFlags.sequenceToolsEnabled = config.sequenceToolsEnabled;
    if (openIssueForm) {
        regions.onCreateIssue = [openIssueForm, viewer] {
            if (viewer && *viewer)
                openIssueForm(**viewer, sequencePageCreateIssueRequest(**viewer));
        };
    }
    regions.makeSegmentationSubmission =
        [timeTracking = QPointer<TimeTrackingCubit>(inputs.timeTracking),
         upload = inputs.upload](SequenceViewerWidget &target, QObject *parent) {
            return new SegmentationSubmission(
                sequencePageSegmentationSubmissionInputs(target, timeTracking, upload), &target,
                parent);
        };
    return regions;
}

} // namespace halvane::sequences
