#include "halvane/datasets/sequences/view/widgets/sequence_viewer_frame_data.h"

#include "halvane/datasets/sequences/cubit/ground_reconstruction_cubit.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/related_image_space_dataset_annotations_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_annotations_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/cubit/time_tracking_cubit.h"
#include "halvane/datasets/sequences/data/ground_klg.h"
#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"
#include "halvane/datasets/sequences/utils/sequence_viewer_performance_logger.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_service_parts.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_failed_frames_dialog.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_notifications.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state.h"
#include "halvane/datasets/sequences/view/windows/sequence_3d_space_frames.h"
#include "halvane/i18n/s.h"

#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>
#include <annotation_editor/editor_3d/visibility/lidar_frames_repository.h>
#include <annotation_editor/editor_3d/visibility/visible_points_controller.h>
#include <annotation_editor/lidar/utils/car_path_mesh_manager.h>
#include <annotation_editor/lidar/utils/cuboid_annotations_mesh_manager.h>
#include <annotation_editor/lidar/utils/distance_from_ego_barriers.h>
#include <annotation_editor/lidar/utils/lidar_data_mesh_manager.h>
#include <annotation_editor/lidar/utils/lidar_to_lidar_calibration_polyline_modifier.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/segmentation/labels_loader_cubit.h>
#include <kestrum_common/utils/common_app_interfaces.h>
#include <kestrum_common/utils/tree_provider.h>
#include <kestrum_common/ground/ground_surface.h>
#include <kestrum_telemetry/kestrum_telemetry_logger.h>
#include <kestrum_ui_kit/dialogs/ks_snackbar.h>

#include <QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

