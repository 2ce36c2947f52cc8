#pragma once

#include "annotation_editor/editor/figure_classification_result.h"

#include "kestrum_api/models/dataset_sequence_item_sequence_result.h"
#include "kestrum_common/annotations/annotation_object.h"
#include "kestrum_common/cuboid/point_cloud_cuboid.h"
#include "kestrum_common/lidar/lidar_frame_key.h"
#include "kestrum_common/polyline/point_cloud_polyline.h"
#include "kestrum_common/records/result_qc_status.h"
#include "kestrum_common/segmentation/cuboids_loader_cubit.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kestrum::common {
class LidarSequence;
}

namespace halvane::sequences {

class SequenceDetail;

using SnippetCuboidsByFrame = std::map<kestrum::common::LidarFrameKey,
                                       std::vector<kestrum::common::pointcloud::PointCloudCuboid>>;
using SnippetPolylinesByFrame =
    std::map<kestrum::common::LidarFrameKey,
             std::vector<kestrum::common::pointcloud::PointCloudPolyline>>;
using SequenceResultList = std::vector<kestrum::api::DatasetSequenceItemSequenceResult>;
using ClassificationPipeline =
    std::vector<annotation_editor::ObjectClassificationPipelineConfiguration>;
// Where dropped items and odd values are reported; the telemetry helpers when empty.
using ExistingAnnotationsReport = std::function<void(const QString &)>;

// The cuboids of every frame of the sequence record (every frame gets an entry), read from
// the items of the first result of each frame's export snippet. A frame's sensor pose comes
// from the loaded frame with the same key, else from the record's frame. Malformed items and
// sensor-based cuboids without a pose are reported and skipped; within a frame the later item
// of one object id replaces the earlier one at the earlier one's position.
[[nodiscard]] SnippetCuboidsByFrame
parseCuboidsFromExportSnippets(const SequenceDetail &sequence,
                               const kestrum::common::LidarSequence &loadedFrames,
                               const ExistingAnnotationsReport &report = {});

// The 3D polylines of every frame of the sequence record, one per tracking uid and frame. The
// tracking uid is the item's "object_uuid", else its "uid", unless the data names one itself.
[[nodiscard]] SnippetPolylinesByFrame
parsePolyline3dsFromExportSnippets(const SequenceDetail &sequence,
                                   const ExistingAnnotationsReport &report = {});

// The cuboids in the form the cuboid loader keeps for the cuboids of the sequence data.
[[nodiscard]] kestrum::common::CuboidsByFrameKey
toCuboidsLoaderForm(const SnippetCuboidsByFrame &cuboids);

// The scene's cuboids from the cuboid loader's form, each placed with the sensor pose of its
// frame as for the export snippets (the loaded frame, else the record's frame). Cuboids that
// cannot be read are reported and skipped; frames of no cuboids stay out.
[[nodiscard]] SnippetCuboidsByFrame
fromCuboidsLoaderForm(const kestrum::common::CuboidsByFrameKey &cuboids,
                      const SequenceDetail &sequence,
                      const kestrum::common::LidarSequence *loadedFrames,
                      const ExistingAnnotationsReport &report = {});

// One existing cuboid object of the sequence across its frames, with the classifications and
// QC status of its stored result.
struct SequenceCuboidTrack
{
    QString uid;
    std::map<kestrum::common::LidarFrameKey, kestrum::common::pointcloud::PointCloudCuboid>
        cuboidsByFrame;
    std::optional<kestrum::common::AnnotationObject> object;
    kestrum::common::ResultQcStatus qcStatus = kestrum::common::ResultQcStatus::inProgress;
    annotation_editor::FigureClassificationForest classifications;

    bool operator==(const SequenceCuboidTrack &) const = default;
};

// One existing 3D polyline object of the sequence across its frames.
struct SequencePolyline3dTrack
{
    QString uid;
    std::map<kestrum::common::LidarFrameKey, kestrum::common::pointcloud::PointCloudPolyline>
        polylinesByFrame;
    std::optional<kestrum::common::AnnotationObject> object;
    kestrum::common::ResultQcStatus qcStatus = kestrum::common::ResultQcStatus::inProgress;
    annotation_editor::FigureClassificationForest classifications;

    bool operator==(const SequencePolyline3dTrack &) const = default;
};

using SequenceCuboidTrackList = std::shared_ptr<const std::vector<SequenceCuboidTrack>>;
using SequencePolyline3dTrackList = std::shared_ptr<const std::vector<SequencePolyline3dTrack>>;

// Builds the tracks of the existing cuboids and 3D polylines and remembers the last inputs:
// a call with inputs equal to the last call's returns the very same list, so listeners keyed
// on the list's identity do not fire again.
class SequenceExistingTracks final
{
public:
    explicit SequenceExistingTracks(ExistingAnnotationsReport report = {});

    // Tracks in first-seen order over the frames (in key order) and their cuboids; the first
    // "cuboid 3d" result whose object uuid is the object id gives status and classifications.
    [[nodiscard]] SequenceCuboidTrackList
    cuboidTracks(std::shared_ptr<const SnippetCuboidsByFrame> cuboids,
                 const SequenceResultList &results,
                 const std::optional<ClassificationPipeline> &pipeline);

    // The same over the record's export-snippet polylines and the "polyline 3d" results.
    [[nodiscard]] SequencePolyline3dTrackList
    polyline3dTracks(std::shared_ptr<const SequenceDetail> sequence,
                     const SequenceResultList &results,
                     const std::optional<ClassificationPipeline> &pipeline);

    // The QC status of a result: absent maps to inProgress; a value this build does not know
    // also reads as inProgress and is reported once per holder.
    [[nodiscard]] kestrum::common::ResultQcStatus qcStatusOf(
        const std::optional<kestrum::api::DatasetSequenceItemSequenceResultQcStatus> &status);

private:
    [[nodiscard]] annotation_editor::FigureClassificationForest
    classificationsFor(const kestrum::api::DatasetSequenceItemSequenceResult &result,
                       const QString &objectName,
                       const std::optional<ClassificationPipeline> &pipeline) const;

    ExistingAnnotationsReport m_report;
    bool m_unknownQcStatusReported = false;

    struct CuboidMemo
    {
        std::shared_ptr<const SnippetCuboidsByFrame> cuboids;
        SequenceResultList results;
        std::optional<ClassificationPipeline> pipeline;
        SequenceCuboidTrackList tracks;
    };
    std::optional<CuboidMemo> m_cuboidMemo;

    struct PolylineMemo
    {
        std::shared_ptr<const SequenceDetail> sequence;
        SequenceResultList results;
        std::optional<ClassificationPipeline> pipeline;
        SequencePolyline3dTrackList tracks;
    };
    std::optional<PolylineMemo> m_polylineMemo;
};

} // namespace halvane::sequences
