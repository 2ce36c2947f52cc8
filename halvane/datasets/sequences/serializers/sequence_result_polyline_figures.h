#pragma once

#include "annotation_editor/editor/figure.h"
#include "annotation_editor/editor/figure_classification_configuration.h"

#include <vector>

namespace kestrum::api {
struct DatasetSequenceItemSequenceResult;
}

namespace halvane::sequences {

// The point-cloud polyline results as PointCloudPolylineFigures, in result order: each
// result's "data" read as a polyline with the result's QC status and frame index, classified
// against the pipeline configuration of its object (names compared ignoring case; none gives
// no classifications), with default attributes and a fresh figure uid. Throws the reader's
// error for data it refuses.
[[nodiscard]] std::vector<annotation_editor::FigurePtr> polylineFiguresFromSequenceResults(
    const std::vector<kestrum::api::DatasetSequenceItemSequenceResult> &results,
    const std::vector<annotation_editor::ObjectClassificationPipelineConfiguration> &pipeline);

} // namespace halvane::sequences
