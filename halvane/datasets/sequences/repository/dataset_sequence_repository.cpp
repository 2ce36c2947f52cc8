#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"

#include "halvane/datasets/sequence_url/frame_range_decoder.h"
#include "halvane/datasets/sequences/repository/presigned_form_post.h"
#include "halvane/datasets/sequences/serializers/lidar_annotation_history_serializer.h"
#include "halvane/datasets/sequences/serializers/sequence_metrics_serializer.h"

#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/extensions/api_response_handler.h"
#include "kestrum_api/models/dataset_item_upload_phase_1files_input.h"
#include "kestrum_api/models/dataset_item_upload_phase_1files_response.h"
#include "kestrum_api/models/dataset_sequence_item_available_status_transitions.h"
#include "kestrum_api/models/dataset_sequence_item_retrieve.h"
#include "kestrum_api/models/datasets_owner_name_dataset_slug_sequences_get_response.h"
#include "kestrum_api/models/lidar_calibration_data.h"
#include "kestrum_api/models/sequence_status_history_item.h"
#include "kestrum_api/models/sequence_version.h"
#include "kestrum_api/models/sequences_sequence_uid_versions_get_response.h"
#include "kestrum_api/models/update_lidar_calibration_permission_input.h"
#include "kestrum_api/operations/dataset_operations.h"
#include "kestrum_api/operations/operation_call.h"
#include "kestrum_api/operations/sequence_operations.h"
#include "kestrum_api/runtime/api_enum.h"
#include "kestrum_common/utils/http_client.h"
#include "kestrum_core/json/outside_json.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"
#include "platform/console/console_print.h"
#include "platform/console/url_scrub.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <QCoroNetworkReply>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace halvane::sequences {

