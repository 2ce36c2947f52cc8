#pragma once

#include "halvane/datasets/sequences/models/sequence_metrics.h"

#include <nlohmann/json_fwd.hpp>

namespace halvane::sequences {

// Reads the service's sequence metrics answer.
class SequenceMetricsSerializer final
{
public:
    // Throws kestrum::api::ApiReadError naming the key when a required key is missing or a
    // value has the wrong type. "sequence_metrics" is required; its "annotated_points" reads
    // 0 and its "annotated_points_per_label" an empty map when absent.
    [[nodiscard]] static SequenceMetrics fromJson(const nlohmann::ordered_json &json);
};

} // namespace halvane::sequences
