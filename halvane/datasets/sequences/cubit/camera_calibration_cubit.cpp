#include "halvane/datasets/sequences/cubit/camera_calibration_cubit.h"

#include "halvane/datasets/sequences/repository/dataset_camera_calibration_repository.h"

#include <QPointer>

#include <stdexcept>

namespace halvane::sequences {

namespace {

CameraCalibrationsByCamera calibrationsByCameraKey(const std::vector<CameraCalibration> &list)
{
    CameraCalibrationsByCamera byKey;
    for (const CameraCalibration &calibration : list)
        byKey.insert_or_assign(kestrum::common::strUid(calibration.sensorId()), calibration);
    return byKey;
}

const kestrum::common::LidarCameraImage &
requiredCameraUnderCalibration(const CameraCalibrationState &state)
{
    if (!state.cameraUnderCalibration)
        throw std::logic_error("No camera is under calibration");
    return *state.cameraUnderCalibration;
}

} // namespace

CameraCalibration CameraCalibrationState::existingCalibrationDataForCamera(
    const kestrum::common::CameraSensorId &sensorId) const
{
    const auto found = existingCalibrationDataForCameras.find(kestrum::common::strUid(sensorId));
    if (found != existingCalibrationDataForCameras.end())
        return found->second;
    return CameraCalibration::identity(sensorId);
}

CameraCalibration CameraCalibrationState::currentCalibrationDataForCamera(
    const kestrum::common::CameraSensorId &sensorId) const
{
    const auto found = currentCalibrationDataForCameras.find(kestrum::common::strUid(sensorId));
    if (found != currentCalibrationDataForCameras.end())
        return found->second;
    return existingCalibrationDataForCamera(sensorId);
}

CameraCalibration CameraCalibrationState::currentCalibrationDataForSelectedCamera() const
{
    return currentCalibrationDataForCamera(requiredCameraUnderCalibration(*this).sensorId);
}

CameraCalibration CameraCalibrationState::existingCalibrationDataForSelectedCamera() const
{
    return existingCalibrationDataForCamera(requiredCameraUnderCalibration(*this).sensorId);
}

bool CameraCalibrationState::hasCurrentCameraCalibrationDiff() const
{
    if (!cameraUnderCalibration)
        return false;
    const CameraCalibration current = currentCalibrationDataForSelectedCamera();
    const CameraCalibration existing = existingCalibrationDataForSelectedCamera();
    // Component-wise, so that a NaN on either side reads as a change.
    for (int i = 0; i < 3; ++i)
        if (!(current.translation()[i] == existing.translation()[i]))
            return true;
    for (int i = 0; i < 4; ++i)
        if (!(current.rotation()[i] == existing.rotation()[i]))
            return true;
    return false;
}

CameraCalibrationState CameraCalibrationState::withCameraUnderCalibration(
    std::optional<kestrum::common::LidarCameraImage> camera) const
{
    CameraCalibrationState next = *this;
    if (camera != cameraUnderCalibration)
        next.previousCameraUnderCalibration = cameraUnderCalibration;
    next.cameraUnderCalibration = std::move(camera);
    return next;
}

CameraCalibrationCubit::CameraCalibrationCubit(
    std::optional<kestrum::common::DatasetId> datasetId,
    DatasetCameraCalibrationRepository *repository,
    const std::vector<CameraCalibration> &savedCalibrations, QObject *parent)
    : Cubit(CameraCalibrationState{.existingCalibrationDataForCameras =
                                       calibrationsByCameraKey(savedCalibrations),
                                   .currentCalibrationDataForCameras =
                                       calibrationsByCameraKey(savedCalibrations)},
            parent),
      m_datasetId(std::move(datasetId)), m_repository(repository)
{}

void CameraCalibrationCubit::selectCameraToCalibrate(
    std::optional<kestrum::common::LidarCameraImage> camera)
{
    emit(state().withCameraUnderCalibration(std::move(camera)));
}

void CameraCalibrationCubit::setIsColorProjectionReady()
{
    auto next = state();
    next.isColorProjectionReady = true;
    emit(next);
}

void CameraCalibrationCubit::storePointCloudVisibilityBeforeCalibration(bool visible)
{
    auto next = state();
    next.pointCloudVisibleBeforeCalibration = visible;
    emit(next);
}

void CameraCalibrationCubit::setCurrentCameraCalibrationData(const CameraCalibrationEdit &edit)
{
    if (!state().cameraUnderCalibration)
        return;
    const auto &sensorId = state().cameraUnderCalibration->sensorId;
    const CameraCalibration base = state().currentCalibrationDataForCamera(sensorId);
    const Eigen::Vector3d translation(edit.dx.value_or(base.translation().x()),
                                      edit.dy.value_or(base.translation().y()),
                                      edit.dz.value_or(base.translation().z()));
    const Eigen::Vector4d rotation(
        edit.qx.value_or(base.rotation()[0]), edit.qy.value_or(base.rotation()[1]),
        edit.qz.value_or(base.rotation()[2]), edit.qw.value_or(base.rotation()[3]));
    auto next = state();
    next.currentCalibrationDataForCameras.insert_or_assign(kestrum::common::strUid(sensorId),
                                                           base.copyWith(translation, rotation));
    emit(next);
}

void CameraCalibrationCubit::resetCurrentCameraCalibrationDataToExisting()
{
    if (!state().cameraUnderCalibration)
        return;
    const auto &sensorId = state().cameraUnderCalibration->sensorId;
    auto next = state();
    next.currentCalibrationDataForCameras.insert_or_assign(
        kestrum::common::strUid(sensorId), state().existingCalibrationDataForCamera(sensorId));
    emit(next);
}

QCoro::Task<void> CameraCalibrationCubit::saveCalibration()
{
    if (!m_datasetId || !m_repository)
        co_return;
    QPointer<CameraCalibrationCubit> self(this);
    {
        auto next = state();
        next.updateCalibrationStatus = next.updateCalibrationStatus.reloading();
        emit(next);
    }
    std::optional<QString> cameraKey;
    std::optional<CameraCalibration> saved;
    std::exception_ptr failure;
    std::optional<kestrum::api::CameraCalibrationData> answer;
    try {
        // Key and values are taken now: edits or another selection while the request runs
        // must not change what is recorded as saved.
        saved = state().currentCalibrationDataForSelectedCamera();
        cameraKey = kestrum::common::strUid(saved->sensorId());
        kestrum::api::CameraCalibrationData data;
        data.dx = saved->translation().x();
        data.dy = saved->translation().y();
        data.dz = saved->translation().z();
        data.qx = saved->rotation()[0];
        data.qy = saved->rotation()[1];
        data.qz = saved->rotation()[2];
        data.qw = saved->rotation()[3];
        data.sensorId = *cameraKey;
        answer = co_await m_repository->updateCameraCalibrationData(*m_datasetId, std::move(data));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed())
        co_return;
    auto next = state();
    if (failure) {
        next.updateCalibrationStatus =
            kestrum::core::AsyncResource<kestrum::api::CameraCalibrationData>::failed(failure);
    } else {
        next.existingCalibrationDataForCameras.insert_or_assign(*cameraKey, *saved);
        next.updateCalibrationStatus =
            kestrum::core::AsyncResource<kestrum::api::CameraCalibrationData>::value(*answer);
    }
    emit(next);
}

} // namespace halvane::sequences
