#include "annotation_editor/lidar/utils/car_path_mesh_manager.h"

#include "annotation_editor/lidar/utils/ego_model_loader.h"
#include "annotation_editor/lidar/utils/heading_gizmo.h"

#include "kestrum_common/lidar/lidar_frame.h"
#include "scene/core/buffer_geometry.h"
#include "scene/core/geometry_builders.h"
#include "scene/core/object3d.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/materials/shader_material.h"
#include "scene/objects/line.h"
#include "scene/objects/mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace annotation_editor {

namespace {

CarPathMeshManager::Representation egoRepresentationFor(EgoVisualizationMode mode,
                                                        CarPathMeshManager::Representation current)
{
    switch (mode) {
    case EgoVisualizationMode::heading:
        return CarPathMeshManager::Representation::heading;
    case EgoVisualizationMode::sphere:
        return CarPathMeshManager::Representation::sphere;
    case EgoVisualizationMode::model:
        return CarPathMeshManager::Representation::model;
    case EgoVisualizationMode::hidden:
        break;
    }
    return current;
}

double egoHueToChannel(double p, double q, double t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 1.0 / 2)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

// A copy of the template that shares its shapes and materials.
std::shared_ptr<scene::Object3D> cloneEgoSharingResources(const scene::Object3D &node)
{
    std::shared_ptr<scene::Object3D> copy;
    if (const auto *mesh = dynamic_cast<const scene::Mesh *>(&node))
        copy = std::make_shared<scene::Mesh>(mesh->geometry, mesh->material);
    else
        copy = std::make_shared<scene::Group>();
    copy->name = node.name;
    copy->setPosition(node.position());
    copy->setQuaternion(node.quaternion());
    copy->setScale(node.scale());
    for (const auto &child : node.children())
        copy->add(cloneEgoSharingResources(*child));
    return copy;
}

} // namespace

