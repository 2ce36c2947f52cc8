#include "halvane/datasets/sequences/repository/related_dataset_items_repository.h"

#include "halvane/annotations/annotation_serializer.h"

#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_api/models/dataset_item.h"
#include "kestrum_api/operations/dataset_operations.h"
#include "kestrum_api/operations/operation_request.h"
#include "kestrum_core/json/outside_json.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace halvane::sequences {

namespace {

namespace api = kestrum::api;

constexpr api::OperationSpec kRelatedItemsListSpec{
    "datasetsOwnerNameDatasetSlugItemsGet", "GET", "/datasets/{ownerName}/{datasetSlug}/items/",
    "pagination_type,limit,page,related_dataset_sequence_uid,related_dataset_sequence_frames",
    "datasets_items_list"};

QCoro::Task<api::Json> relatedItemsJsonAnswer(api::Swagger &swagger, api::ApiRequest request)
{
    auto sending = swagger.execute(std::move(request));
    const api::ApiRawResponse raw = co_await std::move(sending);
    if (!raw.isSuccessful())
        throw api::ApiHttpException(raw.statusCode, api::ApiErrorBody(QString::fromUtf8(raw.body)));
    co_return kestrum::core::parseOutsideJson(kestrum::core::jsonTextOf(raw.body));
}

RelatedDatasetItem relatedItemFromJson(const api::Json &json)
{
    if (!json.is_object())
        throw std::invalid_argument("A dataset item is not an object");
    auto item = std::make_shared<api::DatasetItem>(api::DatasetItem::fromJson(json));
    std::optional<api::Json> snippet;
    if (item->exportSnippet)
        snippet = item->exportSnippet->json();
    auto annotations = annotations::AnnotationSerializer::fromExportSnippet(
        snippet, item->url.value_or(QString()));
    return {std::move(item), std::move(annotations)};
}

} // namespace

RelatedDatasetItemsRepository::RelatedDatasetItemsRepository(api::Swagger &swagger)
    : m_swagger(swagger)
{}

QCoro::Task<RelatedDatasetItemsPage>
RelatedDatasetItemsRepository::getItemsPage(kestrum::common::DatasetId datasetId, int page,
                                            int limit, QString sequenceUid, QString frames)
{
    api::ApiRequest request = api::buildOperationRequest(
        m_swagger, kRelatedItemsListSpec, {datasetId.ownerName, datasetId.slug},
        {api::QueryArg(QStringLiteral("pagination_type"), "page"),
         api::QueryArg(QStringLiteral("limit"), limit), api::QueryArg(QStringLiteral("page"), page),
         api::QueryArg(QStringLiteral("related_dataset_sequence_uid"), sequenceUid),
         api::QueryArg(QStringLiteral("related_dataset_sequence_frames"), frames)});
    auto answering = relatedItemsJsonAnswer(m_swagger, std::move(request));
    const api::Json body = co_await std::move(answering);
    if (!body.is_object())
        throw std::invalid_argument("The item list is not an object");
    RelatedDatasetItemsPage result;
    const auto count = body.find("count");
    if (count != body.end() && count->is_number_integer())
        result.count = count->get<std::int64_t>();
    const auto results = body.find("results");
    if (results == body.end() || !results->is_array())
        throw std::invalid_argument("The item list has no results");
    result.items.reserve(results->size());
    for (const auto &entry : *results)
        result.items.push_back(relatedItemFromJson(entry));
    co_return result;
}

QCoro::Task<RelatedDatasetItem>
RelatedDatasetItemsRepository::getItemById(kestrum::common::DatasetId datasetId, QString itemUid)
{
    api::ApiRequest request = api::buildOperationRequest(
        m_swagger, api::operations::datasetsOwnerNameDatasetSlugItemsUidGet.spec,
        {datasetId.ownerName, datasetId.slug, itemUid}, {});
    auto answering = relatedItemsJsonAnswer(m_swagger, std::move(request));
    const api::Json body = co_await std::move(answering);
    co_return relatedItemFromJson(body);
}

} // namespace halvane::sequences
