#include "halvane/datasets/sequences/view/annotations/sequence_existing_annotations_scene_sink.h"

#include <annotation_editor/lidar/utils/cuboid_annotations_mesh_manager.h>
#include <annotation_editor/lidar/utils/polyline_3d_annotations_mesh_manager.h>
#include <annotation_editor/lidar/utils/polyline_annotations_3d_objects_manager.h>
#include <annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h>

namespace halvane::sequences {

SequenceExistingAnnotationsSceneSink::SequenceExistingAnnotationsSceneSink(
    SequenceSceneTargetsSource targets)
    : m_targets(std::move(targets))
{}

void SequenceExistingAnnotationsSceneSink::setCuboidTracks(
    std::vector<annotation_editor::LidarCuboidTrack> tracks)
{
    if (auto *cuboids = m_targets().cuboids)
        cuboids->setKestrumCuboidsWithClassifications(std::move(tracks));
}

bool SequenceExistingAnnotationsSceneSink::hasCuboidMeshManager() const
{
    return m_targets().cuboids != nullptr;
}

void SequenceExistingAnnotationsSceneSink::loadFrameCuboids(
    const annotation_editor::CuboidsPerFrame &cuboids)
{
    if (auto *manager = m_targets().cuboids)
        manager->onLoadFrameCuboids(cuboids);
}

void SequenceExistingAnnotationsSceneSink::showPointCloudPolylines(
    const std::vector<annotation_editor::FigurePtr> &figures)
{
    auto *manager = m_targets().polylineObjects;
    if (!manager)
        return;
    std::vector<annotation_editor::PolylineAnnotations3dObjectsManager::Item> items;
    items.reserve(figures.size());
    for (const auto &figure : figures) {
        if (auto polyline = figure.as<annotation_editor::PointCloudPolylineFigure>())
            items.push_back({std::move(polyline), false});
    }
    manager->replaceNonSelectedPolylines(items);
}

void SequenceExistingAnnotationsSceneSink::replace3dPolylines(
    std::vector<annotation_editor::Polyline3dTrackPtr> tracks)
{
    if (auto *polylines = m_targets().polylines3d)
        polylines->replaceAllPolylines(std::move(tracks));
}

void SequenceExistingAnnotationsSceneSink::metricsLoadClassificationConfig(
    const ObjectPipeline &pipeline)
{
    (void)pipeline;
}

void SequenceExistingAnnotationsSceneSink::metricsLoadPolylineFigures(
    const std::vector<annotation_editor::FigurePtr> &figures)
{
    (void)figures;
}

} // namespace halvane::sequences
