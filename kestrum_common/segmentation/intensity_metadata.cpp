#include "kestrum_common/segmentation/intensity_metadata.h"

#include "kestrum_common/annotations/double_parser.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace kestrum::common {

IntensityMetadata IntensityMetadata::fromJson(const nlohmann::ordered_json &metadata)
{
    IntensityMetadata parsed;
    parsed.minIntensity = double_parser::toDoubleTypeSafe(metadata.at("_min_intensity"));
    parsed.maxIntensity = double_parser::toDoubleTypeSafe(metadata.at("_max_intensity"));
    const nlohmann::ordered_json &every10Percent = metadata.at("_intensities_every_10_percent");
    if (!every10Percent.is_array())
        throw std::invalid_argument("\"_intensities_every_10_percent\" is not a list");
    parsed.intensitiesEvery10Percent.reserve(every10Percent.size());
    for (const auto &value : every10Percent)
        parsed.intensitiesEvery10Percent.push_back(double_parser::toDoubleTypeSafe(value));
    return parsed;
}

} // namespace kestrum::common
