#pragma once

#include "kestrum_common/records/small_records.h"
#include "kestrum_core/state/cubit.h"

#include <QCoroTask>
#include <QString>

#include <exception>

namespace halvane::sequences {

class DatasetSequenceRepository;

// Whether lidar calibration is allowed on a sequence, and the error of the last change.
struct UpdateSequenceLidarCalibrationPermissionsState
{
    bool allowLidarCalibration = false;
    std::exception_ptr error;
    bool operator==(const UpdateSequenceLidarCalibrationPermissionsState &) const = default;
};

// The switch allowing lidar calibration on a sequence: shows the new value at once and rolls
// back when the service refuses it.
class UpdateSequenceLidarCalibrationPermissionsCubit final
    : public kestrum::core::Cubit<UpdateSequenceLidarCalibrationPermissionsState>
{
public:
    UpdateSequenceLidarCalibrationPermissionsCubit(kestrum::common::DatasetId datasetId,
                                                   bool allowLidarCalibration,
                                                   DatasetSequenceRepository &repository,
                                                   QString sequenceUid, QObject *parent = nullptr);

    QCoro::Task<void> updateLidarCalibrationPermission(bool allow);

private:
    kestrum::common::DatasetId m_datasetId;
    DatasetSequenceRepository &m_repository;
    QString m_sequenceUid;
};

} // namespace halvane::sequences
