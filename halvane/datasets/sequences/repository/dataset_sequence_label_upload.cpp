// The segmentation label upload of DatasetSequenceRepository.

#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"

#include "halvane/datasets/sequences/repository/presigned_form_post.h"
#include "halvane/datasets/sequences/repository/segmentation_work_tracking.h"

#include "kestrum_api/extensions/api_client_error_codes.h"
#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/models/dataset_item_upload_phase_1files_response.h"
#include "kestrum_api/models/sequence_annotation_uploader_input.h"
#include "kestrum_api/operations/operation_call.h"
#include "kestrum_api/operations/sequence_operations.h"
#include "kestrum_binary/kestrum_binary.h"
#include "kestrum_common/segmentation/labels_loader_cubit.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"
#include "platform/console/console_print.h"

#include <QDateTime>
#include <QPointer>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <cstring>
#include <deque>
#include <memory>

namespace halvane::sequences {

namespace {

namespace api = kestrum::api;
using kestrum::common::LidarFrameKey;

// The storage key of a form starts with a prefix of this length before the object path.
constexpr qsizetype kUploadKeyPrefixLength = 15;
constexpr const char *kUploadFormFieldNames[] = {"key", "AWSAccessKeyId", "policy", "signature"};

struct CheckedUploadForm
{
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> fields;
    QString key;
    QString bucket;
    QString baseObjectKey;
};

struct LabelUploadItem
{
    LidarFrameKey frameKey;
    std::shared_ptr<const CategoryArray> annotated;
    std::shared_ptr<const InstanceIdArray> annotatedIds;
    CategoryArray diff;
    // What the loaded labels become once the post has succeeded.
    CategoryArray saved;
    std::int64_t clearedPoints = 0;
    std::int64_t batchSize = 0;
    const CheckedUploadForm *form = nullptr;
};

std::shared_ptr<const api::ApiHttpException>
uploadError(std::optional<int> status, std::optional<api::ApiErrorBody> body, QString code)
{
    return std::make_shared<const api::ApiHttpException>(status, std::move(body), std::nullopt,
                                                         std::move(code));
}

// Every form the keys need is there, with text fields and a key long enough to hold an
// object path. Checked before anything is posted.
std::optional<QString>
checkUploadForms(const std::vector<api::DatasetItemUploadPhase1FilesResponse> &forms,
                 std::size_t frameCount, std::vector<CheckedUploadForm> &checked)
{
    if (forms.size() < frameCount)
        return QStringLiteral("%1 upload forms for %2 frames").arg(forms.size()).arg(frameCount);
    static const QRegularExpression uuidLabelsFile(
        QStringLiteral("/[\\da-f]{8}-?([\\da-f]{4}-?){3}[\\da-f]{12}.kll$"));
    for (std::size_t i = 0; i < frameCount; ++i) {
        const auto &form = forms[i];
        CheckedUploadForm entry;
        entry.url = QUrl(form.url);
        if (!entry.url.isValid() || (entry.url.scheme() != QLatin1String("https") &&
                                     entry.url.scheme() != QLatin1String("http")))
            return QStringLiteral("Upload form %1 has no storage address").arg(i);
        for (const char *name : kUploadFormFieldNames) {
            const auto found = form.fields.json().find(name);
            if (found == form.fields.json().end() || !found->is_string())
                return QStringLiteral("Upload form %1: field %2 is not text")
                    .arg(i)
                    .arg(QLatin1String(name));
            entry.fields.append(
                {QByteArray(name), QByteArray::fromStdString(found->get<std::string>())});
        }
        entry.key = QString::fromUtf8(entry.fields.front().second);
        if (entry.key.size() <= kUploadKeyPrefixLength)
            return QStringLiteral("Upload form %1: the key is too short").arg(i);
        entry.bucket = entry.url.host().section(QLatin1Char('.'), 0, 0);
        QString base = entry.key.mid(kUploadKeyPrefixLength);
        const auto match = uuidLabelsFile.match(base);
        if (match.hasMatch())
            base.replace(match.capturedStart(), match.capturedLength(), QStringLiteral(".kll.gz"));
        entry.baseObjectKey = base;
        checked.push_back(std::move(entry));
    }
    return std::nullopt;
}

const kestrum::common::ListBasedSegmentationData *
heldLabelsOf(const kestrum::common::LabelsLoaderCubit &labels, const LidarFrameKey &frameKey)
{
    const auto &held = labels.state().labels.data;
    if (!held)
        return nullptr;
    const auto found = held->find(frameKey);
    return found == held->end() ? nullptr : &found->second;
}

std::shared_ptr<kestrum::binary::KestrumBinary>
labelContainer(const LabelUploadItem &item, const WorkTrackingV1 &record, bool versionTwo,
               const QMap<QString, QString> &instanceMap)
{
    using kestrum::binary::KestrumBinaryType;
    using kestrum::binary::TypedArray;
    auto diff =
        TypedArray::create(KestrumBinaryType::uint8Array, static_cast<qint64>(item.diff.size()));
    if (!item.diff.empty())
        std::memcpy(diff->data(), item.diff.data(), item.diff.size());
    if (!versionTwo) {
        const nlohmann::ordered_json metadata{
            {"_total_points", static_cast<std::int64_t>(item.diff.size())},
            {"_work_tracking", record.toJson()}};
        return kestrum::binary::KestrumBinary::create(diff, metadata);
    }
    auto ids = TypedArray::create(KestrumBinaryType::uint16Array,
                                  static_cast<qint64>(item.annotatedIds->size()));
    if (!item.annotatedIds->empty())
        std::memcpy(ids->data(), item.annotatedIds->data(), item.annotatedIds->size() * 2);
    const nlohmann::ordered_json metadata{{"_work_tracking", record.toJson()}};
    return kestrum::binary::KestrumBinary::createV2Labels(instanceMap, metadata, *diff, *ids);
}

} // namespace

QCoro::Task<SegmentationUploadResult>
DatasetSequenceRepository::uploadAnnotations(SegmentationUploadRequest request,
                                             kestrum::common::LabelsLoaderCubit &labels)
{
    QPointer<kestrum::common::LabelsLoaderCubit> labelsGuard(&labels);
    platform::debugPrint(
        QStringLiteral("[SegUpload] uploadAnnotations called: sequenceUid=%1, updatedFrameKeys=%2, "
                       "figureDataList=%3, panopticMode=%4")
            .arg(request.sequenceUid)
            .arg(request.updatedFrameKeys.size())
            .arg(request.figureDataList.size())
            .arg(request.panopticMode ? QStringLiteral("true") : QStringLiteral("false")));

    SegmentationUploadResult outcome;
    api::SequenceAnnotationUploaderInput input;
    for (const LidarFrameKey &frameKey : request.updatedFrameKeys)
        input.frameKeys.push_back(frameKey.key);
    std::vector<api::DatasetItemUploadPhase1FilesResponse> forms;
    try {
        auto presigning = api::callOperation(
            m_swagger, api::operations::sequencesSequenceUidAnnotationUploaderPost,
            {request.sequenceUid}, {}, input);
        const auto response = co_await std::move(presigning);
        if (!response.isSuccessful()) {
            platform::debugPrint(
                QStringLiteral("[SegUpload] ERROR: presigned post request failed with status %1")
                    .arg(response.statusCode));
            const QString body = response.error.value_or(QString());
            kestrum::telemetry::debugPrintException(body);
            outcome.error = uploadError(response.statusCode, api::ApiErrorBody(body),
                                        QStringLiteral("HV-PRESIGN-%1").arg(response.statusCode));
            co_return outcome;
        }
        forms = response.body.value_or(std::vector<api::DatasetItemUploadPhase1FilesResponse>{});
    } catch (const api::ApiHttpException &error) {
        const bool unreadable =
            error.clientErrorCode() == QString::fromLatin1(api::kInvalidResponseBodyErrorCode);
        platform::debugPrint(QStringLiteral("[SegUpload] ERROR: presigned post request threw: %1")
                                 .arg(QString::fromUtf8(error.what())));
        kestrum::telemetry::debugPrintException(error);
        outcome.error = uploadError(unreadable ? error.responseCode() : std::nullopt,
                                    api::ApiErrorBody(QString::fromUtf8(error.what())),
                                    unreadable ? QStringLiteral("HV-PRESIGN-FORM")
                                               : QStringLiteral("HV-PRESIGN-NET"));
        co_return outcome;
    } catch (const std::exception &error) {
        platform::debugPrint(QStringLiteral("[SegUpload] ERROR: presigned post request threw: %1")
                                 .arg(QString::fromUtf8(error.what())));
        kestrum::telemetry::debugPrintException(error);
        outcome.error =
            uploadError(std::nullopt, api::ApiErrorBody(QString::fromUtf8(error.what())),
                        QStringLiteral("HV-PRESIGN-NET"));
        co_return outcome;
    }
    platform::debugPrint(QStringLiteral("[SegUpload] Got %1 presigned URLs").arg(forms.size()));

    std::vector<CheckedUploadForm> checkedForms;
    if (const auto fault = checkUploadForms(forms, request.updatedFrameKeys.size(), checkedForms)) {
        platform::debugPrint(
            QStringLiteral("[SegUpload] ERROR: unusable upload forms: %1").arg(*fault));
        outcome.error =
            uploadError(std::nullopt, api::ApiErrorBody(*fault), QStringLiteral("HV-PRESIGN-FORM"));
        co_return outcome;
    }
    if (!labelsGuard) {
        outcome.error = uploadError(std::nullopt, std::nullopt, QStringLiteral("HV-S3-999"));
        co_return outcome;
    }

    // Prepare every file first: the diffs are taken against the labels as loaded now.
    std::deque<LabelUploadItem> items;
    int fileCount = 0;
    for (const SegmentationFigureData &figure : request.figureDataList) {
        std::vector<LabelUploadItem> figureItems;
        int matched = 0;
        for (const auto &[frameKey, data] : figure.frames) {
            const auto position = std::find(request.updatedFrameKeys.begin(),
                                            request.updatedFrameKeys.end(), frameKey);
            if (position == request.updatedFrameKeys.end())
                continue;
            ++matched;
            const auto annotated = data.labels().array;
            if (!annotated)
                continue;
            const auto *held = heldLabelsOf(labels, frameKey);
            const CategoryArray *base = held ? held->labels().array.get() : nullptr;
            auto categoryDiff = calculateDiffCategories(base, *annotated);
            LabelUploadItem item;
            item.frameKey = frameKey;
            item.annotated = annotated;
            if (!request.panopticMode) {
                if (!categoryDiff) {
                    platform::debugPrint(
                        QStringLiteral(
                            "[SegUpload] Frame %1: no category diff, skipping (non-panoptic)")
                            .arg(frameKey.key));
                    continue;
                }
                item.diff = std::move(*categoryDiff);
            } else {
                const auto annotatedIds = data.instanceIds().array;
                const InstanceIdArray *baseIds = held ? held->instanceIds().array.get() : nullptr;
                item.diff.assign(annotated->size(), 0);
                if (categoryDiff)
                    std::copy_n(categoryDiff->begin(),
                                std::min(categoryDiff->size(), item.diff.size()),
                                item.diff.begin());
                std::int64_t movedPoints = 0;
                if (baseIds && annotatedIds && baseIds->size() == annotated->size() &&
                    annotatedIds->size() == annotated->size()) {
                    for (std::size_t i = 0; i < annotated->size(); ++i) {
                        if ((*annotatedIds)[i] != (*baseIds)[i]) {
                            item.diff[i] = (*annotated)[i];
                            ++movedPoints;
                        }
                    }
                }
                if (!categoryDiff && movedPoints == 0 && !request.instanceMetadataMap)
                    continue;
                item.annotatedIds = annotatedIds;
            }
            item.clearedPoints = countClearedCategories(base, *annotated);
            item.saved = *annotated;
            if (item.clearedPoints > 0) {
                for (std::size_t i = 0; i < std::min(base->size(), item.saved.size()); ++i) {
                    if (item.saved[i] == 0 && (*base)[i] != 0)
                        item.saved[i] = (*base)[i];
                }
            }
            item.form = &checkedForms[static_cast<std::size_t>(position -
                                                               request.updatedFrameKeys.begin())];
            figureItems.push_back(std::move(item));
        }
        platform::debugPrint(
            QStringLiteral("[SegUpload] Figure has %1 total frames, %2 match updatedFrameKeys")
                .arg(figure.frames.size())
                .arg(matched));
        for (LabelUploadItem &item : figureItems) {
            item.batchSize = static_cast<std::int64_t>(figureItems.size());
            ++fileCount;
            if (request.onFileCountCalculated)
                request.onFileCountCalculated(fileCount);
            items.push_back(std::move(item));
        }
    }

    const std::size_t total = items.size();
    platform::debugPrint(
        QStringLiteral("[SegUpload] Waiting for %1 upload(s) to complete...").arg(total));
    std::vector<PresignedFormPostResult> results(total);
    std::size_t nextItem = 0;
    const QMap<QString, QString> instanceMap =
        request.instanceMetadataMap.value_or(QMap<QString, QString>{});
    const std::int64_t startedTs = workTrackingTimestamp(request.startTime.toMSecsSinceEpoch());

    // One worker posts one file at a time; kMaxConcurrentUploads workers run side by side.
    auto worker = [&]() -> QCoro::Task<void> {
        while (nextItem < total) {
            const std::size_t index = nextItem++;
            LabelUploadItem item = std::move(items[index]);
            const CheckedUploadForm &form = *item.form;
            const bool versionTwo = request.panopticMode && item.annotatedIds;
            WorkTrackingV1 record;
            record.frameKey = item.frameKey.key;
            record.sequenceUid = request.sequenceUid;
            record.batch = {request.batchUid.toString(QUuid::WithoutBraces), item.batchSize};
            record.baseAnnotations = {form.bucket, form.baseObjectKey};
            record.newAnnotations = {form.bucket,
                                     form.key,
                                     request.annotatorUid,
                                     workTrackingDuration(request.durationSeconds, item.batchSize),
                                     startedTs,
                                     workTrackingTimestamp(QDateTime::currentMSecsSinceEpoch())};
            record.metrics =
                calculateMetrics(*item.annotated, versionTwo ? item.annotatedIds.get() : nullptr);
            record.sessionUid = request.sessionUid;
            record.taskUid = request.taskUid;

            PresignedFormPostResult result;
            try {
                auto container = labelContainer(item, record, versionTwo, instanceMap);
                item.diff = {};
                auto sizing = container->size();
                const qint64 size = co_await std::move(sizing);
                PresignedFormPost post;
                post.url = form.url;
                post.fields = form.fields;
                post.fields.append(qMakePair(QByteArray("Cache-Control"),
                                             QByteArray("private, immutable, max-age=2592000")));
                post.fields.append(
                    qMakePair(QByteArray("Content-Type"), QByteArray("application/octet-stream")));
                post.fileSize = size;
                auto posting = postPresignedForm(m_storage, std::move(post), container->stream());
                result = co_await std::move(posting);
            } catch (const std::exception &error) {
                result.error = QString::fromUtf8(error.what());
            }
            if (result.isSuccessful()) {
                if (labelsGuard)
                    labelsGuard->storeSavedLabels(item.frameKey, item.saved,
                                                  versionTwo ? item.annotatedIds.get() : nullptr);
                outcome.unsavedClearedPoints += item.clearedPoints;
                if (request.onFileUploadSuccess)
                    request.onFileUploadSuccess();
            } else {
                if (request.onFileUploadError)
                    request.onFileUploadError();
                if (!result.status) {
                    kestrum::telemetry::debugPrintException(
                        result.error.value_or(QStringLiteral("Unknown error")));
                    result.status = 999;
                    result.reason = "Unknown error";
                }
            }
            results[index] = std::move(result);
        }
    };
    std::vector<QCoro::Task<void>> workers;
    const std::size_t workerCount = std::min<std::size_t>(kMaxConcurrentUploads, total);
    for (std::size_t i = 0; i < workerCount; ++i)
        workers.push_back(worker());
    for (auto &running : workers)
        co_await std::move(running);

    if (outcome.unsavedClearedPoints > 0)
        outcome.warning = QStringLiteral("%1 point(s) changed to category 0 were not saved")
                              .arg(outcome.unsavedClearedPoints);
    for (const PresignedFormPostResult &result : results) {
        if (result.isSuccessful())
            continue;
        const QString reason = QString::fromUtf8(result.reason);
        platform::debugPrint(
            QStringLiteral("[SegUpload] ERROR: Upload failed with status=%1, reason=%2")
                .arg(*result.status)
                .arg(reason));
        outcome.error = uploadError(*result.status, api::ApiErrorBody(reason),
                                    QStringLiteral("HV-S3-%1").arg(*result.status));
        kestrum::telemetry::debugPrintException(*outcome.error);
        co_return outcome;
    }
    platform::debugPrint(
        QStringLiteral("[SegUpload] All %1 uploads completed successfully").arg(total));
    co_return outcome;
}

} // namespace halvane::sequences
