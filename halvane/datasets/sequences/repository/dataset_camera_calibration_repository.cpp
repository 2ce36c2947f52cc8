#include "halvane/datasets/sequences/repository/dataset_camera_calibration_repository.h"

#include "kestrum_api/extensions/api_response_handler.h"
#include "kestrum_api/models/camera_calibration_data.h"
#include "kestrum_api/operations/dataset_operations.h"
#include "kestrum_api/operations/operation_call.h"

#include <stdexcept>

namespace halvane::sequences {

DatasetCameraCalibrationRepository::DatasetCameraCalibrationRepository(
    kestrum::api::Swagger &swagger)
    : m_swagger(swagger)
{}

QCoro::Task<kestrum::api::CameraCalibrationData>
DatasetCameraCalibrationRepository::updateCameraCalibrationData(
    kestrum::common::DatasetId datasetId, kestrum::api::CameraCalibrationData calibration)
{
    namespace api = kestrum::api;
    auto call = api::callOperation(
        m_swagger, api::operations::datasetsOwnerNameDatasetSlugCameraCalibrationPatch,
        {datasetId.ownerName, datasetId.slug}, {}, std::move(calibration));
    const auto response = co_await std::move(call);
    auto body = api::ApiResponseHandler::successBody(response);
    if (!body)
        throw std::logic_error("The camera calibration answer has no body");
    co_return std::move(*body);
}

} // namespace halvane::sequences
