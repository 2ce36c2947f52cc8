#include "annotation_editor/editor_3d/navigation/octree_navigation_raycasting.h"

#include "annotation_editor/editor_3d/navigation/asynchronous_octree_creator.h"
#include "annotation_editor/editor_3d/navigation/point_cloud_approximation_octree.h"
#include "annotation_editor/editor_3d/raycasting/editor_raycaster.h"

#include "kestrum_binary/typed_array.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include "scene/core/geometry_builders.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/instanced_mesh.h"

#include <QRandomGenerator>

#include <Eigen/Geometry>

#include <algorithm>

namespace annotation_editor {

namespace {

constexpr int kOctreeDebugColourCount = 10;

std::vector<kestrum::common::LidarFrameKey>
octreeSequenceFrameKeys(const kestrum::common::LidarSequence &sequence)
{
    std::vector<kestrum::common::LidarFrameKey> keys;
    for (const auto &frame : sequence.frames())
        keys.push_back(frame.frameKey);
    return keys;
}

std::shared_ptr<scene::Object3D> octreeDebugMesh(const std::vector<scene::Box3> &boxes)
{
    auto material = std::make_shared<scene::MeshBasicMaterial>();
    material->wireframe = true;
    material->side = scene::Side::Front;
    auto mesh = std::make_shared<scene::InstancedMesh>(scene::makeBoxGeometry(1, 1, 1), material,
                                                       boxes.size());
    std::array<scene::Color, kOctreeDebugColourCount> colours;
    auto *random = QRandomGenerator::global();
    for (scene::Color &colour : colours)
        colour = scene::Color{static_cast<float>(random->generateDouble()),
                              static_cast<float>(random->generateDouble()),
                              static_cast<float>(random->generateDouble()), 1.0f};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const scene::Box3 &box = boxes[i];
        Eigen::Affine3f placement = Eigen::Affine3f::Identity();
        placement.translate(box.center());
        placement.scale(scene::Vec3(box.max - box.min));
        mesh->setMatrixAt(i, placement.matrix());
        mesh->setColorAt(i, colours[i % kOctreeDebugColourCount]);
    }
    mesh->markInstancesChanged();
    return mesh;
}

} // namespace

PointCloudApproximationForNavigationRaycasting::PointCloudApproximationForNavigationRaycasting(
    bool enabled, const std::vector<int> &leftOutFrameIndices,
    const kestrum::common::LidarSequence &sequence)
    : SupportsFramesBasedVisibility(enabled), m_sequence(sequence),
      m_displayableFrames(octreeSequenceFrameKeys(sequence))
{
    if (leftOutFrameIndices.empty()) {
        stageAllFrames();
        return;
    }
    for (const auto &frame : sequence.frames()) {
        if (std::find(leftOutFrameIndices.begin(), leftOutFrameIndices.end(),
                      static_cast<int>(frame.index)) == leftOutFrameIndices.end())
            m_initiallyStagedFrames.push_back(frame.frameKey);
    }
    for (const auto &frameKey : m_initiallyStagedFrames)
        stageFrame(frameKey);
}

std::optional<std::vector<kestrum::common::LidarFrameKey>>
PointCloudApproximationForNavigationRaycasting::initiallyStagedFrames() const
{
    return m_initiallyStagedFrames;
}

void PointCloudApproximationForNavigationRaycasting::addDisplayableFrame(
    const kestrum::common::LidarFrameKey &frameKey)
{
    if (std::find(m_displayableFrames.begin(), m_displayableFrames.end(), frameKey) !=
        m_displayableFrames.end())
        return;
    m_displayableFrames.push_back(frameKey);
    stageFrame(frameKey);
}

std::optional<scene::Vec3>
PointCloudApproximationForNavigationRaycasting::raycast(EditorRaycaster &raycaster,
                                                        const QPointF &screenPosition)
{
    const scene::Ray ray = raycaster.getRaycaster(screenPosition).ray;
    const auto frames = stagedFrameKeys();
    if (auto primary = intersectPrimaryContent(ray, frames))
        return primary;
    return intersectExtendedContent(ray, frames);
}

SceneObjects
PointCloudApproximationForNavigationRaycasting::createInitialScene(const VisualizationSettings &)
{
    if (!isEnabled())
        return {};
    return getObjectsForDebugging(stagedFrameKeys());
}

SceneObjects PointCloudApproximationForNavigationRaycasting::getObjectsForDebugging(
    const std::vector<kestrum::common::LidarFrameKey> &frames)
{
    SceneObjects objects;
    for (const auto &frameKey : frames) {
        auto cached = m_debugObjects.find(frameKey);
        if (cached == m_debugObjects.end()) {
            SceneObjects made = createObjectsForDebugging(frameKey);
            if (made.empty())
                continue;
            cached = m_debugObjects.emplace(frameKey, std::move(made)).first;
        }
        objects.insert(objects.end(), cached->second.begin(), cached->second.end());
    }
    return objects;
}

