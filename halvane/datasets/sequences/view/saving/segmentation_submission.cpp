#include "halvane/datasets/sequences/view/saving/segmentation_submission.h"

#include "halvane/datasets/sequences/cubit/time_tracking_cubit.h"
#include "halvane/datasets/sequences/cubit/updated_frame_keys_cubit.h"
#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/view/saving/sequence_save_error_message.h"
#include "halvane/datasets/sequences/view/widgets/segmentation_submission_status_cubit.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_notifications.h"
#include "halvane/i18n/s.h"

#include <kestrum_api/extensions/api_http_exception.h>
#include <kestrum_telemetry/kestrum_telemetry_logger.h>
#include <platform/console/console_print.h>

#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <chrono>

namespace halvane::sequences {

namespace {

QString segmentationFrameKeysText(const std::vector<kestrum::common::LidarFrameKey> &keys)
{
    QStringList texts;
    for (const auto &key : keys)
        texts.push_back(key.key);
    return QStringLiteral("[") + texts.join(QStringLiteral(", ")) + QStringLiteral("]");
}

QString segmentationFlagText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// All frames of the first figure data, in its order, then the updated keys not yet included.
std::vector<kestrum::common::LidarFrameKey>
segmentationKeysWithWholeFigure(const SegmentationFigureData &figure,
                                const std::vector<kestrum::common::LidarFrameKey> &updated)
{
    std::vector<kestrum::common::LidarFrameKey> keys;
    const auto add = [&keys](const kestrum::common::LidarFrameKey &key) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            keys.push_back(key);
    };
    for (const auto &frame : figure.frames)
        add(frame.first);
    for (const auto &key : updated)
        add(key);
    return keys;
}

} // namespace

UploadAnnotationsFunction uploadAnnotationsThroughRepository(
    DatasetSequenceRepository &repository, kestrum::common::LabelsLoaderCubit &labels,
    QString annotatorUid, std::optional<QString> sessionUid, std::optional<QString> taskUid)
{
    return [&repository, &labels, annotatorUid, sessionUid, taskUid](
               SegmentationUploadArguments arguments) -> QCoro::Task<SegmentationUploadOutcome> {
        SegmentationUploadRequest request;
        request.annotatorUid = annotatorUid;
        request.sequenceUid = arguments.sequenceUid;
        request.figureDataList = std::move(arguments.figureDataList);
        request.updatedFrameKeys = std::move(arguments.frameKeys);
        request.durationSeconds = arguments.durationSeconds;
        request.startTime = arguments.startTime;
        request.batchUid = arguments.entryUid;
        request.instanceMetadataMap = std::move(arguments.instanceMap);
        request.onFileCountCalculated = arguments.progress.onFileCountCalculated;
        request.onFileUploadError = arguments.progress.onFileUploadError;
        request.onFileUploadSuccess = arguments.progress.onFileUploadSuccess;
        request.panopticMode = arguments.panoptic;
        request.sessionUid = sessionUid;
        request.taskUid = taskUid;
        try {
            const auto result = co_await repository.uploadAnnotations(std::move(request), labels);
            if (result.error)
                co_return SegmentationUploadOutcome{std::make_exception_ptr(*result.error)};
            co_return SegmentationUploadOutcome{};
        } catch (...) {
            co_return SegmentationUploadOutcome{std::current_exception()};
        }
    };
}