namespace halvane::sequences {

namespace {

const QString kFrameDataLoadedStep = QStringLiteral("onLidarSequenceDataLoaded");
const QString kFrameDataNewFramesStep = QStringLiteral("processNewFrames");
const QString kFrameDataAllLoadedStep = QStringLiteral("allFramesLoadedProcessing");
const QString kFrameDataLoadingStep = QStringLiteral("dataLoading");
constexpr double kFirstFrameCameraRaise = 5.0;
constexpr double kFirstFrameCameraBack = -12.0;
constexpr double kFirstFrameCameraPitch = -0.39269908169872414;
constexpr auto kHealthSnackbarDuration = std::chrono::seconds(10);

std::set<kestrum::common::LidarFrameKey>
frameDataKeysOf(const kestrum::common::LidarSequence &sequence)
{
    std::set<kestrum::common::LidarFrameKey> keys;
    for (const auto &frame : sequence.frames())
        keys.insert(frame.frameKey);
    return keys;
}

const kestrum::common::LidarFrame *frameDataFrameAt(const kestrum::common::LidarSequence &sequence,
                                                    int index)
{
    for (const auto &frame : sequence.frames()) {
        if (frame.index == index)
            return &frame;
    }
    return nullptr;
}

} // namespace

SequenceViewerFrameData::SequenceViewerFrameData(SequenceViewerState &state,
                                                 SequenceViewerSceneHolders *scene, QWidget &host,
                                                 SequenceViewerFrameDataServices services)
    : QObject(&host), m_state(&state), m_scene(scene), m_host(&host),
      m_services(std::move(services))
{}

SequenceViewerFrameData::~SequenceViewerFrameData() = default;

SequenceViewerFailedFramesDialog *SequenceViewerFrameData::failedFramesDialog() const
{
    return m_dialog.data();
}

bool SequenceViewerFrameData::released() const
{
    return !m_state || m_state->released();
}

void SequenceViewerFrameData::follow()
{
    if (released())
        return;
    auto *loader = sequenceViewerPart<LidarSequenceDataLoaderCubit>(
        m_state->dataLoaders.lidarSequenceDataLoaderCubit);
    if (!loader)
        return;
    onLoaderState(loader->state());
    loader->listen(this,
                   [this](const LidarSequenceDataLoaderState &state) { onLoaderState(state); });
}

void SequenceViewerFrameData::follow3dSpace(ChunkPointsVisualizationCubit *chunkPoints,
                                            bool showApproximation)
{
    if (m_spaceFrames || released())
        return;
    m_spaceFrames = new Sequence3dSpaceFrames(*m_state, chunkPoints, showApproximation, this);
    if (auto *loader = sequenceViewerPart<LidarSequenceDataLoaderCubit>(
            m_state->dataLoaders.lidarSequenceDataLoaderCubit))
        m_spaceFrames->onFramesShown(loader->state());
}

void SequenceViewerFrameData::onLoaderState(const LidarSequenceDataLoaderState &state)
{
    // Delivered from the event loop: a failure is reported and the next state handled.
    try {
        handleLoaderState(state);
    } catch (...) {
        kestrum::telemetry::debugPrintException(std::current_exception());
    }
}

void SequenceViewerFrameData::handleLoaderState(const LidarSequenceDataLoaderState &state)
{
    if (released())
        return;
    const auto keys = frameDataKeysOf(state.lidarSequenceData);
    const bool pending = state.frameLoadStatuses.count(FrameLoadStatus::pending) > 0;
    // A run whose last frame failed ends without a new frame: it still ends the loading.
    const bool endedWithoutNewFrames = m_hadPending && !pending;
    if (keys != m_heldKeys || endedWithoutNewFrames) {
        std::set<kestrum::common::LidarFrameKey> newKeys;
        std::set_difference(keys.begin(), keys.end(), m_heldKeys.begin(), m_heldKeys.end(),
                            std::inserter(newKeys, newKeys.end()));
        m_heldKeys = keys;
        onNewFrames(state, newKeys);
    }
    if (released())
        return;
    onLoadingFinished(state);
    if (m_hadPending && !pending)
        loadSavedGroundSurface();
    m_hadPending = pending;
}

std::optional<kestrum::common::LidarFrameKey> SequenceViewerFrameData::selectedKey() const
{
    const auto &selection = m_state->frameNavigation.frameSelectionController;
    if (!m_bootstrap.firstFrameSelected || !selection)
        return std::nullopt;
    const auto &frame = selection->state().selectedFrameState.frame();
    if (!frame)
        return std::nullopt;
    return frame->frameKey;
}

void SequenceViewerFrameData::onNewFrames(const LidarSequenceDataLoaderState &state,
                                          const std::set<kestrum::common::LidarFrameKey> &newKeys)
{
    auto &perf = *m_state->perfLogger;
    const auto &initial = m_state->configuration().initialState;
    const auto &loaded = state.lidarSequenceData;
    auto *selection = m_state->frameNavigation.frameSelectionController.get();
    const bool tracking = initial.cuboidTrackingUid.has_value();
    perf.logStart(kFrameDataLoadedStep);

    if (!newKeys.empty() && selection) {
        perf.logStart(kFrameDataNewFramesStep);
        std::vector<kestrum::common::LidarFrame> newFrames;
        for (const auto &frame : loaded.frames()) {
            if (newKeys.contains(frame.frameKey))
                newFrames.push_back(frame);
        }
        const auto selected = selectedKey();
        if (selected && m_scene) {
            for (const auto &frame : newFrames) {
                if (frame.frameKey != *selected)
                    m_scene->visiblePoints->initialHiddenFrameKeys().append(frame.frameKey.key);
            }
        }
        if (m_scene)
            m_scene->framesRepository->onNewFramesLoaded(newFrames);
        selection->onLoadedFramesChanged(
            std::make_shared<const kestrum::common::LidarSequence>(loaded), selected);

        if (auto *carPath = sequenceViewerPart<annotation_editor::CarPathMeshManager>(
                m_state->meshManagers.carPathMeshManager)) {
            const bool newer = !m_state->configuration().data.ownerFromLegacyHandle &&
                               m_services.newerEgoModelUser;
            carPath->loadCarPath(newFrames, newer
                                                ? annotation_editor::EgoVehicleModel::moltane2025
                                                : annotation_editor::EgoVehicleModel::kestrum1024);
        }

        if (m_scene) {
            for (const auto &frame : newFrames) {
                if (std::find(initial.hiddenFrames.begin(), initial.hiddenFrames.end(),
                              frame.index) != initial.hiddenFrames.end())
                    m_scene->visiblePoints->initialHiddenFrameKeys().append(frame.frameKey.key);
            }
        }
        hideFrames(initial.hiddenFrames, loaded);

        if (auto *points = sequenceViewerPart<annotation_editor::LidarDataMeshManager>(
                m_state->meshManagers.lidarDataMeshManager))
            points->scale(initial.lidarPointScale);

        if (!m_state->selectedFrameIndex && m_state->sequence().fields().totalPoints == 0 &&
            !newFrames.empty())
            m_state->selectedFrameIndex = newFrames.front().index;

        if (!m_bootstrap.firstFrameSelected && m_state->selectedFrameIndex &&
            *m_state->selectedFrameIndex >= 0 && !tracking) {
            if (const auto *frame = frameDataFrameAt(loaded, *m_state->selectedFrameIndex))
                selectFrame(*frame);
        } else if (m_bootstrap.firstFrameSelected && selected) {
            for (const auto &frame : newFrames) {
                if (frame.frameKey != *selected)
                    selection->hideFrame(frame.frameKey);
            }
        }
        if (initial.cuboidVisibility && m_state->visibility.cuboidVisibilityCubit)
            m_state->visibility.cuboidVisibilityCubit->show();
        perf.logEnd(kFrameDataNewFramesStep, QStringLiteral("%1 new frames").arg(newKeys.size()));
    }

    if (m_spaceFrames)
        m_spaceFrames->onFramesShown(state);

    const bool allLoaded = state.frameLoadStatuses.count(FrameLoadStatus::pending) == 0;
    if (allLoaded && m_services.timeTracking && m_services.pageMode &&
        m_services.pageMode() != DatasetSequenceDetailPageMode::viewer)
        m_services.timeTracking->startTimer();
    if (!m_bootstrap.firstFrameSelected && !m_state->selectedFrameIndex &&
        !loaded.frames().empty() && !tracking) {
        m_state->selectedFrameIndex = loaded.frames().front().index;
        selectFrame(loaded.frames().front());
    }
    if (allLoaded)
        onAllFramesLoaded(state);
    perf.logEnd(kFrameDataLoadedStep);
}

void SequenceViewerFrameData::onAllFramesLoaded(const LidarSequenceDataLoaderState &state)
{
    auto &perf = *m_state->perfLogger;
    perf.logStart(kFrameDataAllLoadedStep);
    const auto &loaded = state.lidarSequenceData;
    const auto &initial = m_state->configuration().initialState;

    kestrum::common::CuboidsByFrameKey cuboids;
    if (m_services.parseExportSnippetCuboids)
        cuboids = m_services.parseExportSnippetCuboids(loaded);
    if (auto *cuboidsLoader = sequenceViewerPart<kestrum::common::CuboidsLoaderCubit>(
            m_state->dataLoaders.cuboidsLoaderCubit))
        cuboidsLoader->onKestrumCuboidsLoaded(cuboids, true);

    if (initial.cuboidTrackingUid) {
        std::map<int, std::set<QUuid>> objectIds;
        for (const auto &frame : loaded.frames()) {
            auto &ids = objectIds[frame.index];
            const auto found = cuboids.find(frame.frameKey);
            if (found == cuboids.end())
                continue;
            for (const auto &cuboid : found->second)
                ids.insert(QUuid::fromString(cuboid.objectId));
        }
        m_state->selectedFrameIndex = sequenceViewerFrameForTrackedObject(
            objectIds, *initial.cuboidTrackingUid, m_state->selectedFrameIndex);
    }
    if (!loaded.frames().empty() && !m_state->selectedFrameIndex)
        m_state->selectedFrameIndex = loaded.frames().front().index;

    if (auto *cuboidMeshes = sequenceViewerPart<annotation_editor::CuboidAnnotationsMeshManager>(
            m_state->meshManagers.cuboidAnnotationsMeshManager))
        cuboidMeshes->sequence = loaded;
    if (auto *barriers =
            sequenceViewerPart<annotation_editor::DistanceFromEgoBarrierAnnotationsManager>(
                m_state->meshManagers.distanceFromEgoBarrierManager))
        barriers->onFramesLoaded(loaded.frames());
    if (m_services.relatedAnnotations)
        m_services.relatedAnnotations->onInitialLoadRequested();

    if ((!m_bootstrap.firstFrameSelected || initial.cuboidTrackingUid) &&
        m_state->selectedFrameIndex) {
        if (const auto *frame = frameDataFrameAt(loaded, *m_state->selectedFrameIndex))
            selectFrame(*frame);
    }
    if (auto *modifier =
            sequenceViewerPart<annotation_editor::LidarToLidarCalibrationPolylineModifier>(
                m_state->calibration.lidarToLidarCalibrationPolylineModifier))
        modifier->onFramesLoaded(loaded.frames());
    perf.logEnd(kFrameDataAllLoadedStep,
                QStringLiteral("%1 total frames").arg(loaded.frames().size()));
    validateLoadingHealth(state);
}

void SequenceViewerFrameData::selectFrame(const kestrum::common::LidarFrame &frame)
{
    auto *selection = m_state->frameNavigation.frameSelectionController.get();
    if (!selection)
        return;
    selection->goToFrame(frame);
    m_bootstrap.firstFrameSelected = true;
    placeCamera(frame);
    Q_EMIT redrawRequested();
}

void SequenceViewerFrameData::hideFrames(const std::vector<int> &indices,
                                         const kestrum::common::LidarSequence &loaded)
{
    auto *selection = m_state->frameNavigation.frameSelectionController.get();
    if (!selection)
        return;
    const auto &selectedFrame = selection->state().selectedFrameState.frame();
    for (const int index : indices) {
        if (selectedFrame && selectedFrame->index == index)
            continue;
        if (const auto *frame = frameDataFrameAt(loaded, index))
            selection->hideFrame(frame->frameKey);
    }
}

void SequenceViewerFrameData::placeCamera(const kestrum::common::LidarFrame &frame)
{
    auto *controller = sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
        m_state->viewer3dControllerCubit);
    if (!controller)
        return;
    const auto &initial = m_state->configuration().initialState;
    const auto parts = sequenceViewerFirstFrameCamera(initial.cameraPosition.has_value(),
                                                      initial.cameraRotation.has_value());
    if (!parts.rotationFromFrame && !parts.positionFromFrame)
        return;
    if (!m_bootstrap.takeCameraPlacement())
        return;
    if (parts.rotationFromFrame)
        controller->setCameraRotationFromQuaternion(frame.sensor.headingWithCalibrationDelta);
    if (parts.positionFromFrame) {
        controller->setCameraPositionFromVector(frame.sensor.positionWithCalibrationDelta +
                                                Eigen::Vector3d(0, 0, kFirstFrameCameraRaise));
        controller->moveCameraInCameraDirection(std::nullopt, kFirstFrameCameraBack);
        QPointer<annotation_editor::Viewer3dControllerCubit> guard(controller);
        QTimer::singleShot(0, this, [guard] {
            if (guard && !guard->isClosed())
                guard->rotateCamera(kFirstFrameCameraPitch);
        });
    }
}

