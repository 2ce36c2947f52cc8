#pragma once

#include "kestrum_api/extensions/api_request.h"
#include "kestrum_api/extensions/api_response.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_api/runtime/api_json.h"

#include <QString>

#include <QCoroTask>

#include <optional>

namespace kestrum::api {

struct Dataset;
struct Industry;

// The client's own calls for endpoints the operation table lacks or types too narrowly. They
// go through the same client (credential, "_v", minimum version) and return the answer
// whatever its status; untyped answers are the parsed JSON. Every owner, slug and uid goes into
// the path as one escaped segment.
class HandWrittenCalls
{
public:
    static QCoro::Task<ApiResponse<JsonValue>>
    getDatasetColorPalettes(Swagger &client, const QString &owner, const QString &slug);
    static QCoro::Task<ApiResponse<JsonValue>> getDatasetAggregatedMetrics(Swagger &client,
                                                                           const QString &owner,
                                                                           const QString &slug,
                                                                           ApiQueryItems query);
    // "task_name", "has_lidar", "platform" (this platform's name), in this order.
    static QCoro::Task<ApiResponse<JsonValue>>
    getSessionDefinitionsWithLidarFilter(Swagger &client, std::optional<QString> taskName,
                                         std::optional<bool> hasLidar);
    static QCoro::Task<ApiResponse<JsonValue>>
    getDatasetItemManagementOptions(Swagger &client, const QString &itemUid);
    static QCoro::Task<ApiResponse<ApiNoBody>> archiveDataset(Swagger &client, const QString &owner,
                                                              const QString &slug);
    static QCoro::Task<ApiResponse<ApiNoBody>> archiveSlice(Swagger &client, const QString &owner,
                                                            const QString &slug);
    // Sends {"industry_uid", "industry"}; both null when no industry is given.
    static QCoro::Task<ApiResponse<Dataset>> updateDatasetIndustry(Swagger &client,
                                                                   const QString &owner,
                                                                   const QString &slug,
                                                                   const Industry *industry);
    static QCoro::Task<ApiResponse<JsonValue>>
    postDatasetItemManagementRemoveObject(Swagger &client, const QString &resultUid);
    static QCoro::Task<ApiResponse<JsonValue>>
    postDatasetItemManagementRejectAnnotation(Swagger &client, const QString &resultUid);
    static QCoro::Task<ApiResponse<JsonValue>>
    postDatasetItemManagementReAnnotateSkipped(Swagger &client, const QString &taskUid);
    static QCoro::Task<ApiResponse<JsonValue>>
    postDatasetItemManagementAnnotateMore(Swagger &client, const QString &taskUid);
};

} // namespace kestrum::api
