#pragma once

#include "kestrum_api/models/session_metrics.h"

#include <QString>

#include <memory>
#include <optional>

namespace kestrum::api {

// The session metrics of one station of the project builder: the session definitions of its
// work and of its review, and the counters of each. Built from a station's "data" object of
// the builder graph (StationMetricsSerializer) or directly by the project conversion; never
// written as JSON.
struct StationMetrics
{
    std::optional<QString> sessionDefinitionUid;
    std::optional<QString> reviewSessionDefinitionUid;
    std::shared_ptr<const SessionMetrics> metrics;
    std::shared_ptr<const SessionMetrics> reviewMetrics;

    // Deep: the counters compare by value, not by the shared pointer.
    [[nodiscard]] bool operator==(const StationMetrics &other) const;
};

} // namespace kestrum::api