void SequenceViewerFrameData::validateLoadingHealth(const LidarSequenceDataLoaderState &state)
{
    QStringList parts;
    if (auto *annotations = sequenceViewerPart<SequenceAnnotationsLoaderCubit>(
            m_state->dataLoaders.sequenceAnnotationsLoaderCubit)) {
        if (annotations->state().sequenceResults.hasError())
            parts << QStringLiteral("annotations");
        if (annotations->state().objectPipelineRes.hasError())
            parts << QStringLiteral("classification pipeline");
    }
    if (m_services.labelsLoader && m_services.labelsLoader->state().labels.hasError())
        parts << QStringLiteral("labels");
    if (const int failed = state.failedFrameCount(); failed > 0)
        parts << QStringLiteral("%1 frame(s)").arg(failed);
    if (parts.isEmpty() || !m_host)
        return;
    kestrum::ui_kit::KsSnackbarOptions options;
    options.duration = kHealthSnackbarDuration;
    const auto texts = S::maybeOf(m_host).value_or(S::current());
    const auto message =
        texts.feedback_sequenceViewer_dataLoadFailed(parts.join(QStringLiteral(", ")));
    if (auto *snackbars = kestrum::ui_kit::UIKitSnackbarHost::of(m_host))
        snackbars->show(message, kestrum::ui_kit::KsFeedbackVariant::error, options);
}

