#pragma once

namespace kestrum::common {

// Whether a and b differ by less than the tolerance (equal values always match, so infinities
// compare equal to themselves).
[[nodiscard]] constexpr bool nearlyEqual(double a, double b, double tolerance)
{
    return a == b || (a > b - tolerance && a < b + tolerance);
}

} // namespace kestrum::common
