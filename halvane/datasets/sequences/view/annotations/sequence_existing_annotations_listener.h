#pragma once

#include "halvane/datasets/sequences/cubit/sequence_annotations_loader_cubit.h"
#include "halvane/datasets/sequences/view/annotations/sequence_existing_annotations.h"

#include "annotation_editor/lidar/utils/cuboid_render_info.h"
#include "annotation_editor/lidar/utils/polyline_3d_track.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kestrum::common {
class CuboidsLoaderCubit;
}

namespace halvane::sequences {

class SequenceDetail;

// Where the existing annotations go: the scene's mesh managers and the metrics. Each call is
// skipped by the implementation when its target does not exist (yet).
class SequenceExistingAnnotationsSink
{
public:
    virtual ~SequenceExistingAnnotationsSink() = default;
    // The cuboid mesh manager's service tracks with their classifications.
    virtual void setCuboidTracks(std::vector<annotation_editor::LidarCuboidTrack> tracks) = 0;
    [[nodiscard]] virtual bool hasCuboidMeshManager() const = 0;
    virtual void loadFrameCuboids(const annotation_editor::CuboidsPerFrame &cuboids) = 0;
    // The polyline objects manager's non-selected, not editable point-cloud polylines.
    virtual void
    showPointCloudPolylines(const std::vector<annotation_editor::FigurePtr> &figures) = 0;
    virtual void replace3dPolylines(std::vector<annotation_editor::Polyline3dTrackPtr> tracks) = 0;
    virtual void metricsLoadClassificationConfig(const ObjectPipeline &pipeline) = 0;
    virtual void
    metricsLoadPolylineFigures(const std::vector<annotation_editor::FigurePtr> &figures) = 0;
    virtual void metricsOnSequenceAnnotationsLoaded() = 0;
    virtual void metricsOnKestrumCuboidsLoaded() = 0;
};

// The scene's forms of the tracks.
[[nodiscard]] std::vector<annotation_editor::LidarCuboidTrack>
toSceneCuboidTracks(const std::vector<SequenceCuboidTrack> &tracks);
[[nodiscard]] std::vector<annotation_editor::Polyline3dTrackPtr>
toScenePolyline3dTracks(const std::vector<SequencePolyline3dTrack> &tracks);

// Applies the stored annotations of the sequence as they load: the point-cloud polylines, the
// 3D polyline tracks, the cuboid tracks with their classifications and the early cuboids (so
// existing cuboids show before the frames have loaded).
class SequenceExistingAnnotationsListener final
{
public:
    struct Inputs
    {
        SequenceExistingAnnotationsSink &sink;
        SequenceExistingTracks &tracks;
        kestrum::common::CuboidsLoaderCubit *cuboidsLoader = nullptr;
        std::function<std::shared_ptr<const SequenceDetail>()> sequence;
        // The cuboid editor or viewer is the page mode: it shows the cuboids itself.
        std::function<bool()> cuboidEditorActive;
        // The polylines editor hands the 3D polylines to its editor instead.
        std::function<bool()> polylinesEditorActive;
        // The cuboids received with the sequence, as the cuboid loader keeps them parsed.
        std::function<std::shared_ptr<const SnippetCuboidsByFrame>()> sequenceCuboids;
    };

    explicit SequenceExistingAnnotationsListener(Inputs inputs);

    // The listener's first use: applies the present state at once.
    void initialize(const SequenceAnnotationsLoaderCubitState &state);
    // Every later state; acts only when the polyline figures, the results or the pipeline
    // changed.
    void onState(const SequenceAnnotationsLoaderCubitState &previous,
                 const SequenceAnnotationsLoaderCubitState &next);

    [[nodiscard]] bool earlyCuboidsParsed() const { return m_earlyCuboidsParsed; }
    [[nodiscard]] const std::vector<annotation_editor::FigurePtr> &
    existingPointCloudPolylines() const
    {
        return m_existingPointCloudPolylines;
    }

private:
    void applyCommonSteps(const SequenceAnnotationsLoaderCubitState &state);
    void showPolylines(const SequenceAnnotationsLoaderCubitState &state);
    void parseEarlyCuboidsIfNeeded(const SequenceAnnotationsLoaderCubitState &state);

    Inputs m_inputs;
    bool m_initialized = false;
    bool m_earlyCuboidsParsed = false;
    std::vector<annotation_editor::FigurePtr> m_existingPointCloudPolylines;
    SequencePolyline3dTrackList m_shownPolylines3d;
};

} // namespace halvane::sequences
