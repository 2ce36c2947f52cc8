#pragma once

#include "halvane/datasets/sequence_url/cuboid_grid_view_column.h"
#include "halvane/datasets/sequence_url/dataset_sequence_query_params.h"
#include "halvane/datasets/sequence_url/editor_layout_type.h"
#include "halvane/datasets/sequence_url/image_space_viewports_params_serializer.h"
#include "halvane/datasets/sequence_url/visualization_mode_query_params.h"
#include "kestrum_common/annotations/annotation_color_mode.h"
#include "kestrum_common/multi_windows/windows_layout_param_serializer.h"

#include <optional>
#include <set>

namespace halvane::sequence_param_readers {

// "mode": the visualization mode named by the value; none for a missing or unknown value.
[[nodiscard]] std::optional<VisualizationModeQueryParamsDefinition>
parseVisualizationModeFromQueryParams(const DatasetSequenceQueryParams &params);

// "canvasViewport": camera -> visible rectangle; unreadable entries are skipped. None when the
// parameter is missing.
[[nodiscard]] std::optional<CameraViewports>
parseCanvasViewportFromQueryParams(const DatasetSequenceQueryParams &params);

// "annotationsColorMode": the mode of exactly that name; trackingUid when missing or unknown.
[[nodiscard]] kestrum::common::AnnotationColorMode
parseAnnotationsColorModeFromQueryParams(const DatasetSequenceQueryParams &params);

// "cgColumnVisibility": column names joined by ","; none when missing. One unknown name fails
// the whole value with std::invalid_argument (read it through parseQueryParam, which reports
// the failure and gives the default).
[[nodiscard]] std::optional<std::set<CuboidGridViewColumn>>
parseCuboidGridColumnVisibilityFromQueryParams(const DatasetSequenceQueryParams &params);

// "layoutType": exactly "windows" or "cuboidsGrid"; none when missing; any other value fails
// with std::invalid_argument (read it through parseQueryParam).
[[nodiscard]] std::optional<EditorLayoutType>
parseEditorLayoutTypeFromQueryParams(const DatasetSequenceQueryParams &params);

// "layout": the window layout of the page; none when missing or unreadable (the page then uses
// its default layout).
[[nodiscard]] std::optional<kestrum::common::SequenceWindowsLayoutDefinition>
parseLayoutFromQueryParams(const DatasetSequenceQueryParams &params);

} // namespace halvane::sequence_param_readers
