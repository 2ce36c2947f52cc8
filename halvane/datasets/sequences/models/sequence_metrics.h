#pragma once

#include "kestrum_common/records/small_records.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <map>

namespace halvane::sequences {

// One sequence of a dataset: the key of the per-sequence holders.
struct SequenceId
{
    kestrum::common::DatasetId datasetId;
    QString sequenceUid;

    bool operator==(const SequenceId &) const = default;
    // Orders the providers' keys.
    [[nodiscard]] bool operator<(const SequenceId &other) const;
};

// The work metrics the service computes for a sequence.
struct SequenceMetrics
{
    // Local time, whole milliseconds.
    QDateTime startTime;
    // Whole seconds.
    std::int64_t totalWorkTime = 0;
    std::int64_t annotatedPoints = 0;
    std::int64_t totalPoints = 0;
    // Points annotated across all results, relabelled ones counted again.
    std::int64_t totalAnnotatedPointsAcrossResults = 0;
    // Seconds.
    double meanWorkTimePerSubmission = 0;
    double meanWorkTimePerPoint = 0;
    // Label code as decimal text -> annotated points.
    std::map<QString, std::int64_t> annotatedPointsPerLabel;

    bool operator==(const SequenceMetrics &) const = default;
};

} // namespace halvane::sequences
