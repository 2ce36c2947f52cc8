#pragma once

#include <array>
#include <optional>

namespace annotation_editor {

// A wedge of directions around the ego vehicle whose points are hidden: its centre measured
// counter-clockwise from the vehicle's forward direction and its full opening, in degrees.
struct AngularHideFilterState
{
    static constexpr double kDefaultCenterAngleDeg = 180;
    static constexpr double kDefaultOpeningAngleDeg = 180;

    bool enabled = false;
    double centerAngleDeg = kDefaultCenterAngleDeg;
    double openingAngleDeg = kDefaultOpeningAngleDeg;

    // (cos c, sin c, cos(o / 2), 1 when enabled else 0) with the centre c and the opening o
    // clamped to 0..360, in radians: the point shader's wedge uniform.
    [[nodiscard]] std::array<double, 4> toShaderUniform() const;

    [[nodiscard]] AngularHideFilterState
    copyWith(std::optional<bool> newEnabled, std::optional<double> newCenter = std::nullopt,
             std::optional<double> newOpening = std::nullopt) const
    {
        return {newEnabled.value_or(enabled), newCenter.value_or(centerAngleDeg),
                newOpening.value_or(openingAngleDeg)};
    }

    bool operator==(const AngularHideFilterState &) const = default;
};

} // namespace annotation_editor