scene::Color lightenColor(const scene::Color &color, double amount)
{
    const double r = color.r;
    const double g = color.g;
    const double b = color.b;
    const double maxValue = std::max({r, g, b});
    const double minValue = std::min({r, g, b});
    double h = 0;
    double s = 0;
    double l = (maxValue + minValue) / 2;
    if (maxValue != minValue) {
        const double d = maxValue - minValue;
        s = l > 0.5 ? d / (2 - maxValue - minValue) : d / (maxValue + minValue);
        if (maxValue == r)
            h = (g - b) / d + (g < b ? 6 : 0);
        else if (maxValue == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h /= 6;
    }
    l = std::clamp(l + amount, 0.0, 1.0);
    if (s == 0)
        return {static_cast<float>(l), static_cast<float>(l), static_cast<float>(l), color.a};
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    return {static_cast<float>(egoHueToChannel(p, q, h + 1.0 / 3)),
            static_cast<float>(egoHueToChannel(p, q, h)),
            static_cast<float>(egoHueToChannel(p, q, h - 1.0 / 3)), color.a};
}

CarPathMeshManager::CarPathMeshManager(
    std::vector<kestrum::common::LidarFrameKey> displayableFrames, EgoVisualizationMode mode,
    bool enabled, std::optional<std::vector<kestrum::common::LidarFrameKey>> initiallyStaged,
    EgoModelLoader &modelLoader)
    : SupportsFramesBasedVisibility(false), m_displayableFrames(std::move(displayableFrames)),
      m_initiallyStagedFrames(std::move(initiallyStaged)), m_modelLoader(modelLoader),
      m_representation(egoRepresentationFor(mode, Representation::sphere))
{
    SupportsFramesBasedVisibility::setEnabled(enabled);
}

CarPathMeshManager::~CarPathMeshManager() = default;

SceneObjects CarPathMeshManager::createInitialScene(const VisualizationSettings &)
{
    return objectsForFrames(stagedFrameKeys());
}

void CarPathMeshManager::dispose()
{
    ++*m_generation;
    for (const auto &[key, markers] : m_markers) {
        for (const auto &marker : markers)
            releaseUnsharedShapes(*marker);
    }
    m_markers.clear();
    m_poses.clear();
    for (auto *shape : {&m_sphereShape, &m_pyramidShape, &m_gizmoShape}) {
        if (*shape)
            (*shape)->dispose();
        shape->reset();
    }
    for (auto *material : {&m_sphereMaterial, &m_pyramidMaterial}) {
        if (*material)
            (*material)->dispose();
        material->reset();
    }
    if (m_gizmoMaterial)
        m_gizmoMaterial->dispose();
    m_gizmoMaterial.reset();
    ThreeMeshManager::dispose();
}

void CarPathMeshManager::loadCarPath(const std::vector<kestrum::common::LidarFrame> &frames,
                                     EgoVehicleModel vehicleModel)
{
    m_markerColor = scene::Color::fromHex(kMarkerColor & 0xFFFFFFu);
    m_vehicleModel = vehicleModel;
    for (const auto &frame : frames) {
        const auto &sensor = frame.data.sensor;
        const EgoPose pose{sensor.position.cast<float>(), sensor.heading.cast<float>()};
        m_poses[frame.frameKey].push_back(pose);
        m_markers[frame.frameKey].push_back(buildEgoObject(pose));
    }
    hideStagedObjects();
    showStagedObjects();
}

void CarPathMeshManager::setMode(EgoVisualizationMode mode)
{
    setEnabled(mode != EgoVisualizationMode::hidden);
    const Representation next = egoRepresentationFor(mode, m_representation);
    if (next == m_representation)
        return;
    m_representation = next;
    rebuildMeshes();
}

void CarPathMeshManager::setEnabled(bool enabled)
{
    if (enabled != isEnabled())
        SupportsFramesBasedVisibility::setEnabled(enabled);
}

void CarPathMeshManager::doShowStagedObjects(
    const std::vector<kestrum::common::LidarFrameKey> &frames)
{
    addToScene(objectsForFrames(frames));
}

void CarPathMeshManager::doHideStagedObjects(
    const std::vector<kestrum::common::LidarFrameKey> &frames)
{
    removeFromScene(objectsForFrames(frames));
}

std::shared_ptr<scene::Object3D> CarPathMeshManager::buildEgoObject(const EgoPose &pose)
{
    auto group = std::make_shared<scene::Group>();
    switch (m_representation) {
    case Representation::model:
        addEgo(group, m_vehicleModel);
        break;
    case Representation::sphere:
        addSphereMarker(*group);
        break;
    case Representation::heading:
        addHeadingGizmo(*group);
        break;
    }
    group->setPosition(pose.position);
    group->setQuaternion(pose.orientation);
    return group;
}

void CarPathMeshManager::addSphereMarker(scene::Object3D &group)
{
    if (!m_sphereShape) {
        m_sphereShape = scene::makeSphereGeometry(0.2f, 32, 16);
        auto material = std::make_shared<scene::MeshBasicMaterial>();
        material->color = m_markerColor;
        m_sphereMaterial = material;
    }
    if (!m_pyramidShape) {
        m_pyramidShape = scene::makeConeGeometry(0.1f, 0.3f, 4);
        auto material = std::make_shared<scene::MeshBasicMaterial>();
        material->color = lightenColor(m_markerColor, 0.3);
        m_pyramidMaterial = material;
    }
    group.add(std::make_shared<scene::Mesh>(m_sphereShape, m_sphereMaterial));
    auto pyramid = std::make_shared<scene::Mesh>(m_pyramidShape, m_pyramidMaterial);
    // The cone's tip points along +y; a -90 degree turn about z points it forward (+x).
    pyramid->setQuaternion(
        scene::Quat(Eigen::AngleAxisf(-std::numbers::pi_v<float> / 2, scene::Vec3::UnitZ())));
    pyramid->setPosition(0.4f, 0.0f, 0.0f);
    group.add(pyramid);
}

void CarPathMeshManager::addHeadingGizmo(scene::Object3D &group)
{
    if (!m_gizmoShape) {
        m_gizmoShape = makeHeadingGizmoGeometry();
        m_gizmoMaterial = makeHeadingGizmoMaterial(m_markerColor);
    }
    auto gizmo = std::make_shared<scene::LineSegments>(m_gizmoShape, m_gizmoMaterial);
    gizmo->frustumCulled = false;
    group.add(gizmo);
}

void CarPathMeshManager::addEgo(const std::shared_ptr<scene::Object3D> &group,
                                EgoVehicleModel model)
{
    const int generation = *m_generation;
    m_modelLoader.requestTemplate(model,
                                  [weakGroup = std::weak_ptr<scene::Object3D>(group),
                                   weakGeneration = std::weak_ptr<int>(m_generation),
                                   generation](const std::shared_ptr<scene::Object3D> &object) {
                                      const auto current = weakGeneration.lock();
                                      const auto target = weakGroup.lock();
                                      if (!object || !current || *current != generation || !target)
                                          return;
                                      target->add(cloneEgoSharingResources(*object));
                                  });
}

void CarPathMeshManager::rebuildMeshes()
{
    ++*m_generation;
    hideStagedObjects();
    for (const auto &[key, markers] : m_markers) {
        for (const auto &marker : markers)
            releaseUnsharedShapes(*marker);
    }
    m_markers.clear();
    for (const auto &[key, poses] : m_poses) {
        auto &markers = m_markers[key];
        for (const auto &pose : poses)
            markers.push_back(buildEgoObject(pose));
    }
    showStagedObjects();
}

void CarPathMeshManager::releaseUnsharedShapes(scene::Object3D &marker) const
{
    marker.traverse([this](scene::Object3D &node) {
        auto *renderable = dynamic_cast<scene::Renderable *>(&node);
        if (renderable && renderable->geometry && !isSharedShape(renderable->geometry.get()))
            renderable->geometry->dispose();
    });
}

bool CarPathMeshManager::isSharedShape(const scene::BufferGeometry *shape) const
{
    return shape == m_sphereShape.get() || shape == m_pyramidShape.get() ||
           shape == m_gizmoShape.get() || m_modelLoader.isSharedShape(shape);
}

SceneObjects CarPathMeshManager::objectsForFrames(
    const std::vector<kestrum::common::LidarFrameKey> &frames) const
{
    SceneObjects objects;
    for (const auto &[key, markers] : m_markers) {
        const bool wanted = std::any_of(frames.begin(), frames.end(), [&key](const auto &frame) {
            return frame.index == key.index;
        });
        if (wanted)
            objects.insert(objects.end(), markers.begin(), markers.end());
    }
    return objects;
}

} // namespace annotation_editor
