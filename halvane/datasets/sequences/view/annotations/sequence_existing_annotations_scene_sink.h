#pragma once

#include "halvane/datasets/sequences/view/annotations/sequence_existing_annotations_listener.h"
#include "halvane/datasets/sequences/view/listeners/sequence_scene_targets.h"

namespace halvane::sequences {

// The existing annotations delivered to the viewer's scene: cuboid tracks and frame cuboids to
// the cuboid manager, 3D polyline tracks to the 3D polyline manager and the point-cloud
// polylines (not selectable for editing) to the polyline objects manager, each when it exists.
// The metrics have no holder in the viewer yet and are dropped.
class SequenceExistingAnnotationsSceneSink final : public SequenceExistingAnnotationsSink
{
public:
    explicit SequenceExistingAnnotationsSceneSink(SequenceSceneTargetsSource targets);

    void setCuboidTracks(std::vector<annotation_editor::LidarCuboidTrack> tracks) override;
    [[nodiscard]] bool hasCuboidMeshManager() const override;
    void loadFrameCuboids(const annotation_editor::CuboidsPerFrame &cuboids) override;
    void showPointCloudPolylines(const std::vector<annotation_editor::FigurePtr> &figures) override;
    void replace3dPolylines(std::vector<annotation_editor::Polyline3dTrackPtr> tracks) override;
    void metricsLoadClassificationConfig(const ObjectPipeline &pipeline) override;
    void
    metricsLoadPolylineFigures(const std::vector<annotation_editor::FigurePtr> &figures) override;
    void metricsOnSequenceAnnotationsLoaded() override {}
    void metricsOnKestrumCuboidsLoaded() override {}

private:
    SequenceSceneTargetsSource m_targets;
};

} // namespace halvane::sequences
