#include "halvane/datasets/sequences/repository/sequence_annotations_repository.h"

#include "kestrum_api/extensions/api_response_handler.h"
#include "kestrum_api/models/convert_3d_objects_to_2d_history.h"
#include "kestrum_api/models/convert_3d_objects_to_2d_input.h"
#include "kestrum_api/models/dataset_sequence_item_sequence_result.h"
#include "kestrum_api/models/object_pipeline.h"
#include "kestrum_api/operations/operation_call.h"
#include "kestrum_api/operations/sequence_operations.h"

#include <nlohmann/json.hpp>

namespace halvane::sequences {

namespace {

namespace api = kestrum::api;
namespace operations = kestrum::api::operations;

api::Json refinementModelJson(const std::optional<RefinementModel> &model)
{
    if (!model)
        return nullptr;
    switch (*model) {
    case RefinementModel::smart:
        return "smart";
    case RefinementModel::yolo:
        return "yolo";
    case RefinementModel::sam3:
        return "sam3";
    case RefinementModel::kestrum:
        return "kestrum";
    case RefinementModel::none:
        break;
    }
    return nullptr;
}

api::Json conversionBody(const QStringList &cameraImages, const std::vector<std::int64_t> &frames,
                         const std::optional<RefinementModel> &refinementModel,
                         api::Convert3DObjectsTo2DInputResultType resultType,
                         std::optional<QString> objectTrackingUid, bool recreateIfDeleted,
                         bool forceCreation)
{
    api::Convert3DObjectsTo2DInput input;
    input.resultType = resultType;
    input.frameNumbers = frames;
    input.objectTrackingUid = std::move(objectTrackingUid);
    input.cameraImages = std::vector<QString>(cameraImages.begin(), cameraImages.end());
    input.recreateIfDeleted = recreateIfDeleted;
    input.forceCreationIfNotProjected = forceCreation;
    api::Json body = input.toJson();
    // Never set here: the service takes its own default.
    body["force_box_creation_if_not_projected"] = nullptr;
    body["refinement_model"] = refinementModelJson(refinementModel);
    return body;
}

} // namespace

SequenceAnnotationsRepository::SequenceAnnotationsRepository(api::Swagger &swagger)
    : m_swagger(swagger)
{}

QCoro::Task<std::vector<api::DatasetSequenceItemSequenceResult>>
SequenceAnnotationsRepository::getSequenceAnnotations(
    kestrum::common::DatasetOrSliceId datasetOrSliceId, QString sequenceUid)
{
    const auto *dataset = std::get_if<kestrum::common::DatasetId>(&datasetOrSliceId);
    if (!dataset)
        throw kestrum::common::NotSupportedYetError();
    auto call = api::callOperation(
        m_swagger, operations::datasetsOwnerNameDatasetSlugSequencesUidAnnotationsGet,
        {dataset->ownerName, dataset->slug, sequenceUid});
    const auto response = co_await std::move(call);
    co_return api::ApiResponseHandler::successBody(response).value_or(
        std::vector<api::DatasetSequenceItemSequenceResult>{});
}

QCoro::Task<std::vector<api::Convert3DObjectsTo2DHistory>>
SequenceAnnotationsRepository::getConversion3d2dHistory(kestrum::common::DatasetId datasetId,
                                                        QString sequenceUid)
{
    auto call = api::callOperation(
        m_swagger,
        operations::datasetsOwnerNameDatasetSlugSequencesSequenceUid3dTo2dConversionHistoryGet,
        {datasetId.ownerName, datasetId.slug, sequenceUid});
    const auto response = co_await std::move(call);
    co_return api::ApiResponseHandler::successBody(response).value_or(
        std::vector<api::Convert3DObjectsTo2DHistory>{});
}

QCoro::Task<void> SequenceAnnotationsRepository::generate2dAnnotationsForSequence(
    QStringList cameraImages, kestrum::common::DatasetId datasetId,
    std::vector<std::int64_t> frameNumbers, std::optional<RefinementModel> refinementModel,
    api::Convert3DObjectsTo2DInputResultType resultType, QString sequenceUid)
{
    auto posting = postConversion(datasetId, sequenceUid,
                                  conversionBody(cameraImages, frameNumbers, refinementModel,
                                                 resultType, std::nullopt, false, false));
    co_await std::move(posting);
}

QCoro::Task<void> SequenceAnnotationsRepository::generate2dAnnotationsForObject(
    QStringList cameraImages, kestrum::common::DatasetId datasetId, bool forceCreation,
    std::vector<std::int64_t> frameNumbers, bool recreateIfDeleted,
    std::optional<RefinementModel> refinementModel,
    api::Convert3DObjectsTo2DInputResultType resultType, QString sequenceUid,
    QString objectTrackingUid)
{
    auto posting =
        postConversion(datasetId, sequenceUid,
                       conversionBody(cameraImages, frameNumbers, refinementModel, resultType,
                                      objectTrackingUid, recreateIfDeleted, forceCreation));
    co_await std::move(posting);
}

QCoro::Task<void>
SequenceAnnotationsRepository::postConversion(kestrum::common::DatasetId datasetId,
                                              QString sequenceUid, api::Json body)
{
    api::ApiRequest request = api::buildOperationRequest(
        m_swagger,
        operations::datasetsOwnerNameDatasetSlugSequencesSequenceUidConvert3dObjectsTo2dPost.spec,
        {datasetId.ownerName, datasetId.slug, sequenceUid}, {});
    request.body = api::ApiRequest::Body(api::JsonValue(std::move(body)));
    auto sending = api::sendAs<api::ApiNoBody>(m_swagger, std::move(request));
    const auto response = co_await std::move(sending);
    (void)api::ApiResponseHandler::successBody(response);
}

SequenceObjectPipelineRepository::SequenceObjectPipelineRepository(api::Swagger &swagger)
    : m_swagger(swagger)
{}

QCoro::Task<std::vector<annotation_editor::ObjectClassificationPipelineConfiguration>>
SequenceObjectPipelineRepository::getSequenceObjectPipeline(QString sequenceUid)
{
    auto call = api::callOperation(m_swagger, operations::sequencesSequenceUidObjectPipelineGet,
                                   {sequenceUid});
    const auto response = co_await std::move(call);
    const auto body = api::ApiResponseHandler::successBody(response);
    if (response.statusCode == 204 || !body)
        co_return {};
    if (!body->config.json().is_object())
        throw std::invalid_argument("The object pipeline's config is not an object");
    co_return annotation_editor::figure_classification_configuration_serializer::fromJson(
        body->config.json());
}

} // namespace halvane::sequences
