#include "halvane/datasets/sequences/page/routed/sequence_viewer_page_regions.h"

#include "halvane/common/widgets/right_panel/right_panel_cubit.h"
#include "halvane/datasets/sequences/cubit/ground_reconstruction_cubit.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/cubit/time_tracking_cubit.h"
#include "halvane/datasets/sequences/page/sequence_viewer_host.h"
#include "halvane/datasets/sequences/view/popups/cuboid_mask_request_flow.h"
#include "halvane/datasets/sequences/view/popups/sequence_viewer_popup_host.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/saving/sequence_viewer_calibration_saving.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_context.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/shared_widgets/three_js_ktx_loader.h"
#include "halvane/users/current_user_bloc.h"

#include <annotation_editor/editor/editor_cubit_listener.h>
#include <annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>

#include <QPointer>

#include <algorithm>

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
    submission.instanceRegistry = [guard]() -> SegmentationInstanceRegistry * {
        return guard ? guard->state().segmentation.instanceRegistry.get() : nullptr;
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
    std::shared_ptr<QPointer<SequenceViewerWidget>> viewer, SequenceIssueFormOpener openIssueForm,
    SequenceIssueHostServices issueServices)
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
    regions.issueServices = std::move(issueServices);
    regions.openObjectMask = [viewer](const QUuid &cuboidUid) {
        if (!viewer || !*viewer || !(*viewer)->popupHost())
            return;
        static_cast<void>((*viewer)->popupHost()->cuboidMasks().openForSelectedCuboid(cuboidUid));
    };
    return regions;
}

GroundSurfaceSubmissionInputs
sequencePageGroundSubmissionInputs(SequenceViewerWidget &viewer,
                                   DatasetSequenceRepository *repository)
{
    SequenceViewerState &state = viewer.state();
    GroundSurfaceSubmissionInputs inputs;
    inputs.groundReconstruction = state.groundReconstructionCubit.get();
    QPointer<LidarSequenceDataLoaderCubit> loader(sequenceViewerPart<LidarSequenceDataLoaderCubit>(
        state.dataLoaders.lidarSequenceDataLoaderCubit));
    inputs.loadIssues = [loader] {
        return loader ? GroundSurfaceSubmission::loadIssues(loader->state()) : QStringList();
    };
    inputs.datasetId = viewer.data().datasetId;
    const SequenceDetail &sequence = state.sequence();
    inputs.sequenceKey = sequence.fields().key;
    std::optional<QString> firstFrameKey;
    if (!sequence.frames().empty())
        firstFrameKey = sequence.frames().front().frameKey().key;
    inputs.firstFrameKey = [firstFrameKey] { return firstFrameKey; };
    std::vector<kestrum::common::LidarSensor> sensors;
    for (const auto &frame : sequence.frames()) {
        if (frame.sensor())
            sensors.push_back(*frame.sensor());
    }
    inputs.fullSequenceCalibrationStamp = [sensors = std::move(sensors)] {
        return GroundReconstructionCubit::calibrationStampForSensors(sensors);
    };
    if (repository) {
        inputs.upload = [repository](kestrum::common::DatasetId datasetId, QString frameKey,
                                     QByteArray fileBytes, QString sequenceKey) {
            return repository->uploadGroundSurface(std::move(datasetId), std::move(frameKey),
                                                   std::move(fileBytes), std::move(sequenceKey));
        };
    }
    return inputs;
}

std::function<void(const std::vector<annotation_editor::FigurePtr> &)>
sequencePageGroundSubmitted(std::shared_ptr<QPointer<SequenceViewerWidget>> viewer,
                            DatasetSequenceRepository *repository)
{
    auto submission = std::make_shared<QPointer<GroundSurfaceSubmission>>();
    return [viewer, repository,
            submission](const std::vector<annotation_editor::FigurePtr> &figures) {
        if (!viewer || !*viewer)
            return;
        SequenceViewerWidget &target = **viewer;
        if (!*submission)
            *submission = new GroundSurfaceSubmission(
                sequencePageGroundSubmissionInputs(target, repository), &target, &target);
        const bool hasGroundFigure =
            std::any_of(figures.begin(), figures.end(), [](const auto &figure) {
                return dynamic_cast<const annotation_editor::GroundReconstructionFigureKind *>(
                           figure.get()) != nullptr;
            });
        const auto *ground = target.state().groundReconstructionCubit.get();
        static_cast<void>((*submission)
                              ->onUserSubmitsGroundReconstruction(
                                  hasGroundFigure && ground ? ground->state().surface : nullptr));
    };
}

std::function<SequenceViewerCalibrationSaving(SequenceViewerWidget &viewer)>
sequencePageCalibrationSaving(DatasetSequenceRepository *sequences,
                              kestrum::common::DatasetBulkEditionRepository *bulkEditions)
{
    return [sequences, bulkEditions](SequenceViewerWidget &viewer) {
        return makeSequenceViewerCalibrationSaving(viewer, sequences, bulkEditions);
    };
}

void openSequencePageIssueForm(SequenceViewerWidget &viewer,
                               const SequenceIssueFormRequest &request)
{
    SequenceViewerRegions *regions = viewer.regions();
    if (!regions)
        return;
    SequenceIssueFormOptions options;
    options.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    options.editing = request.editing;
    options.issueUid = request.issueUid;
    options.objectUid = request.objectUid;
    options.toolNameFilter = request.toolNameFilter;
    options.defaultDescription = request.defaultDescription;
    options.defaultProblemName = request.defaultProblemName;
    if (!request.toolName.isEmpty())
        options.defaultToolName = request.toolName;
    static_cast<void>(regions->openIssueForm(std::move(options)));
}

std::shared_ptr<scene::Texture>
sequencePageSceneTextureOf(const kestrum::common::PooledTexture &pooled)
{
    const auto *ktx = dynamic_cast<const KtxPoolTexture *>(&pooled);
    return ktx ? ktx->sceneTexture() : nullptr;
}

} // namespace halvane::sequences
