#include "annotation_editor/lidar/utils/editor_handles_mesh_manager.h"

#include "annotation_editor/editor_3d/interactions/editor_3d_content_interactions_cubit.h"
#include "annotation_editor/editor_3d/interactions/editor_3d_content_interactions_watcher.h"
#include "annotation_editor/lidar/utils/editor_handles_shapes.h"
#include "annotation_editor/tools/common/handles_3d.h"
#include "annotation_editor/tools/common/handles_3d_lidar_cuboid.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"
#include "scene/core/camera.h"
#include "scene/materials/line_basic_material.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/line.h"
#include "scene/objects/mesh.h"

#include <algorithm>
#include <numbers>

namespace annotation_editor {

namespace {

using kestrum::common::LidarFrameKey;
using kestrum::common::pointcloud::PointCloudCuboid;

constexpr scene::Color kHandleForwardAxisColor{1, 0, 0, 1};
constexpr scene::Color kHandleLeftAxisColor{0, 1, 0, 1};
constexpr scene::Color kHandleUpAxisColor{0, 0, 1, 1};
constexpr float kHandleArrowLength = 1.125f;

scene::Vec3 handleVector(const QVector3D &vector)
{
    return {vector.x(), vector.y(), vector.z()};
}

scene::Quat handleCuboidRotation(const PointCloudCuboid &cuboid)
{
    return cuboid.getWorldThreeQuaternion(true).cast<float>();
}

// The cuboid's forward vector flattened onto the ground.
scene::Vec3 handleHorizontalHeading(const PointCloudCuboid &cuboid)
{
    scene::Vec3 forward = cuboid.worldForwardVector();
    forward.z() = 0;
    if (forward.squaredNorm() == 0.0f)
        return scene::Vec3::UnitX();
    return forward.normalized();
}

scene::Vec3 handleTurnedAbout(const scene::Vec3 &vector, const scene::Vec3 &axis, float angle)
{
    return Eigen::AngleAxisf(angle, axis.normalized()) * vector;
}

std::optional<LidarFrameKey> handleFrameKey(const Handle &handle)
{
    if (const auto *rotate = dynamic_cast<const RotateObject3dHandleLidar *>(&handle))
        return rotate->placement().activeFrame;
    if (const auto *face = dynamic_cast<const MoveFace3dHandleLidar *>(&handle))
        return face->activeFrame();
    if (const auto *cuboid = dynamic_cast<const CuboidLidarHandle *>(&handle))
        return cuboid->frameKey();
    return std::nullopt;
}

} // namespace

struct EditorHandlesMeshManager::Shapes
{
    EditorHandleShapes shapes = EditorHandleShapes::create();
};

const LidarFrameKey &EditorHandlesMeshManager::frameIndependentHandlesFrameKey()
{
    static const LidarFrameKey key{QStringLiteral("stub"), 0};
    return key;
}

EditorHandlesMeshManager::EditorHandlesMeshManager(
    std::vector<LidarFrameKey> displayableFrames, Editor3dContentInteractionsCubit &interactions,
    std::optional<std::vector<LidarFrameKey>> initiallyStagedFrames)
    : SupportsFramesBasedVisibility(true), m_displayableFrames(std::move(displayableFrames)),
      m_initiallyStaged(std::move(initiallyStagedFrames)), m_interactions(interactions),
      m_shapes(std::make_unique<Shapes>())
{}

EditorHandlesMeshManager::~EditorHandlesMeshManager()
{
    for (auto &[frameKey, objects] : m_handleObjects) {
        for (auto &[handle, object] : objects)
            releaseObject(*object);
    }
}

SceneObjects EditorHandlesMeshManager::createInitialScene(const VisualizationSettings &)
{
    return objectsForFrames(stagedFrameKeys());
}

std::shared_ptr<scene::Object3D> EditorHandlesMeshManager::objectOf(const HandlePtr &handle) const
{
    for (const auto &[frameKey, objects] : m_handleObjects) {
        for (const auto &[held, object] : objects) {
            if (held == handle)
                return object;
        }
    }
    return nullptr;
}

void EditorHandlesMeshManager::replaceAllHandles(const std::vector<HandlePtr> &handles)
{
    std::vector<std::pair<LidarFrameKey, std::vector<HandlePtr>>> groups;
    for (const auto &handle : handles) {
        if (!handle || !dynamic_cast<const Handle3d *>(handle.get()))
            continue;
        const LidarFrameKey key =
            handleFrameKey(*handle).value_or(frameIndependentHandlesFrameKey());
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto &entry) { return entry.first == key; });
        if (group == groups.end())
            group = groups.insert(groups.end(), {key, {}});
        group->second.push_back(handle);
    }

    InteractionSubjects added;
    InteractionSubjects removed;
    const auto removeObjects = [&](const HandleObjects &objects) {
        SceneObjects sceneObjects;
        for (const auto &[handle, object] : objects) {
            sceneObjects.push_back(object);
            removed.push_back(object);
        }
        removeFromScene(sceneObjects);
        for (const auto &[handle, object] : objects)
            releaseObject(*object);
    };

    for (auto it = m_handleObjects.begin(); it != m_handleObjects.end();) {
        const bool grouped = std::any_of(groups.begin(), groups.end(), [&](const auto &group) {
            return group.first == it->first;
        });
        if (grouped) {
            ++it;
            continue;
        }
        removeObjects(it->second);
        it = m_handleObjects.erase(it);
    }

    for (const auto &[key, groupHandles] : groups) {
        if (key != frameIndependentHandlesFrameKey() &&
            std::find(m_displayableFrames.begin(), m_displayableFrames.end(), key) ==
                m_displayableFrames.end())
            continue;
        auto heldEntry = std::find_if(m_handleObjects.begin(), m_handleObjects.end(),
                                      [&](const auto &entry) { return entry.first == key; });
        HandleObjects held =
            heldEntry == m_handleObjects.end() ? HandleObjects{} : heldEntry->second;
        HandleObjects toRemove = held;
        HandleObjects created;
        for (const auto &handle : groupHandles) {
            const auto match = std::find_if(held.begin(), held.end(), [&](const auto &entry) {
                return entry.first->uid() == handle->uid();
            });
            if (match == held.end() || !(match->first == handle)) {
                created.emplace_back(handle, createObjectForHandle(handle));
                continue;
            }
            std::erase_if(toRemove, [&](const auto &entry) {
                return entry.first.isSameObject(match->first);
            });
        }
        for (const auto &[handle, object] : toRemove) {
            const auto found = std::find_if(held.begin(), held.end(), [&](const auto &entry) {
                return entry.first.isSameObject(handle);
            });
            if (found == held.end())
                kestrum::telemetry::debugPrintException(
                    QStringLiteral("Handle that should be removed not found. ") + handle->uid());
            else
                held.erase(found);
        }
        removeObjects(toRemove);
        for (auto &entry : created) {
            added.push_back(entry.second);
            held.push_back(std::move(entry));
        }
        if (heldEntry == m_handleObjects.end())
            m_handleObjects.emplace_back(key, std::move(held));
        else
            heldEntry->second = std::move(held);
    }

    if (!added.empty() || !removed.empty())
        m_interactions.updateHandlesInteractionSubjects(added, removed);
    showStagedObjects();
}

