#include "halvane/datasets/sequences/cubit/lidar_calibration_permission_cubit.h"

#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"

#include <QPointer>

namespace halvane::sequences {

UpdateSequenceLidarCalibrationPermissionsCubit::UpdateSequenceLidarCalibrationPermissionsCubit(
    kestrum::common::DatasetId datasetId, bool allowLidarCalibration,
    DatasetSequenceRepository &repository, QString sequenceUid, QObject *parent)
    : Cubit(UpdateSequenceLidarCalibrationPermissionsState{allowLidarCalibration, nullptr}, parent),
      m_datasetId(std::move(datasetId)), m_repository(repository),
      m_sequenceUid(std::move(sequenceUid))
{}

QCoro::Task<void>
UpdateSequenceLidarCalibrationPermissionsCubit::updateLidarCalibrationPermission(bool allow)
{
    QPointer<UpdateSequenceLidarCalibrationPermissionsCubit> self(this);
    emit(UpdateSequenceLidarCalibrationPermissionsState{state().allowLidarCalibration, nullptr});
    const bool before = state().allowLidarCalibration;
    emit(UpdateSequenceLidarCalibrationPermissionsState{allow, nullptr});
    std::exception_ptr failure;
    try {
        co_await m_repository.updateLidarCalibrationPermission(allow, m_datasetId, m_sequenceUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure || !self || isClosed())
        co_return;
    emit(UpdateSequenceLidarCalibrationPermissionsState{before, failure});
}

} // namespace halvane::sequences
