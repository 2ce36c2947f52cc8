#include "kestrum_common/tasks/dataset_bulk_edition_repository.h"

#include "kestrum_api/extensions/api_response_handler.h"
#include "kestrum_api/models/dataset_object_edition.h"
#include "kestrum_api/operations/dataset_operations.h"
#include "kestrum_api/operations/operation_call.h"
#include "kestrum_common/cuboid/point_cloud_cuboid.h"

#include <nlohmann/json.hpp>

namespace kestrum::common {

DatasetBulkEditionRepository::DatasetBulkEditionRepository(api::Swagger &swagger)
    : m_swagger(swagger)
{}

QCoro::Task<std::vector<api::DatasetObjectEdition>>
DatasetBulkEditionRepository::bulkEditDatasetAnnotations(
    std::vector<api::DatasetObjectEdition> editions, DatasetOrSliceId datasetOrSliceId)
{
    const auto *dataset = std::get_if<DatasetId>(&datasetOrSliceId);
    if (!dataset)
        throw NotSupportedYetError();
    auto call = api::callOperation(m_swagger, api::operations::datasetsOwnerNameSlugBulkEditionPost,
                                   {dataset->ownerName, dataset->slug}, {}, editions);
    const auto response = co_await std::move(call);
    auto body = api::ApiResponseHandler::successBody(response);
    if (!body)
        throw std::logic_error("The bulk edition answer has no body");
    co_return std::move(*body);
}

QCoro::Task<std::vector<api::DatasetObjectEdition>>
DatasetBulkEditionRepository::bulkEditCuboidAnnotations(
    DatasetId datasetId, std::vector<CuboidDeleteEdition> deleted,
    std::vector<CuboidUpsertEdition> upserted, std::vector<api::DatasetObjectEdition> prepared)
{
    std::vector<api::DatasetObjectEdition> editions = std::move(prepared);
    for (const CuboidUpsertEdition &upsert : upserted) {
        api::DatasetObjectEdition edition{};
        edition.datasetItemUid = upsert.datasetItemUid;
        edition.action = api::DatasetObjectEditionAction::upsert;
        edition.duration = 0;
        edition.objectUuid = upsert.cuboid->trackingUid().toString(QUuid::WithoutBraces);
        edition.objectType = api::DatasetObjectEditionObjectType::cuboid;
        edition.objectName = upsert.cuboid->label();
        edition.objectNamePlural = upsert.cuboid->label();
        edition.objectData = api::JsonValue(upsert.cuboid->toJson());
        edition.origin = upsert.origin;
        if (upsert.originalSnapshot)
            edition.originalSnapshot = api::JsonValue(upsert.originalSnapshot->toJson());
        edition.frClassChanged = upsert.frameClassificationChanged;
        editions.push_back(std::move(edition));
    }
    for (const CuboidDeleteEdition &deletion : deleted) {
        api::DatasetObjectEdition edition{};
        edition.datasetItemUid = deletion.datasetItemUid;
        edition.action = api::DatasetObjectEditionAction::delete_;
        edition.duration = 0;
        edition.objectUuid = deletion.objectUuid.toString(QUuid::WithoutBraces);
        edition.objectType = api::DatasetObjectEditionObjectType::cuboid;
        editions.push_back(std::move(edition));
    }
    auto sending = bulkEditDatasetAnnotations(std::move(editions), datasetId);
    co_return co_await std::move(sending);
}

} // namespace kestrum::common
