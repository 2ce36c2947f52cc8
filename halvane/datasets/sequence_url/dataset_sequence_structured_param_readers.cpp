#include "halvane/datasets/sequence_url/dataset_sequence_structured_param_readers.h"

#include <QStringList>

#include <stdexcept>

namespace halvane::sequence_param_readers {

using P = DatasetSequenceQueryParam;

std::optional<VisualizationModeQueryParamsDefinition>
parseVisualizationModeFromQueryParams(const DatasetSequenceQueryParams &params)
{
    return VisualizationModeToQueryParamsSerializer::fromQueryParamsString(params.value(P::mode));
}

std::optional<CameraViewports>
parseCanvasViewportFromQueryParams(const DatasetSequenceQueryParams &params)
{
    const auto text = params.value(P::canvasViewport);
    if (!text)
        return std::nullopt;
    return ImageSpaceViewportsParamsSerializer::fromQueryParamString(*text);
}

kestrum::common::AnnotationColorMode
parseAnnotationsColorModeFromQueryParams(const DatasetSequenceQueryParams &params)
{
    const auto text = params.value(P::annotationsColorMode);
    const auto mode = text ? kestrum::common::annotationColorModeFromName(*text) : std::nullopt;
    return mode.value_or(kestrum::common::AnnotationColorMode::trackingUid);
}

std::optional<std::set<CuboidGridViewColumn>>
parseCuboidGridColumnVisibilityFromQueryParams(const DatasetSequenceQueryParams &params)
{
    const auto text = params.value(P::cgColumnVisibility);
    if (!text)
        return std::nullopt;
    std::set<CuboidGridViewColumn> columns;
    if (text->isEmpty())
        return columns;
    for (const QString &name : text->split(QLatin1Char(','))) {
        const auto column = cuboidGridViewColumnFromName(name);
        if (!column)
            throw std::invalid_argument("Unknown cuboid grid column: " + name.toStdString());
        columns.insert(*column);
    }
    return columns;
}

std::optional<EditorLayoutType>
parseEditorLayoutTypeFromQueryParams(const DatasetSequenceQueryParams &params)
{
    const auto text = params.value(P::layoutType);
    if (!text)
        return std::nullopt;
    const auto type = editorLayoutTypeFromName(*text);
    if (!type)
        throw std::invalid_argument("Unknown editor layout type: " + text->toStdString());
    return type;
}

std::optional<kestrum::common::SequenceWindowsLayoutDefinition>
parseLayoutFromQueryParams(const DatasetSequenceQueryParams &params)
{
    const auto text = params.value(P::layout);
    if (!text)
        return std::nullopt;
    return kestrum::common::WindowsLayoutParamSerializer::fromParamStringFailSafe(*text);
}

} // namespace halvane::sequence_param_readers