SceneObjects
EditorHandlesMeshManager::objectsForFrames(const std::vector<LidarFrameKey> &frames) const
{
    SceneObjects objects;
    const auto append = [&](const LidarFrameKey &key) {
        for (const auto &[frameKey, held] : m_handleObjects) {
            if (frameKey != key)
                continue;
            for (const auto &[handle, object] : held)
                objects.push_back(object);
        }
    };
    for (const auto &frameKey : frames)
        append(frameKey);
    append(frameIndependentHandlesFrameKey());
    return objects;
}

void EditorHandlesMeshManager::doShowStagedObjects(const std::vector<LidarFrameKey> &frames)
{
    addToScene(objectsForFrames(frames));
}

void EditorHandlesMeshManager::doHideStagedObjects(const std::vector<LidarFrameKey> &frames)
{
    removeFromScene(objectsForFrames(frames));
}

void EditorHandlesMeshManager::onCameraUpdate(const scene::Mat4 &viewProjection,
                                              const scene::Camera &camera)
{
    const float focalScale = camera.projectionMatrix()(1, 1);
    if (focalScale == 0.0f)
        return;
    for (auto &[frameKey, held] : m_handleObjects) {
        for (auto &[handle, object] : held) {
            if (!handle.as<InvisiblePolylineVertexHandle>())
                continue;
            const scene::Vec4 clip = viewProjection * object->position().homogeneous();
            const float depth = std::max(clip.w(), 0.0f);
            object->setScale(std::min(depth * 0.025f / focalScale, 0.1f));
            object->updateMatrixWorld();
        }
    }
}

