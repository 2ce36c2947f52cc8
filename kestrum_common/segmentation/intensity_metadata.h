#pragma once

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace kestrum::common {

// The intensity statistics stored in an intensity file's metadata.
struct IntensityMetadata
{
    double minIntensity = 0;
    double maxIntensity = 0;
    std::vector<double> intensitiesEvery10Percent;

    // Reads "_min_intensity", "_max_intensity" and "_intensities_every_10_percent" (numbers
    // or numeric texts). Throws on a missing key, a non-list or an unconvertible value.
    [[nodiscard]] static IntensityMetadata fromJson(const nlohmann::ordered_json &metadata);

    bool operator==(const IntensityMetadata &) const = default;
};

} // namespace kestrum::common
