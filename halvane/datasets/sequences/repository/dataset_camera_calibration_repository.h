#pragma once

#include "kestrum_common/records/small_records.h"

#include <QCoroTask>

namespace kestrum::api {
class Swagger;
struct CameraCalibrationData;
} // namespace kestrum::api

namespace halvane::sequences {

// Saves the camera calibrations of a dataset.
class DatasetCameraCalibrationRepository
{
public:
    explicit DatasetCameraCalibrationRepository(kestrum::api::Swagger &swagger);
    virtual ~DatasetCameraCalibrationRepository() = default;

    // PATCH of the dataset's camera calibration; the saved calibration as the service returns it.
    [[nodiscard]] virtual QCoro::Task<kestrum::api::CameraCalibrationData>
    updateCameraCalibrationData(kestrum::common::DatasetId datasetId,
                                kestrum::api::CameraCalibrationData calibration);

private:
    kestrum::api::Swagger &m_swagger;
};

} // namespace halvane::sequences
