#pragma once

#include "kestrum_common/lidar/visualization_mode_name.h"

#include <QString>

#include <optional>

namespace halvane {

// The mode names and the address form of a mode belong to the 3D viewer's shared types.
using kestrum::common::VisualizationModeName;
using kestrum::common::visualizationModeNameText;
using kestrum::common::VisualizationModeQueryParamsDefinition;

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
