#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_query_params.h"
#include "halvane/datasets/sequence_url/image_space_viewports_params_serializer.h"
#include "halvane/datasets/sequences/view/config/sequence_viewer_configuration.h"

#include "kestrum_common/lidar/box3.h"

#include <QQuaternion>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace annotation_editor {
class VisualizationMode;
}
namespace kestrum::api {
struct Dataset;
}

namespace halvane::sequences {

class SequenceDetail;

// What the sequence page knows when it sets up its viewer.
struct SequencePageConfigurationInputs
{
    // The parameters of the page's own address (never the rewritten ones).
    std::optional<DatasetSequenceQueryParams> params;
    QString profileHandle;
    bool profileFromLegacyHandle = false;
    QString datasetSlug;
    std::optional<kestrum::common::Box3> chunkBox;
    // Null while the dataset loads.
    const kestrum::api::Dataset *dataset = nullptr;
    const SequenceDetail *sequence = nullptr;
    CameraViewports imageSpaceViewports;
};

// The frame the viewer opens on: "preview" when it is an integer of at least 0, else 0.
[[nodiscard]] int sequencePageInitialFrame(const std::optional<DatasetSequenceQueryParams> &params);
// The largest frame index of the sequence; 0 without frames.
[[nodiscard]] qint64 sequenceLargestFrameIndex(const SequenceDetail &sequence);
// The three camera angles (pitch, yaw, roll) as the vector part of a quaternion with a zero
// scalar: the initial state carries them unchanged to the viewer, which reads them back.
[[nodiscard]] QQuaternion sequencePageCameraAngles(const std::array<double, 3> &pitchYawRoll);

// A reported visualization mode as the address writes it: its name and, for the modes that
// colour by intensity ranges, the ranges' text.
[[nodiscard]] kestrum::common::VisualizationModeQueryParamsDefinition
sequencePageVisualizationMode(const annotation_editor::VisualizationMode &mode);

// The viewer's options, initial state and data read from the address and the loaded records;
// the callbacks are the page's to add.
[[nodiscard]] SequenceViewerConfiguration
buildSequencePageViewerConfiguration(const SequencePageConfigurationInputs &inputs);

} // namespace halvane::sequences