namespace {

namespace api = kestrum::api;
namespace operations = kestrum::api::operations;

std::optional<QString> rawJsonText(const api::Json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

api::Json parseRawSequenceAnswer(const QByteArray &rawText)
{
    return kestrum::core::parseOutsideJson(
        std::string_view(rawText.constData(), static_cast<std::size_t>(rawText.size())));
}

[[noreturn]] void throwSequenceStatusError(const api::ApiRawResponse &raw)
{
    throw api::ApiHttpException(raw.statusCode, api::ApiErrorBody(QString::fromUtf8(raw.body)));
}

template <typename T> T requiredSequenceBody(const api::ApiResponse<T> &response, const char *what)
{
    auto body = api::ApiResponseHandler::successBody(response);
    if (!body)
        throw std::logic_error(std::string("The answer has no body: ") + what);
    return std::move(*body);
}

kestrum::common::SequenceStatus statusFromTransitionWireText(std::string_view wire,
                                                             const QString &described)
{
    try {
        return kestrum::common::sequenceStatusFromApiString(
            QString::fromUtf8(wire.data(), static_cast<qsizetype>(wire.size())));
    } catch (const std::invalid_argument &) {
        throw std::invalid_argument(("Unknown status: " + described).toStdString());
    }
}

} // namespace

DatasetSequenceRepository::DatasetSequenceRepository(api::Swagger &swagger,
                                                     kestrum::common::HttpClient &storage)
    : m_swagger(swagger), m_storage(storage)
{}

QCoro::Task<SequenceDetail>
DatasetSequenceRepository::getSequenceByUid(std::optional<QString> load, QString sequenceUid,
                                            kestrum::common::DatasetId datasetId)
{
    api::ApiRequest request = api::buildOperationRequest(
        m_swagger, operations::datasetsOwnerNameDatasetSlugSequencesUidGet.spec,
        {datasetId.ownerName, datasetId.slug, sequenceUid}, {});
    auto sending = m_swagger.execute(std::move(request));
    const api::ApiRawResponse raw = co_await std::move(sending);
    if (!raw.isSuccessful())
        throwSequenceStatusError(raw);
    const auto converted = api::convertResponse<api::DatasetSequenceItemRetrieve>(raw);
    if (!converted.body)
        throw std::logic_error("The sequence answer has no body");
    const api::DatasetSequenceItemRetrieve &record = *converted.body;

    std::optional<QList<qint64>> frameIndices;
    if (load) {
        qint64 maxIndex = 0;
        for (const auto &frame : record.frames)
            maxIndex = std::max(maxIndex, static_cast<qint64>(frame.index));
        if (const auto spec = FrameRangeDecoder::tryDecodeSpecWithMaxIndex(*load, maxIndex))
            frameIndices = spec->frameIndices();
    }
    const auto [groundUrl, groundVersion] = extractGroundArtifact(raw.body);
    co_return DatasetSequenceItemSerializer::fromDatasetSequenceItemRetrieve(
        record, extractFrameCacheVersions(raw.body), groundUrl, groundVersion, frameIndices);
}

FrameCacheVersions DatasetSequenceRepository::extractFrameCacheVersions(const QByteArray &rawText)
{
    FrameCacheVersions versions;
    if (rawText.isEmpty())
        return versions;
    try {
        const api::Json decoded = parseRawSequenceAnswer(rawText);
        if (!decoded.is_object())
            throw std::invalid_argument("The sequence answer is not an object");
        const auto frames = decoded.find("frames");
        if (frames == decoded.end() || !frames->is_array())
            return versions;
        for (const auto &frame : *frames) {
            if (!frame.is_object())
                continue;
            const auto uid = rawJsonText(frame, "uid");
            if (!uid)
                continue;
            versions[*uid] = {rawJsonText(frame, "asset_version"),
                              rawJsonText(frame, "phase_1_intensities_version"),
                              rawJsonText(frame, "phase_1_labels_version")};
        }
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintException(error);
    }
    return versions;
}

std::pair<std::optional<QString>, std::optional<QString>>
DatasetSequenceRepository::extractGroundArtifact(const QByteArray &rawText)
{
    if (rawText.isEmpty())
        return {};
    try {
        const api::Json decoded = parseRawSequenceAnswer(rawText);
        if (!decoded.is_object())
            throw std::invalid_argument("The sequence answer is not an object");
        const auto frames = decoded.find("frames");
        if (frames == decoded.end() || !frames->is_array())
            return {};
        for (const auto &frame : *frames) {
            if (!frame.is_object())
                continue;
            if (const auto url = rawJsonText(frame, "phase_1_ground_url"))
                return {url, rawJsonText(frame, "phase_1_ground_version")};
        }
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintException(error);
    }
    return {};
}

QCoro::Task<std::optional<QByteArray>> DatasetSequenceRepository::fetchPhase1FileBytes(QString url)
{
    const QUrl link(url);
    if (!link.isValid() || link.scheme().isEmpty()) {
        platform::debugPrint(
            QStringLiteral("fetchPhase1FileBytes failed (invalid_argument) for null"));
        kestrum::telemetry::debugPrintException(QStringLiteral("Not a URL"));
        co_return std::nullopt;
    }
    try {
        QNetworkRequest request(link);
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        QPointer<QNetworkReply> reply(m_storage.get(request));
        bool tooLarge = false;
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [&tooLarge, reply](qint64 received, qint64 total) {
                             if (received > kMaxPhase1FileBytes || total > kMaxPhase1FileBytes) {
                                 tooLarge = true;
                                 if (reply)
                                     reply->abort();
                             }
                         });
        if (!reply->isFinished()) {
            auto finished = qCoro(reply.data()).waitForFinished();
            co_await finished;
        }
        if (!reply)
            throw kestrum::common::HttpClientError("The download ended with its client");
        reply->deleteLater();
        if (tooLarge)
            throw std::length_error("The file is larger than the phase-1 cap");
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status == 0)
            throw kestrum::common::HttpClientError(reply->errorString().toStdString());
        if (status < 200 || status > 299) {
            platform::debugPrint(QStringLiteral("fetchPhase1FileBytes: non-2xx %1 for %2")
                                     .arg(status)
                                     .arg(link.path()));
            co_return std::nullopt;
        }
        co_return reply->readAll();
    } catch (const std::exception &error) {
        platform::debugPrint(
            QStringLiteral("fetchPhase1FileBytes failed (%1) for %2")
                .arg(kestrum::telemetry::errorTypeName(std::current_exception()), link.path()));
        platform::debugPrint(kestrum::telemetry::currentStackTrace());
        co_return std::nullopt;
    }
}