void EditorHandlesMeshManager::releaseObject(scene::Object3D &object) const
{
    const auto &shapes = m_shapes->shapes;
    object.traverse([&shapes](scene::Object3D &node) {
        auto *renderable = dynamic_cast<scene::Renderable *>(&node);
        if (!renderable)
            return;
        if (renderable->geometry && !shapes.isShared(*renderable->geometry))
            renderable->geometry->dispose();
        if (renderable->material && !shapes.isShared(*renderable->material))
            renderable->material->dispose();
    });
}

std::shared_ptr<scene::Object3D>
EditorHandlesMeshManager::createObjectForHandle(const HandlePtr &handle)
{
    const auto &shapes = m_shapes->shapes;
    const auto status = [](HandleStatusInSimilarHandlesGroup value) {
        return value == HandleStatusInSimilarHandlesGroup::noneActive;
    };
    const auto arrowPair = [&](const scene::Color &color, const scene::Vec3 &direction,
                               const scene::Vec3 &center, float offset) {
        auto group = std::make_shared<scene::Group>();
        group->add(shapes.arrow(center + offset * direction, direction, color, handle));
        group->add(shapes.arrow(center - offset * direction, -direction, color, handle));
        return std::static_pointer_cast<scene::Object3D>(group);
    };
    const auto empty = [] { return std::make_shared<scene::Object3D>(); };

    if (const auto move = handle.as<MoveObject3dHandle>()) {
        if (!status(move->status()))
            return empty();
        const auto color = move->directionType() == MoveObject3dHandleDirectionType::longitudinal
                               ? kHandleForwardAxisColor
                           : move->directionType() == MoveObject3dHandleDirectionType::transverse
                               ? kHandleLeftAxisColor
                               : kHandleUpAxisColor;
        return arrowPair(color, handleVector(move->direction()), handleVector(move->anchor()),
                         static_cast<float>(MoveObject3dHandle::kSize));
    }
    if (const auto cuboidHandle = handle.as<CuboidLidarHandle>()) {
        const auto &cuboid = cuboidHandle->cuboid();
        const scene::Vec3 center = cuboid.getWorldThreePosition(true);
        const scene::Vec3 forward = handleHorizontalHeading(cuboid);
        const scene::Vec3 left =
            handleTurnedAbout(forward, scene::Vec3::UnitZ(), std::numbers::pi_v<float> / 2);
        if (!status(cuboidHandle->status()))
            return empty();
        if (handle.as<MoveCuboidForward3dHandle>())
            return arrowPair(kHandleForwardAxisColor, forward, center,
                             static_cast<float>(cuboid.length()));
        if (handle.as<MoveCuboidLeft3dHandle>())
            return arrowPair(kHandleLeftAxisColor, left, center,
                             static_cast<float>(cuboid.width()));
        if (handle.as<MoveCuboidUp3dHandle>()) {
            const scene::Vec3 down =
                handleTurnedAbout(forward, left, std::numbers::pi_v<float> / 2);
            return arrowPair(kHandleUpAxisColor, down, center, static_cast<float>(cuboid.height()));
        }
        const scene::Vec3 up = handleTurnedAbout(forward, left, -std::numbers::pi_v<float> / 2);
        const auto length = static_cast<float>(cuboid.length());
        const auto width = static_cast<float>(cuboid.width());
        const auto height = static_cast<float>(cuboid.height());
        struct Plane
        {
            scene::Vec3 a;
            float sizeA;
            scene::Vec3 b;
            float sizeB;
            scene::Vec3 normal;
            scene::Color colorA;
            scene::Color colorB;
        };
        std::optional<Plane> plane;
        if (handle.as<MoveOnXYPlane3dHandle>())
            plane = Plane{
                forward, length, left, width, up, kHandleForwardAxisColor, kHandleLeftAxisColor};
        else if (handle.as<MoveOnXZPlane3dHandle>())
            plane = Plane{forward,           length, up, height, left, kHandleForwardAxisColor,
                          kHandleUpAxisColor};
        else if (handle.as<MoveOnYZPlane3dHandle>())
            plane =
                Plane{left, width, up, height, forward, kHandleLeftAxisColor, kHandleUpAxisColor};
        if (plane) {
            const scene::Vec3 position =
                center + plane->a * (plane->sizeA / 2 + 1) + plane->b * (plane->sizeB / 2 + 1);
            const scene::Color color{std::min(plane->colorA.r + plane->colorB.r, 1.0f),
                                     std::min(plane->colorA.g + plane->colorB.g, 1.0f),
                                     std::min(plane->colorA.b + plane->colorB.b, 1.0f), 1.0f};
            return shapes.disc(position, plane->normal, color, handle);
        }
    }
    if (const auto face = handle.as<MoveFace3dHandleLidar>()) {
        if (!status(face->status()))
            return empty();
        scene::Vec3 axis;
        scene::Color color;
        if (handle.as<MoveFace3dHandleLidarBottomFace>()) {
            axis = {0, 0, -1};
            color = kHandleUpAxisColor;
        } else if (handle.as<MoveFace3dHandleLidarTopFace>()) {
            axis = {0, 0, 1};
            color = kHandleUpAxisColor;
        } else if (handle.as<MoveFace3dHandleLidarRightFace>()) {
            axis = {0, -1, 0};
            color = kHandleLeftAxisColor;
        } else if (handle.as<MoveFace3dHandleLidarLeftFace>()) {
            axis = {0, 1, 0};
            color = kHandleLeftAxisColor;
        } else if (handle.as<MoveFace3dHandleLidarRearFace>()) {
            axis = {-1, 0, 0};
            color = kHandleForwardAxisColor;
        } else {
            axis = {1, 0, 0};
            color = kHandleForwardAxisColor;
        }
        const auto &cuboid = face->cuboid();
        const double halfExtent = (std::abs(axis.x()) > 0.1f   ? cuboid.length()
                                   : std::abs(axis.y()) > 0.1f ? cuboid.width()
                                                               : cuboid.height()) /
                                  2;
        const scene::Quat rotation = handleCuboidRotation(cuboid);
        const scene::Vec3 base = rotation * (axis * static_cast<float>(halfExtent)) +
                                 scene::Vec3(cuboid.getWorldThreePosition(true));
        return shapes.arrow(base, rotation * axis, color, handle);
    }
    if (const auto ring = handle.as<RotateObject3dHandleLidar>()) {
        const auto &placement = ring->placement();
        if (placement.status == HandleStatusInSimilarHandlesGroup::otherActive)
            return empty();
        scene::Vec3 localAxis = scene::Vec3::UnitZ();
        scene::Color color = kHandleUpAxisColor;
        if (handle.as<ForwardAxisRotateObject3dHandleLidar>()) {
            localAxis = scene::Vec3::UnitY();
            color = kHandleForwardAxisColor;
        } else if (handle.as<LeftAxisRotateObject3dHandleLidar>()) {
            localAxis = scene::Vec3::UnitX();
            color = kHandleLeftAxisColor;
        }
        const auto &q = placement.rotation;
        const scene::Quat rotation =
            scene::quatXyzw(q.x(), q.y(), q.z(), q.scalar()) *
            scene::Quat(Eigen::AngleAxisf(std::numbers::pi_v<float> / 2, localAxis));
        return shapes.ring(handleVector(placement.position), rotation,
                           static_cast<float>(placement.size / 2), color, handle);
    }
    if (const auto vertex = handle.as<InvisiblePolylineVertexHandle>())
        return shapes.pickSphere(handleVector(vertex->position()), handle);

    kestrum::telemetry::debugThrowOrCaptureMessage(QStringLiteral("Handle not supported: ") +
                                                   handle->typeName());
    return empty();
}

} // namespace annotation_editor
