#pragma once

#include "kestrum_api/runtime/api_json.h"
#include "kestrum_common/tasks/dataset_bulk_edition_repository.h"
#include "kestrum_core/async/async_resource.h"
#include "kestrum_core/state/cubit.h"

#include <QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace kestrum::api {
struct DatasetObjectEdition;
}

namespace halvane::sequences {

class DatasetSequenceRepository;

// The two stages of a lidar-to-lidar calibration submission: the per-frame calibrations, then
// the reference polylines drawn to align them.
struct LidarCalibrationSubmissionState
{
    kestrum::core::AsyncResource<bool> lidarCalibrationSubmission;
    kestrum::core::AsyncResource<bool> polylineCalibrationSubmission;
    bool operator==(const LidarCalibrationSubmissionState &) const = default;
};

// Saves the edited lidar-to-lidar calibration of a sequence. The polyline stage runs only when
// the calibrations were saved.
class LidarCalibrationSubmissionCubit final
    : public kestrum::core::Cubit<LidarCalibrationSubmissionState>
{
public:
    // The edits between the reference polylines before and after editing; computed when the
    // polyline stage starts, so that a failure to compute them fails that stage only.
    using ReferenceEditions = std::function<std::vector<kestrum::api::DatasetObjectEdition>()>;

    LidarCalibrationSubmissionCubit(kestrum::common::DatasetBulkEditionRepository &bulkEditions,
                                    kestrum::common::DatasetOrSliceId dataset,
                                    DatasetSequenceRepository &sequences, QString sequenceUid,
                                    QObject *parent = nullptr);

    // calibrationEntries: the calibration figure's data as written by its serializer, one JSON
    // object per frame; only the entries of the changed frames are sent, and none fails the
    // submission. Of the reference edits, the ones of other sequences (or of none) are left
    // out.
    QCoro::Task<void> submit(std::set<std::int64_t> changedFrameIndices,
                             std::vector<kestrum::api::Json> calibrationEntries,
                             ReferenceEditions referenceEditions);

private:
    kestrum::common::DatasetBulkEditionRepository &m_bulkEditions;
    kestrum::common::DatasetOrSliceId m_dataset;
    DatasetSequenceRepository &m_sequences;
    QString m_sequenceUid;
};

} // namespace halvane::sequences
