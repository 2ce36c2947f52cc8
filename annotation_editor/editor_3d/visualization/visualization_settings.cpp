#include "annotation_editor/editor_3d/visualization/visualization_settings.h"

#include <algorithm>

namespace annotation_editor {

AvailableVisualizationModes::AvailableVisualizationModes(
    const std::vector<VisualizationModePtr> &modes)
{
    for (const auto &mode : modes) {
        if (mode && !find(mode->modeName()))
            m_modes.push_back(mode);
    }
    std::stable_sort(m_modes.begin(), m_modes.end(),
                     [](const VisualizationModePtr &a, const VisualizationModePtr &b) {
                         return VisualizationMode::orderKey(a->modeName()) <
                                VisualizationMode::orderKey(b->modeName());
                     });
}

VisualizationModePtr AvailableVisualizationModes::find(VisualizationModeName type) const
{
    const auto found = std::find_if(m_modes.begin(), m_modes.end(),
                                    [type](const auto &mode) { return mode->modeName() == type; });
    return found == m_modes.end() ? nullptr : *found;
}

AvailableVisualizationModes
AvailableVisualizationModes::replacedOrAdded(const VisualizationModePtr &mode) const
{
    std::vector<VisualizationModePtr> modes;
    for (const auto &existing : m_modes) {
        if (existing->modeName() != mode->modeName())
            modes.push_back(existing);
    }
    modes.push_back(mode);
    return AvailableVisualizationModes(modes);
}

bool AvailableVisualizationModes::operator==(const AvailableVisualizationModes &other) const
{
    return std::equal(m_modes.begin(), m_modes.end(), other.m_modes.begin(), other.m_modes.end(),
                      sameVisualizationMode);
}

std::array<double, 4> VisualizationSettings::selectedFrameColorOverrideAsVec4() const
{
    if (!selectedFrameColorOverride)
        return {0, 0, 0, 0};
    return {selectedFrameColorOverride->redF(), selectedFrameColorOverride->greenF(),
            selectedFrameColorOverride->blueF(), selectedFrameColorOverride->alphaF()};
}

bool VisualizationSettings::operator==(const VisualizationSettings &other) const
{
    return sameVisualizationMode(visualizationMode, other.visualizationMode) &&
           availableVisualizationModes == other.availableVisualizationModes &&
           selectedFrameColorOverride == other.selectedFrameColorOverride;
}

} // namespace annotation_editor
