#include "halvane/datasets/sequences/cubit/lidar_calibration_submission_cubit.h"

#include "kestrum_core/utils/exception_text.h"

#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"

#include "kestrum_api/models/dataset_object_edition.h"
#include "kestrum_api/models/lidar_calibration_data.h"
#include "platform/console/console_print.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace halvane::sequences {

namespace {

using SubmissionResource = kestrum::core::AsyncResource<bool>;

} // namespace

LidarCalibrationSubmissionCubit::LidarCalibrationSubmissionCubit(
    kestrum::common::DatasetBulkEditionRepository &bulkEditions,
    kestrum::common::DatasetOrSliceId dataset, DatasetSequenceRepository &sequences,
    QString sequenceUid, QObject *parent)
    : Cubit(LidarCalibrationSubmissionState{}, parent), m_bulkEditions(bulkEditions),
      m_dataset(std::move(dataset)), m_sequences(sequences), m_sequenceUid(std::move(sequenceUid))
{}

QCoro::Task<void>
LidarCalibrationSubmissionCubit::submit(std::set<std::int64_t> changedFrameIndices,
                                        std::vector<kestrum::api::Json> calibrationEntries,
                                        ReferenceEditions referenceEditions)
{
    QPointer<LidarCalibrationSubmissionCubit> self(this);
    auto next = state();
    next.lidarCalibrationSubmission = SubmissionResource::loading();
    emit(next);

    std::exception_ptr failure;
    try {
        std::vector<kestrum::api::LidarCalibrationData> changed;
        for (const auto &entry : calibrationEntries) {
            auto calibration = kestrum::api::LidarCalibrationData::fromJson(entry);
            if (changedFrameIndices.contains(calibration.frameIndex))
                changed.push_back(std::move(calibration));
        }
        if (changed.empty())
            throw std::invalid_argument("Payload must not be empty");
        co_await m_sequences.updateCalibrationData(std::move(changed), m_sequenceUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        platform::debugPrint(QStringLiteral("Lidar calibration submission failed: ") +
                             kestrum::core::exceptionText(failure));
        if (!self || isClosed())
            co_return;
        next = state();
        next.lidarCalibrationSubmission = SubmissionResource::failed(failure);
        emit(next);
        co_return;
    }
    if (!self || isClosed())
        co_return;
    next = state();
    next.lidarCalibrationSubmission = SubmissionResource::value(true);
    next.polylineCalibrationSubmission = SubmissionResource::loading();
    emit(next);

    try {
        std::vector<kestrum::api::DatasetObjectEdition> ofThisSequence;
        for (auto &edition : referenceEditions ? referenceEditions()
                                               : std::vector<kestrum::api::DatasetObjectEdition>{})
            if (edition.sequenceUid == m_sequenceUid)
                ofThisSequence.push_back(std::move(edition));
        co_await m_bulkEditions.bulkEditDatasetAnnotations(std::move(ofThisSequence), m_dataset);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        platform::debugPrint(QStringLiteral("Calibration reference polylines were not saved: ") +
                             kestrum::core::exceptionText(failure));
    if (!self || isClosed())
        co_return;
    next = state();
    next.polylineCalibrationSubmission =
        failure ? SubmissionResource::failed(failure) : SubmissionResource::value(true);
    emit(next);
}

} // namespace halvane::sequences
