#pragma once

#include "kestrum_api/records/station_metrics.h"
#include "kestrum_api/runtime/api_json.h"

namespace kestrum::api {

// Reads a station's metrics from its "data" object in the project-builder graph. Unlike the
// service's bodies, these keys are in lower camel case ("sessionDefinitionUid", "metrics",
// ...); snake-case spellings are not consulted. There is no writer.
class StationMetricsSerializer
{
public:
    // Missing or null keys give absent values; a uid that is no text, or metrics that are no
    // object or lack one of the fifteen counters, fail with ApiReadError.
    [[nodiscard]] static StationMetrics fromJson(const Json &object);
};

} // namespace kestrum::api
