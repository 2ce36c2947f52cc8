#pragma once

#include "annotation_editor/editor_3d/visualization/visualization_mode.h"

#include <QColor>

#include <array>
#include <optional>
#include <vector>

namespace annotation_editor {

// The modes a viewer offers, ordered by the order key of their type, at most one per type.
class AvailableVisualizationModes
{
public:
    AvailableVisualizationModes() = default;
    // Builds the ordered set: for two modes of one type the one met first stays.
    explicit AvailableVisualizationModes(const std::vector<VisualizationModePtr> &modes);

    [[nodiscard]] const std::vector<VisualizationModePtr> &modes() const { return m_modes; }
    [[nodiscard]] VisualizationModePtr find(VisualizationModeName type) const;
    // A new set without any mode of the mode's type, with the mode added.
    [[nodiscard]] AvailableVisualizationModes
    replacedOrAdded(const VisualizationModePtr &mode) const;

    bool operator==(const AvailableVisualizationModes &other) const;

private:
    std::vector<VisualizationModePtr> m_modes;
};

// The viewer's visualization state: current mode, the modes to choose from and the colour
// that replaces every colour on the selected frame's points.
struct VisualizationSettings
{
    VisualizationModePtr visualizationMode;
    AvailableVisualizationModes availableVisualizationModes;
    std::optional<QColor> selectedFrameColorOverride;

    // (r, g, b, a) of the override in 0..1; zero without one.
    [[nodiscard]] std::array<double, 4> selectedFrameColorOverrideAsVec4() const;

    bool operator==(const VisualizationSettings &other) const;
};

} // namespace annotation_editor
