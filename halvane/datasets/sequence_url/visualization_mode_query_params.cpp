#include "halvane/datasets/sequence_url/visualization_mode_query_params.h"

#include <QStringList>

namespace halvane {

namespace {

constexpr VisualizationModeName kVisualizationModeQueryParamsNames[] = {
    VisualizationModeName::imageProjection, VisualizationModeName::intensity,
    VisualizationModeName::label,           VisualizationModeName::neutral,
    VisualizationModeName::panoptic,        VisualizationModeName::rainbow,
};

const QString kSeparator = QStringLiteral("||");

} // namespace

QString VisualizationModeToQueryParamsSerializer::toQueryParamsString(
    const VisualizationModeQueryParamsDefinition &mode)
{
    const QString name = visualizationModeNameText(mode.modeName);
    const bool carriesRanges = mode.modeName == VisualizationModeName::intensity ||
                               mode.modeName == VisualizationModeName::rainbow;
    if (carriesRanges && mode.settings)
        return name + kSeparator + *mode.settings;
    return name;
}

std::optional<VisualizationModeQueryParamsDefinition>
VisualizationModeToQueryParamsSerializer::fromQueryParamsString(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QStringList parts = text->split(kSeparator);
    for (const VisualizationModeName name : kVisualizationModeQueryParamsNames) {
        if (visualizationModeNameText(name).contains(parts.at(0))) {
            VisualizationModeQueryParamsDefinition definition;
            definition.modeName = name;
            if (parts.size() >= 2)
                definition.settings = parts.at(1);
            return definition;
        }
    }
    return std::nullopt;
}

} // namespace halvane