void SequenceViewerFrameData::onLoadingFinished(const LidarSequenceDataLoaderState &state)
{
    auto &perf = *m_state->perfLogger;
    const auto total = static_cast<int>(state.frameLoadStatuses.size());
    const int loadedCount = state.frameLoadStatuses.count(FrameLoadStatus::success);
    const int failedCount = state.frameLoadStatuses.count(FrameLoadStatus::error);
    if (loadedCount != m_lastLoggedLoaded) {
        m_lastLoggedLoaded = loadedCount;
        const auto step = QStringLiteral("frameDownload_%1_of_%2").arg(loadedCount).arg(total);
        perf.logStart(step);
        perf.logEnd(step, QStringLiteral("%1% done, %2 errors")
                              .arg(std::lround(state.progress * 100))
                              .arg(failedCount));
    }
    const auto finished = m_bootstrap.onLoaderState(state);
    if (finished.action == SequenceLoadingFinishedAction::stillLoading)
        return;
    if (finished.sendPerformanceEvent) {
        perf.logEnd(kFrameDataLoadingStep, QStringLiteral("%1 loaded, %2 errors out of %3")
                                               .arg(finished.loaded)
                                               .arg(finished.failed)
                                               .arg(total));
        sendPerformanceEvent(finished.failed, finished.loaded);
    }
    if (finished.action == SequenceLoadingFinishedAction::corsNotice && m_host) {
        SequenceViewerNotifications::showErrorNotification(
            m_host, FailedFramesDialogTexts::corsNotice(finished.failed, m_services.webOrigin),
            FailedFramesDialogTexts::corsNoticeTitle());
    } else if (finished.action == SequenceLoadingFinishedAction::failedFramesDialog) {
        showFailedFramesDialog();
    }
}