SegmentationSubmission::SegmentationSubmission(SegmentationSubmissionInputs inputs,
                                               QWidget *context, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_context(context)
{
    if (!m_inputs.showError) {
        m_inputs.showError = [context = QPointer<QWidget>(context)](const QString &title,
                                                                    const QString &message) {
            if (context)
                SequenceViewerNotifications::showErrorNotification(context, message, title);
        };
    }
}

bool SegmentationSubmission::isPanopticSequence(const SequenceDetail &sequence)
{
    const auto &labels = sequence.knownLabels();
    return std::any_of(labels.begin(), labels.end(),
                       [](const auto &label) { return label.isCountable; });
}

void SegmentationSubmission::updateCanSave(bool value)
{
    if (m_canSave == value)
        return;
    m_canSave = value;
    Q_EMIT canSaveChanged(value);
}

QCoro::Task<void> SegmentationSubmission::save(SegmentationUploadProgress progress)
{
    const auto figures =
        m_inputs.figureData ? m_inputs.figureData() : std::vector<SegmentationFigureData>{};
    if (figures.empty()) {
        if (m_context) {
            const auto texts = S::of(m_context);
            m_inputs.showError(texts.common_generalErrorTitle(),
                               texts.segmentationSubmission_noData());
        }
        co_return;
    }
    (void)co_await sendSegmentationLabelsToServer(std::move(progress));
}

QCoro::Task<bool>
SegmentationSubmission::sendSegmentationLabelsToServer(SegmentationUploadProgress progress)
{
    auto figures =
        m_inputs.figureData ? m_inputs.figureData() : std::vector<SegmentationFigureData>{};
    if (figures.empty() || !m_inputs.timeTracking)
        co_return true;
    auto &timeTracking = *m_inputs.timeTracking;
    if (!timeTracking.state().startedAt || !timeTracking.state().batchUid) {
        // The work record needs a timing batch; a save right after another one (which closes
        // the batch) or before any tracked activity starts one now rather than dropping work.
        if (timeTracking.state().isRunning)
            timeTracking.pauseTimer();
        timeTracking.startTimer();
    }
    const auto &tracked = timeTracking.state();
    if (!tracked.startedAt || !tracked.batchUid)
        co_return false;
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(timeTracking.getDurationToSubmit());
    co_return co_await submitSegmentation(std::move(figures), seconds.count(), *tracked.startedAt,
                                          *tracked.batchUid, std::move(progress));
}

QCoro::Task<bool>
SegmentationSubmission::submitSegmentation(std::vector<SegmentationFigureData> figureDataList,
                                           std::int64_t durationSeconds, QDateTime startTime,
                                           QUuid entryUid, SegmentationUploadProgress progress)
{
    QPointer<SegmentationSubmission> self(this);
    auto *status = m_inputs.submissionStatus;
    QPointer<SegmentationSubmissionStatusCubit> statusGuard(status);
    if (status)
        status->setSubmitting(true);
    std::exception_ptr failure;
    try {
        SegmentationInstanceRegistry *registry =
            m_inputs.instanceRegistry ? m_inputs.instanceRegistry() : nullptr;
        std::optional<QMap<QString, QString>> instanceMap;
        if (m_inputs.panoptic && registry)
            instanceMap = registry->toMetadataMap();
        const bool mapDirty = registry && registry->isMapDirty();
        auto frameKeys = m_inputs.updatedFrameKeys ? m_inputs.updatedFrameKeys->state().frameKeys
                                                   : std::vector<kestrum::common::LidarFrameKey>{};
        platform::debugPrint(
            QStringLiteral("[SegSubmit] Starting submission: figureDataList.length=%1, "
                           "updatedFrameKeys.length=%2, isPanoptic=%3, isMapDirty=%4")
                .arg(figureDataList.size())
                .arg(frameKeys.size())
                .arg(segmentationFlagText(m_inputs.panoptic), segmentationFlagText(mapDirty)));
        platform::debugPrint(QStringLiteral("[SegSubmit] Updated frame keys: ") +
                             segmentationFrameKeysText(frameKeys));
        if (mapDirty && instanceMap && !figureDataList.empty()) {
            frameKeys = segmentationKeysWithWholeFigure(figureDataList.front(), frameKeys);
            platform::debugPrint(
                QStringLiteral("[SegSubmit] Map dirty → expanded to all %1 frame keys")
                    .arg(frameKeys.size()));
        }
        if (frameKeys.empty())
            platform::debugPrint(QStringLiteral("[SegSubmit] WARNING: No updated frame keys! "
                                                "Submission will upload 0 files."));
        SegmentationUploadArguments arguments;
        arguments.sequenceUid = m_inputs.sequenceUid;
        arguments.figureDataList = std::move(figureDataList);
        arguments.frameKeys = std::move(frameKeys);
        arguments.durationSeconds = durationSeconds;
        arguments.startTime = startTime;
        arguments.entryUid = entryUid;
        arguments.progress = std::move(progress);
        if (m_inputs.chunkPointIndices)
            arguments.chunkPointIndices = m_inputs.chunkPointIndices();
        arguments.panoptic = m_inputs.panoptic;
        arguments.instanceMap = std::move(instanceMap);
        if (!m_inputs.uploadAnnotations)
            throw std::logic_error("the sequence viewer was given no upload function");
        failure = (co_await m_inputs.uploadAnnotations(std::move(arguments))).error;
        if (!self) {
            if (statusGuard)
                statusGuard->setSubmitting(false);
            co_return !failure;
        }
        if (!failure) {
            updateCanSave(false);
            if (auto *current = m_inputs.instanceRegistry ? m_inputs.instanceRegistry() : nullptr)
                current->clearMapDirty();
            if (m_inputs.timeTracking)
                m_inputs.timeTracking->updateSubmittedDuration();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        kestrum::telemetry::debugPrintException(failure);
        if (self)
            showSaveFailure(failure);
    }
    if (statusGuard)
        statusGuard->setSubmitting(false);
    co_return !failure;
}

void SegmentationSubmission::showSaveFailure(const std::exception_ptr &error)
{
    if (!m_context)
        return;
    const auto texts = S::of(m_context);
    m_inputs.showError(texts.segmentationSubmission_saveFailedTitle(),
                       buildSaveErrorMessage(texts, error));
}

} // namespace halvane::sequences