QCoro::Task<std::vector<LidarAnnotationHistoryItem>>
DatasetSequenceRepository::getAnnotationHistory(QString sequenceUid)
{
    auto call =
        api::callOperation(m_swagger, operations::sequencesSequenceUidVersionsGet, {sequenceUid});
    const auto response = co_await std::move(call);
    const auto page = requiredSequenceBody(response, "annotation history");
    std::vector<LidarAnnotationHistoryItem> items;
    items.reserve(page.results.size());
    for (const auto &version : page.results)
        items.push_back(LidarAnnotationHistoryItemSerializer::fromSequenceVersion(version));
    co_return items;
}

QCoro::Task<std::vector<kestrum::common::SequenceMeta>>
DatasetSequenceRepository::getSequences(kestrum::common::DatasetId datasetId)
{
    auto call = api::callOperation(m_swagger, operations::datasetsOwnerNameDatasetSlugSequencesGet,
                                   {datasetId.ownerName, datasetId.slug},
                                   {api::QueryArg(QStringLiteral("limit"), 200)});
    const auto response = co_await std::move(call);
    const auto page = requiredSequenceBody(response, "sequence list");
    std::vector<kestrum::common::SequenceMeta> metas;
    metas.reserve(page.results.size());
    for (const auto &entry : page.results)
        metas.push_back(DatasetSequenceItemSerializer::fromDatasetSequenceItemList(entry));
    co_return metas;
}

QCoro::Task<SequenceMetrics>
DatasetSequenceRepository::getMetrics(kestrum::common::DatasetId datasetId, QString sequenceUid)
{
    api::ApiRequest request = api::buildOperationRequest(
        m_swagger, operations::datasetsOwnerNameDatasetSlugSequencesUidMetricsGet.spec,
        {datasetId.ownerName, datasetId.slug, sequenceUid}, {});
    auto sending = m_swagger.execute(std::move(request));
    const api::ApiRawResponse raw = co_await std::move(sending);
    if (!raw.isSuccessful())
        throwSequenceStatusError(raw);
    co_return SequenceMetricsSerializer::fromJson(parseRawSequenceAnswer(raw.body));
}

QCoro::Task<std::vector<kestrum::common::SequenceStatus>>
DatasetSequenceRepository::getAvailableStatuses(kestrum::common::DatasetId datasetId,
                                                QString sequenceUid)
{
    auto call = api::callOperation(
        m_swagger,
        operations::datasetsOwnerNameDatasetSlugSequencesUidAvailableStatusTransitionsGet,
        {datasetId.ownerName, datasetId.slug, sequenceUid});
    const auto response = co_await std::move(call);
    const auto body = api::ApiResponseHandler::successBody(response);
    std::vector<kestrum::common::SequenceStatus> statuses;
    if (!body)
        co_return statuses;
    for (const auto status : body->availableStatusTransitions) {
        const auto wire = api::enumWireText(status);
        statuses.push_back(
            statusFromTransitionWireText(wire.value_or(std::string_view()), api::toString(status)));
    }
    co_return statuses;
}

QCoro::Task<std::vector<api::SequenceStatusHistoryItem>>
DatasetSequenceRepository::getSequenceStatusHistory(kestrum::common::DatasetId datasetId,
                                                    QString sequenceUid)
{
    auto call = api::callOperation(
        m_swagger, operations::datasetsOwnerNameDatasetSlugSequencesUidStatusHistoryGet,
        {datasetId.ownerName, datasetId.slug, sequenceUid});
    const auto response = co_await std::move(call);
    co_return requiredSequenceBody(response, "status history");
}

QCoro::Task<void>
DatasetSequenceRepository::updateSequenceStatus(kestrum::common::DatasetId datasetId,
                                                QString sequenceUid,
                                                kestrum::common::SequenceStatus status)
{
    // The answer's body is not used, so it is not read either.
    api::ApiRequest request = api::buildOperationRequest(
        m_swagger, operations::datasetsOwnerNameDatasetSlugSequencesUidPatch.spec,
        {datasetId.ownerName, datasetId.slug, sequenceUid}, {});
    request.body = api::ApiRequest::Body(api::JsonValue(
        api::Json{{"status", kestrum::common::sequenceStatusWireValue(status).toStdString()}}));
    auto sending = m_swagger.execute(std::move(request));
    const api::ApiRawResponse raw = co_await std::move(sending);
    if (!raw.isSuccessful())
        throwSequenceStatusError(raw);
}