void PointCloudApproximationForNavigationRaycasting::doShowStagedObjects(
    const std::vector<kestrum::common::LidarFrameKey> &frames)
{
    if (sceneInteractionsProvider())
        addToScene(getObjectsForDebugging(frames));
}

void PointCloudApproximationForNavigationRaycasting::doHideStagedObjects(
    const std::vector<kestrum::common::LidarFrameKey> &frames)
{
    if (sceneInteractionsProvider())
        removeFromScene(getObjectsForDebugging(frames));
}

OctreePointCloudApproximationForNavigationRaycasting::
    OctreePointCloudApproximationForNavigationRaycasting(
        bool enabled, const std::vector<int> &leftOutFrameIndices,
        const kestrum::common::LidarSequence &sequence,
        std::unique_ptr<AsynchronousOctreeForApproximationCreator> creator)
    : PointCloudApproximationForNavigationRaycasting(enabled, leftOutFrameIndices, sequence),
      m_creator(creator ? std::move(creator)
                        : std::make_unique<AsynchronousOctreeForApproximationCreator>())
{
    for (const auto &frame : m_sequence.frames())
        (void)buildOctree(frame);
}

OctreePointCloudApproximationForNavigationRaycasting::
    ~OctreePointCloudApproximationForNavigationRaycasting()
{
    *m_alive = false;
}

QCoro::Task<void> OctreePointCloudApproximationForNavigationRaycasting::addFrame(
    const kestrum::common::LidarFrame &frame)
{
    addDisplayableFrame(frame.frameKey);
    co_await buildOctree(frame);
}

QCoro::Task<void>
OctreePointCloudApproximationForNavigationRaycasting::buildOctree(kestrum::common::LidarFrame frame)
{
    const std::shared_ptr<bool> alive = m_alive;
    ++m_pendingBuilds;
    const auto &position = frame.sensor.positionWithCalibrationDelta;
    try {
        auto octree = co_await m_creator->approximateFrameData(
            kOctreeMaxDepth, frame.data.points, {position.x(), position.y(), position.z()});
        if (!*alive)
            co_return;
        --m_pendingBuilds;
        if (m_disposed)
            co_return;
        m_octrees[frame.frameKey] = std::move(octree);
        if (isEnabled())
            showFrameObjects(frame.frameKey);
    } catch (const std::exception &error) {
        if (!*alive)
            co_return;
        --m_pendingBuilds;
        kestrum::telemetry::debugPrintException(
            QStringLiteral("The navigation octree of frame %1 (%2) could not be built: %3")
                .arg(frame.frameKey.key)
                .arg(frame.frameKey.index)
                .arg(QString::fromUtf8(error.what())));
    }
}

std::optional<scene::Vec3>
OctreePointCloudApproximationForNavigationRaycasting::intersectPrimaryContent(
    const scene::Ray &ray, const std::vector<kestrum::common::LidarFrameKey> &frames)
{
    NearestToRaySelection selection(ray);
    for (const auto &frameKey : frames)
        if (const auto found = m_octrees.find(frameKey); found != m_octrees.end())
            selection.offer(found->second->intersectPrimaryContent(ray));
    return selection.best();
}

std::optional<scene::Vec3>
OctreePointCloudApproximationForNavigationRaycasting::intersectExtendedContent(
    const scene::Ray &ray, const std::vector<kestrum::common::LidarFrameKey> &frames)
{
    NearestToRaySelection selection(ray);
    for (const auto &frameKey : frames)
        if (const auto found = m_octrees.find(frameKey); found != m_octrees.end())
            selection.offer(found->second->intersectFallbackInteractionBoxes(ray));
    return selection.best();
}

void OctreePointCloudApproximationForNavigationRaycasting::dispose()
{
    m_disposed = true;
    m_creator->dispose();
    ThreeMeshManager::dispose();
}

std::shared_ptr<PointCloudApproximationOctree>
OctreePointCloudApproximationForNavigationRaycasting::octree(
    const kestrum::common::LidarFrameKey &frameKey) const
{
    const auto found = m_octrees.find(frameKey);
    return found == m_octrees.end() ? nullptr : found->second;
}

SceneObjects OctreePointCloudApproximationForNavigationRaycasting::createObjectsForDebugging(
    const kestrum::common::LidarFrameKey &frameKey)
{
    const auto found = m_octrees.find(frameKey);
    if (found == m_octrees.end())
        return {};
    std::vector<scene::Box3> boxes = found->second->primaryContentBoxesForDebugging();
    const auto &fallback = found->second->fallbackInteractionBoxes();
    boxes.insert(boxes.end(), fallback.begin(), fallback.end());
    return {octreeDebugMesh(boxes)};
}

} // namespace annotation_editor
