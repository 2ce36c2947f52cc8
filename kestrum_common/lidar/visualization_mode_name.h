#pragma once

#include <QString>

#include <optional>

namespace kestrum::common {

// The point-cloud visualization modes of the 3D view by name, in this order. The names are
// also the modes' names in page addresses.
enum class VisualizationModeName { imageProjection, intensity, label, neutral, panoptic, rainbow };

[[nodiscard]] QString visualizationModeNameText(VisualizationModeName name);

// A visualization mode as a page address carries it: the mode and, for the intensity and
// rainbow modes, the text of their intensity colour ranges.
struct VisualizationModeQueryParamsDefinition
{
    VisualizationModeName modeName = VisualizationModeName::imageProjection;
    std::optional<QString> settings;

    bool operator==(const VisualizationModeQueryParamsDefinition &) const = default;
};

} // namespace kestrum::common
