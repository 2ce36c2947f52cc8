#include "kestrum_api/operations/hand_written_calls.h"

#include "kestrum_api/extensions/json_serializable_converter.h"
#include "kestrum_api/models/dataset.h"
#include "kestrum_api/models/industry.h"
#include "kestrum_api/operations/path_segment.h"

#include <QSysInfo>

#include <stdexcept>
#include <string>

namespace kestrum::api {

namespace {

// One escaped path segment; an empty or dot-only value would address another resource once
// the address is normalised, so it is refused before anything is sent.
QString segment(const QString &value, const char *what)
{
    if (value.isEmpty() || value == QLatin1String(".") || value == QLatin1String(".."))
        throw std::invalid_argument(std::string("empty or dot-only ") + what);
    return pathSegment(value);
}

QString datasetPath(const QString &owner, const QString &slug, const char *tail)
{
    return QStringLiteral("/datasets/") + segment(owner, "owner") + QLatin1Char('/') +
           segment(slug, "slug") + QLatin1Char('/') + QLatin1String(tail);
}

ApiRequest withJsonBody(ApiRequest request, Json body)
{
    request.body = ApiRequest::Body(JsonValue(std::move(body)));
    return request;
}

} // namespace

QCoro::Task<ApiResponse<JsonValue>> HandWrittenCalls::getDatasetColorPalettes(Swagger &client,
                                                                              const QString &owner,
                                                                              const QString &slug)
{
    return sendAs<JsonValue>(client,
                             client.newRequest("GET", datasetPath(owner, slug, "color_palettes/")));
}

QCoro::Task<ApiResponse<JsonValue>>
HandWrittenCalls::getDatasetAggregatedMetrics(Swagger &client, const QString &owner,
                                              const QString &slug, ApiQueryItems query)
{
    ApiRequest request = client.newRequest("GET", datasetPath(owner, slug, "aggregated-metrics/"));
    request.parameters = std::move(query);
    return sendAs<JsonValue>(client, std::move(request));
}

QCoro::Task<ApiResponse<JsonValue>> HandWrittenCalls::getSessionDefinitionsWithLidarFilter(
    Swagger &client, std::optional<QString> taskName, std::optional<bool> hasLidar)
{
    ApiRequest request = client.newRequest("GET", QStringLiteral("/session-definitions/"));
    if (taskName)
        request.parameters.append({QStringLiteral("task_name"), *taskName});
    if (hasLidar)
        request.parameters.append({QStringLiteral("has_lidar"),
                                   *hasLidar ? QStringLiteral("true") : QStringLiteral("false")});
    request.parameters.append({QStringLiteral("platform"), QSysInfo::productType()});
    return sendAs<JsonValue>(client, std::move(request));
}

QCoro::Task<ApiResponse<JsonValue>>
HandWrittenCalls::getDatasetItemManagementOptions(Swagger &client, const QString &itemUid)
{
    return sendAs<JsonValue>(client,
                             client.newRequest("GET", QStringLiteral("/dataset-items/") +
                                                          segment(itemUid, "item uid") +
                                                          QStringLiteral("/manage/options")));
}

QCoro::Task<ApiResponse<ApiNoBody>>
HandWrittenCalls::archiveDataset(Swagger &client, const QString &owner, const QString &slug)
{
    return sendAs<ApiNoBody>(client,
                             client.newRequest("POST", datasetPath(owner, slug, "archive/")));
}

QCoro::Task<ApiResponse<ApiNoBody>>
HandWrittenCalls::archiveSlice(Swagger &client, const QString &owner, const QString &slug)
{
    return sendAs<ApiNoBody>(
        client, client.newRequest("POST", QStringLiteral("/slices/") + segment(owner, "owner") +
                                              QLatin1Char('/') + segment(slug, "slug") +
                                              QStringLiteral("/archive/")));
}

QCoro::Task<ApiResponse<Dataset>> HandWrittenCalls::updateDatasetIndustry(Swagger &client,
                                                                          const QString &owner,
                                                                          const QString &slug,
                                                                          const Industry *industry)
{
    Json body = Json::object();
    body["industry_uid"] =
        industry && industry->uid ? Json(industry->uid->toStdString()) : Json(nullptr);
    body["industry"] = industry && industry->id ? Json(*industry->id) : Json(nullptr);
    return sendAs<Dataset>(
        client,
        withJsonBody(client.newRequest("PATCH", datasetPath(owner, slug, "")), std::move(body)));
}

namespace {

QCoro::Task<ApiResponse<JsonValue>> manage(Swagger &client, const char *path, const char *key,
                                           const QString &uid)
{
    return sendAs<JsonValue>(client,
                             withJsonBody(client.newRequest("POST", QString::fromLatin1(path)),
                                          Json{{key, uid.toStdString()}}));
}

} // namespace

QCoro::Task<ApiResponse<JsonValue>>
HandWrittenCalls::postDatasetItemManagementRemoveObject(Swagger &client, const QString &resultUid)
{
    return manage(client, "/dataset-items/manage/remove-object-annotation", "result_uid",
                  resultUid);
}

QCoro::Task<ApiResponse<JsonValue>>
HandWrittenCalls::postDatasetItemManagementRejectAnnotation(Swagger &client,
                                                            const QString &resultUid)
{
    return manage(client, "/dataset-items/manage/reject-annotation", "result_uid", resultUid);
}

QCoro::Task<ApiResponse<JsonValue>>
HandWrittenCalls::postDatasetItemManagementReAnnotateSkipped(Swagger &client,
                                                             const QString &taskUid)
{
    return manage(client, "/dataset-items/manage/re-annotate-skipped", "task_uid", taskUid);
}

QCoro::Task<ApiResponse<JsonValue>>
HandWrittenCalls::postDatasetItemManagementAnnotateMore(Swagger &client, const QString &taskUid)
{
    return manage(client, "/dataset-items/manage/annotate-more", "task_uid", taskUid);
}

} // namespace kestrum::api
