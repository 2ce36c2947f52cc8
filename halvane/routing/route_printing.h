#pragma once

#include "halvane/routing/query_map.h"

#include <optional>

namespace halvane {

// Writing helpers of the generated route paths.

// The held query, or the empty map.
[[nodiscard]] QueryMap routeQueryOrEmpty(const std::optional<QueryMap> &held);
// The held query with every value as its text (a list as "[a, b]"), or the empty map.
[[nodiscard]] QueryMap routeQueryAsText(const std::optional<QueryMap> &held);

} // namespace halvane
