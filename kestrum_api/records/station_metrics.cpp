#include "kestrum_api/records/station_metrics.h"

namespace kestrum::api {

namespace {

bool sameMetrics(const std::shared_ptr<const SessionMetrics> &a,
                 const std::shared_ptr<const SessionMetrics> &b)
{
    if (!a || !b)
        return !a && !b;
    return a == b || *a == *b;
}

} // namespace

bool StationMetrics::operator==(const StationMetrics &other) const
{
    return sessionDefinitionUid == other.sessionDefinitionUid &&
           reviewSessionDefinitionUid == other.reviewSessionDefinitionUid &&
           sameMetrics(metrics, other.metrics) && sameMetrics(reviewMetrics, other.reviewMetrics);
}

} // namespace kestrum::api