QCoro::Task<bool> DatasetSequenceRepository::updateLidarCalibrationPermission(
    bool allow, kestrum::common::DatasetId datasetId, QString sequenceUid)
{
    auto call = api::callOperation(
        m_swagger,
        operations::datasetsOwnerNameDatasetSlugSequencesUidLidarCalibrationPermissionPatch,
        {datasetId.ownerName, datasetId.slug, sequenceUid}, {},
        api::UpdateLidarCalibrationPermissionInput{allow});
    const auto response = co_await std::move(call);
    co_return requiredSequenceBody(response, "calibration permission").allowLidarCalibration;
}

QCoro::Task<std::vector<api::LidarCalibrationData>>
DatasetSequenceRepository::getCalibrationDataFromSiblingSequence(
    kestrum::common::DatasetId datasetId, QString sequenceUid)
{
    auto call = api::callOperation(
        m_swagger,
        operations::datasetsOwnerNameDatasetSlugSequencesSequenceUidSiblingSequenceCalibrationGet,
        {datasetId.ownerName, datasetId.slug, sequenceUid});
    const auto response = co_await std::move(call);
    co_return requiredSequenceBody(response, "sibling calibrations");
}

QCoro::Task<void> DatasetSequenceRepository::updateCalibrationData(
    std::vector<api::LidarCalibrationData> calibrations, QString sequenceUid)
{
    auto call = api::callOperation(m_swagger, operations::sequencesSequenceUidCalibrationDataPatch,
                                   {sequenceUid}, {}, calibrations);
    const auto response = co_await std::move(call);
    (void)api::ApiResponseHandler::successBody(response);
}

QCoro::Task<api::DatasetItemUploadPhase1FilesResponse>
DatasetSequenceRepository::getPublicFileUploadUrl(kestrum::common::DatasetId datasetId,
                                                  QString frameKey, QString sequenceKey)
{
    auto call =
        api::callOperation(m_swagger, operations::datasetsOwnerNameDatasetSlugPhase1FilesUploadPost,
                           {datasetId.ownerName, datasetId.slug}, {},
                           api::DatasetItemUploadPhase1FilesInput{frameKey, sequenceKey,
                                                                  QStringLiteral("ground.klg")});
    const auto response = co_await std::move(call);
    co_return requiredSequenceBody(response, "upload form");
}

QCoro::Task<void>
DatasetSequenceRepository::uploadGroundSurface(kestrum::common::DatasetId datasetId,
                                               QString frameKey, QByteArray fileBytes,
                                               QString sequenceKey)
{
    auto asking = getPublicFileUploadUrl(datasetId, frameKey, sequenceKey);
    const api::DatasetItemUploadPhase1FilesResponse form = co_await std::move(asking);
    PresignedFormPost post;
    post.url = QUrl(form.url);
    for (const auto &[name, value] : form.fields.json().items()) {
        const QByteArray text = value.is_string()
                                    ? QByteArray::fromStdString(value.get<std::string>())
                                    : QByteArray::fromStdString(value.dump());
        post.fields.append({QByteArray::fromStdString(name), text});
    }
    // Kept as the service expects them, though the multipart body itself is not compressed.
    post.headers = {{"Cache-Control", "private, immutable, max-age=2592000"},
                    {"Content-Encoding", "gzip"}};
    post.fileName = QByteArrayLiteral("ground.klg");
    auto posting = postPresignedForm(m_storage, std::move(post), std::move(fileBytes));
    const PresignedFormPostResult result = co_await std::move(posting);
    if (!result.status)
        throw kestrum::common::HttpClientError(
            result.error.value_or(QStringLiteral("Unknown error")).toStdString());
    if (!result.isSuccessful())
        throw api::ApiHttpException(*result.status,
                                    api::ApiErrorBody(QString::fromUtf8(result.reason)));
}

} // namespace halvane::sequences
