#pragma once

#include <cstdint>

namespace kestrum::common {

// Rounding of coordinates for stored forms.
namespace double_precision {

// value x factor rounded to the nearest integer (halves away from zero), divided by factor.
// With factor 100 this keeps two decimals: 0.125 -> 0.13, -0.125 -> -0.13.
[[nodiscard]] double toPrecisionWithFactor(std::int64_t factor, double value);

} // namespace double_precision

} // namespace kestrum::common
