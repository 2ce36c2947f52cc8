#include "annotation_editor/editor_3d/views/visualization_mode_selection.h"

#include "annotation_editor/editor_3d/visualization/visualization_settings.h"

namespace annotation_editor {

VisualizationModeSelection visualizationModeSelection(const VisualizationSettings &settings)
{
    VisualizationModeSelection selection;
    for (const auto &mode : settings.availableVisualizationModes.modes()) {
        if (mode && mode->modeName() != VisualizationModeName::panoptic)
            selection.modes.push_back(mode);
    }
    const auto &current = settings.visualizationMode;
    if (current && current->modeName() == VisualizationModeName::panoptic)
        selection.selected =
            settings.availableVisualizationModes.find(VisualizationModeName::label);
    else
        selection.selected = current;
    return selection;
}

QString visualizationModeSelectionTitle(VisualizationModeName name)
{
    switch (name) {
    case VisualizationModeName::rainbow:
        return QStringLiteral("Unique by frame");
    case VisualizationModeName::imageProjection:
        return QStringLiteral("Image Projection");
    case VisualizationModeName::intensity:
        return QStringLiteral("Intensity Heatmap");
    case VisualizationModeName::panoptic:
        return QStringLiteral("Panoptic");
    case VisualizationModeName::label:
        return QStringLiteral("Labels");
    case VisualizationModeName::neutral:
        return QStringLiteral("Neutral");
    }
    return {};
}

} // namespace annotation_editor
