#pragma once

#include <QString>

#include <array>

namespace kestrum::common {

// The workflow statuses of a dataset sequence, in declared order (lists of every status follow
// it).
enum class SequenceStatus {
    backlog,
    reTimesync,
    blockedPaused,
    readyForCalibration,
    inCalibration,
    calibrationReview,
    cameraCalibration,
    readyForAnnotation,
    labeling4d,
    labeling4d2d,
    review4d,
    readyFor2d,
    labeling2d,
    review2d,
    readyForKestrumQc,
    finalReview,
    rework,
    qcAudit,
    kestrumQcPassed,
    exportInProgress,
    exportBlocked,
    exportDelivered,
    customerReview,
    reworkRequested,
    customerApproved,
    obsolete,
};

inline constexpr std::size_t kSequenceStatusCount = 26;

// Every status in declared order.
[[nodiscard]] const std::array<SequenceStatus, kSequenceStatusCount> &allSequenceStatuses();
// The service's value ("ready_for_kestrum_qc").
[[nodiscard]] QString sequenceStatusWireValue(SequenceStatus status);
// What people see ("Ready for Kestrum QC").
[[nodiscard]] QString sequenceStatusLabel(SequenceStatus status);
// "SequenceStatus.backlog".
[[nodiscard]] QString toString(SequenceStatus status);

// The status whose wire value equals the text exactly (no trimming, no case folding).
// std::invalid_argument "Unknown status: <text>" for anything else.
[[nodiscard]] SequenceStatus sequenceStatusFromApiString(const QString &text);

} // namespace kestrum::common