void SequenceViewerFrameData::sendPerformanceEvent(int failed, int loaded)
{
    auto &perf = *m_state->perfLogger;
    const auto summary = sequenceLoadPerformanceSummary(
        perf.getPerformanceSummary(loaded, perf.elapsedMs()), failed);
    const auto &dataset = m_state->configuration().data.datasetId;
    kestrum::api::Json properties = kestrum::api::Json::object();
    properties["sequence_uid"] =
        m_state->sequence().fields().uid.toString(QUuid::WithoutBraces).toStdString();
    properties["dataset_id"] =
        dataset ? (dataset->ownerName + QLatin1Char('/') + dataset->slug).toStdString()
                : std::string();
    for (const auto &[key, value] : summary.json().items())
        properties[key] = value;
    const QString name = QStringLiteral("sequence_load_performance");
    if (m_services.trackEvent) {
        m_services.trackEvent(name, kestrum::api::JsonObject(properties));
        return;
    }
    if (!m_host)
        return;
    if (auto *analytics = kestrum::common::findProvided<kestrum::common::CommonAnalytics>(m_host)) {
        const auto document = QJsonDocument::fromJson(QByteArray::fromStdString(properties.dump()));
        analytics->trackPlatformSpecificEvent(name, document.object().toVariantMap());
    }
}

void SequenceViewerFrameData::showFailedFramesDialog()
{
    // Opened after the current frame is drawn, and only while the page is there.
    QPointer<SequenceViewerFrameData> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || self->released() || !self->m_host)
            return;
        auto *loader = sequenceViewerPart<LidarSequenceDataLoaderCubit>(
            self->m_state->dataLoaders.lidarSequenceDataLoaderCubit);
        if (!loader)
            return;
        auto *dialog = new SequenceViewerFailedFramesDialog(*loader, self->m_host->window());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        self->m_dialog = dialog;
        connect(dialog, &SequenceViewerFailedFramesDialog::dialogEnded, self,
                &SequenceViewerFrameData::redrawRequested);
        dialog->open();
    });
}

void SequenceViewerFrameData::loadSavedGroundSurface()
{
    auto *ground = m_state->groundReconstructionCubit.get();
    const auto &sequence = m_state->sequence();
    const QUuid uid = sequence.fields().uid;
    if (!ground || m_groundFor == uid)
        return;
    m_groundFor = uid;
    ground->clearSurface();
    const auto &url = sequence.fields().groundUrl;
    if (!url || url->isEmpty() || !m_services.sequenceRepository)
        return;
    std::vector<kestrum::common::LidarSensor> sensors;
    for (const auto &frame : sequence.frames()) {
        if (frame.sensor())
            sensors.push_back(*frame.sensor());
    }
    fetchSavedGroundSurface(*url, uid, std::move(sensors));
}

QCoro::Task<void>
SequenceViewerFrameData::fetchSavedGroundSurface(QString url, QUuid uid,
                                                 std::vector<kestrum::common::LidarSensor> sensors)
{
    QPointer<SequenceViewerFrameData> self(this);
    std::optional<QByteArray> bytes;
    try {
        bytes = co_await m_services.sequenceRepository->fetchPhase1FileBytes(url);
    } catch (...) {
        // A ground file that cannot be fetched leaves the ground empty.
        co_return;
    }
    if (!self || self->released() || !bytes || self->m_state->sequence().fields().uid != uid)
        co_return;
    const auto decoded = ground_klg::decode(*bytes);
    if (!decoded || !decoded->surface || decoded->surface->isEmpty())
        co_return;
    const auto stamp = GroundReconstructionCubit::calibrationStampForSensors(sensors);
    const bool stale = !decoded->calibrationStamp.isEmpty() && decoded->calibrationStamp != stamp;
    if (auto *cubit = self->m_state->groundReconstructionCubit.get())
        cubit->applySavedSurface(decoded->surface, decoded->calibrationStamp, stale);
}

} // namespace halvane::sequences
