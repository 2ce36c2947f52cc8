#pragma once

#include "annotation_editor/editor_3d/visualization/visualization_mode.h"

#include <QString>

#include <vector>

namespace annotation_editor {

struct VisualizationSettings;

// What the visualization selection popup lists: every available mode but the panoptic one,
// in the available order, and the selected one — the current mode, except that the panoptic
// mode selects the first label mode (none when there is none).
struct VisualizationModeSelection
{
    std::vector<VisualizationModePtr> modes;
    VisualizationModePtr selected;
};

[[nodiscard]] VisualizationModeSelection
visualizationModeSelection(const VisualizationSettings &settings);

// The popup's title of a mode ("Unique by frame", "Image Projection", ...).
[[nodiscard]] QString visualizationModeSelectionTitle(VisualizationModeName name);

} // namespace annotation_editor
