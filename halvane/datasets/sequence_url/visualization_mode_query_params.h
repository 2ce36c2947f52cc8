#pragma once

#include <QString>

#include <optional>

namespace halvane {

// The visualization modes of the 3D view by name, in this order.
enum class VisualizationModeName { imageProjection, intensity, label, neutral, panoptic, rainbow };

[[nodiscard]] QString visualizationModeNameText(VisualizationModeName name);

// A visualization mode as the page address carries it: the mode and, for the intensity and
// rainbow modes, the text of their intensity colour ranges.
struct VisualizationModeQueryParamsDefinition
{
    VisualizationModeName modeName = VisualizationModeName::imageProjection;
    std::optional<QString> settings;

    bool operator==(const VisualizationModeQueryParamsDefinition &) const = default;
};

// The "mode" parameter's text: "intensity||<ranges>" or "rainbow||<ranges>", the bare name for
// the other modes (their settings are not written).
class VisualizationModeToQueryParamsSerializer
{
public:
    [[nodiscard]] static QString
    toQueryParamsString(const VisualizationModeQueryParamsDefinition &mode);
    // The first mode name (in enumeration order) that contains the text before the first "||";
    // the text after it, up to a further "||", is the settings text. Nothing when no name
    // contains it. An empty text names the first mode.
    [[nodiscard]] static std::optional<VisualizationModeQueryParamsDefinition>
    fromQueryParamsString(const std::optional<QString> &text);
};

} // namespace halvane
