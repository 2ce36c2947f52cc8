#pragma once

#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"

namespace kestrum::common {
class DatasetBulkEditionRepository;
}

namespace halvane::sequences {

class DatasetSequenceRepository;

// The lidar calibration save of a viewer, both parts owned by the viewer: the submissions' state
// holder over the sequence and bulk-edition repositories for the viewer's dataset or slice, and
// the submission that compares every frame of the sequence with the reference snapshot. The
// reference polylines are the ones the viewer's calibration polyline modifier moves. Empty
// without both repositories or without a dataset or slice.
[[nodiscard]] SequenceViewerCalibrationSaving
makeSequenceViewerCalibrationSaving(SequenceViewerWidget &viewer,
                                    DatasetSequenceRepository *sequences,
                                    kestrum::common::DatasetBulkEditionRepository *bulkEditions);

} // namespace halvane::sequences
