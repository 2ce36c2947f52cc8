#pragma once

#include "halvane/datasets/sequences/models/camera_calibration.h"

#include "kestrum_api/models/camera_calibration_data.h"
#include "kestrum_common/records/small_records.h"
#include "kestrum_core/async/async_resource.h"
#include "kestrum_core/state/cubit.h"

#include <QCoroTask>

#include <optional>
#include <vector>

namespace halvane::sequences {

class DatasetCameraCalibrationRepository;

// The camera calibration editor's state: the camera being calibrated, the saved and the edited
// calibration of every camera (keyed by the camera's key text) and the last save.
struct CameraCalibrationState
{
    std::optional<kestrum::common::LidarCameraImage> cameraUnderCalibration;
    std::optional<kestrum::common::LidarCameraImage> previousCameraUnderCalibration;
    kestrum::core::AsyncResource<kestrum::api::CameraCalibrationData> updateCalibrationStatus;
    CameraCalibrationsByCamera existingCalibrationDataForCameras;
    CameraCalibrationsByCamera currentCalibrationDataForCameras;
    bool isColorProjectionReady = false;
    bool pointCloudVisibleBeforeCalibration = false;

    // The saved calibration, else the camera's identity calibration.
    [[nodiscard]] CameraCalibration
    existingCalibrationDataForCamera(const kestrum::common::CameraSensorId &sensorId) const;
    // The edited calibration, else the saved one, else the identity.
    [[nodiscard]] CameraCalibration
    currentCalibrationDataForCamera(const kestrum::common::CameraSensorId &sensorId) const;
    // The same for the camera under calibration; it must be set.
    [[nodiscard]] CameraCalibration currentCalibrationDataForSelectedCamera() const;
    [[nodiscard]] CameraCalibration existingCalibrationDataForSelectedCamera() const;
    // The edited calibration of the camera under calibration differs from the saved one (a NaN
    // counts as a difference). False without a camera under calibration.
    [[nodiscard]] bool hasCurrentCameraCalibrationDiff() const;

    // A new camera under calibration moves the present one to previous; the same one keeps it.
    [[nodiscard]] CameraCalibrationState
    withCameraUnderCalibration(std::optional<kestrum::common::LidarCameraImage> camera) const;

    bool operator==(const CameraCalibrationState &) const = default;
};

// The edits of the value at each calibration component; an absent one keeps its value.
struct CameraCalibrationEdit
{
    std::optional<double> dx, dy, dz, qx, qy, qz, qw;
};

// Holds the camera calibration editor's state and saves a camera's calibration.
class CameraCalibrationCubit final : public kestrum::core::Cubit<CameraCalibrationState>
{
public:
    // Saving needs both the dataset and the repository; without them saveCalibration does nothing.
    CameraCalibrationCubit(std::optional<kestrum::common::DatasetId> datasetId,
                           DatasetCameraCalibrationRepository *repository,
                           const std::vector<CameraCalibration> &savedCalibrations = {},
                           QObject *parent = nullptr);

    void selectCameraToCalibrate(std::optional<kestrum::common::LidarCameraImage> camera);
    void setIsColorProjectionReady();
    void storePointCloudVisibilityBeforeCalibration(bool visible);
    // Edits the camera under calibration, starting from its edited, saved or identity values.
    void setCurrentCameraCalibrationData(const CameraCalibrationEdit &edit);
    void resetCurrentCameraCalibrationDataToExisting();
    // Saves the edited calibration of the camera under calibration as it is when called.
    QCoro::Task<void> saveCalibration();

private:
    std::optional<kestrum::common::DatasetId> m_datasetId;
    DatasetCameraCalibrationRepository *m_repository;
};

} // namespace halvane::sequences
