#pragma once

#include <optional>

namespace halvane::services {

enum class FormFactor { compact, medium, expanded };

inline constexpr double kMediumBreakpoint = 600;
inline constexpr double kExpandedBreakpoint = 840;
inline constexpr int kContentMaxWidth = 720;

// compact below 600 logical pixels, medium up to below 840, expanded from 840 or when the
// width is unbounded (nothing).
[[nodiscard]] constexpr FormFactor formFactorForWidth(std::optional<double> width)
{
    if (!width || *width >= kExpandedBreakpoint)
        return FormFactor::expanded;
    if (*width >= kMediumBreakpoint)
        return FormFactor::medium;
    return FormFactor::compact;
}

} // namespace halvane::services
