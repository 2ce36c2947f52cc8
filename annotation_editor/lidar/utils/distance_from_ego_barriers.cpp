#include "annotation_editor/lidar/utils/distance_from_ego_barriers.h"

#include "annotation_editor/lidar/utils/scene_shape_builders.h"

#include "scene/core/buffer_attribute.h"
#include "scene/core/buffer_geometry.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/instanced_mesh.h"

#include <algorithm>
#include <set>

namespace annotation_editor {

namespace {

std::shared_ptr<scene::MeshBasicMaterial> barrierMaterial(std::uint32_t argb)
{
    auto material = std::make_shared<scene::MeshBasicMaterial>();
    material->color = scene::Color::fromHex(argb & 0xFFFFFFu);
    material->transparent = true;
    material->opacity = DistanceFromEgoBarriersObject3d::kOpacity;
    material->side = scene::Side::Double;
    return material;
}

scene::Mat4 hiddenBarrierMatrixAt(const Eigen::Vector3d &position)
{
    scene::Mat4 matrix = scene::Mat4::Identity();
    matrix(0, 0) = 0.0f;
    matrix(1, 1) = 0.0f;
    matrix.block<3, 1>(0, 3) = position.cast<float>();
    return matrix;
}

} // namespace

DistanceFromEgoBarriersObject3d::DistanceFromEgoBarriersObject3d(
    std::vector<kestrum::common::LidarFrameKey> displayableFrames,
    DistanceFromEgoRulerCubitState state, kestrum::common::IndicesInclusiveRange frameRange,
    std::optional<std::vector<kestrum::common::LidarFrameKey>> initiallyStaged)
    : SupportsFramesBasedVisibility(false), m_displayableFrames(std::move(displayableFrames)),
      m_initiallyStagedFrames(std::move(initiallyStaged)), m_frames(frameRange, std::nullopt),
      m_state(std::move(state))
{
    syncBarrierMeshes();
    setEnabled(true);
}

DistanceFromEgoBarriersObject3d::~DistanceFromEgoBarriersObject3d() = default;

bool DistanceFromEgoBarriersObject3d::isBarrierVisible(const DistanceFromEgoRulerCubitState &state,
                                                       const DistanceBarrier &barrier)
{
    return state.globalBarriersEnabled && barrier.enabled;
}

int DistanceFromEgoBarriersObject3d::count() const
{
    return std::max(0, m_frames.range().count());
}

int DistanceFromEgoBarriersObject3d::listIndexOf(const kestrum::common::LidarFrameKey &key) const
{
    return m_frames.containsIndex(key.index) ? key.index - m_frames.range().first : -1;
}

void DistanceFromEgoBarriersObject3d::onFramesLoaded(
    const std::vector<kestrum::common::LidarFrame> &frames)
{
    for (const auto &frame : frames) {
        const int listIndex = listIndexOf(frame.frameKey);
        if (listIndex < 0)
            continue;
        m_frames.setAtFrameKey(frame.frameKey, frame);
        for (const auto &[id, pair] : m_pairs)
            placeHiddenInstance(pair, listIndex, frame);
    }
    for (const auto &[id, pair] : m_pairs)
        markPairChanged(pair);
    showStagedObjects();
}

void DistanceFromEgoBarriersObject3d::onDistanceFromEgoRulerCubitStateChanged(
    const DistanceFromEgoRulerCubitState &state)
{
    const DistanceFromEgoRulerCubitState old = std::move(m_state);
    m_state = state;
    std::set<QString> oldIds;
    std::set<QString> newIds;
    for (const auto &barrier : old.barriers)
        oldIds.insert(barrier.id);
    for (const auto &barrier : m_state.barriers)
        newIds.insert(barrier.id);
    bool needsSync = oldIds != newIds;
    for (const auto &barrier : old.barriers) {
        const auto match = std::find_if(m_state.barriers.begin(), m_state.barriers.end(),
                                        [&barrier](const auto &b) { return b.id == barrier.id; });
        if (match == m_state.barriers.end() || match->distance != barrier.distance ||
            match->enabled != barrier.enabled || match->color != barrier.color)
            needsSync = true;
    }
    if (needsSync) {
        syncBarrierMeshes();
        refreshAllBarrierVisibility();
    } else if (old.globalBarriersEnabled != m_state.globalBarriersEnabled) {
        refreshAllBarrierVisibility();
    }
}

void DistanceFromEgoBarriersObject3d::syncBarrierMeshes()
{
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        const bool kept =
            std::any_of(m_state.barriers.begin(), m_state.barriers.end(),
                        [&it](const auto &barrier) { return barrier.id == it->first; });
        if (kept) {
            ++it;
            continue;
        }
        releasePair(it->second);
        it = m_pairs.erase(it);
    }
    for (const auto &barrier : m_state.barriers) {
        const auto found = m_pairs.find(barrier.id);
        if (found != m_pairs.end() && found->second.distance == barrier.distance &&
            found->second.color == barrier.color)
            continue;
        if (found != m_pairs.end())
            releasePair(found->second);
        MeshPair pair = createBarrierMeshPair(barrier);
        add(pair.wall);
        add(pair.ring);
        initializeMeshPositions(pair);
        m_pairs[barrier.id] = std::move(pair);
    }
}

void DistanceFromEgoBarriersObject3d::refreshAllBarrierVisibility()
{
    std::vector<bool> staged(static_cast<std::size_t>(count()), false);
    for (const auto &key : stagedFrameKeys()) {
        const int listIndex = listIndexOf(key);
        if (listIndex >= 0)
            staged[static_cast<std::size_t>(listIndex)] = true;
    }
    for (const auto &barrier : m_state.barriers) {
        const auto found = m_pairs.find(barrier.id);
        if (found == m_pairs.end())
            continue;
        const bool visible = isBarrierVisible(m_state, barrier);
        for (int j = 0; j < count(); ++j)
            setInstanceVisible(found->second, j, visible && staged[static_cast<std::size_t>(j)]);
        markPairChanged(found->second);
    }
}

void DistanceFromEgoBarriersObject3d::doShowStagedObjects(
    const std::vector<kestrum::common::LidarFrameKey> &frames)
{
    for (const auto &barrier : m_state.barriers) {
        const auto found = m_pairs.find(barrier.id);
        if (found == m_pairs.end())
            continue;
        const bool visible = isBarrierVisible(m_state, barrier);
        for (const auto &key : frames) {
            const int listIndex = listIndexOf(key);
            if (listIndex >= 0)
                setInstanceVisible(found->second, listIndex, visible);
        }
        markPairChanged(found->second);
    }
}

void DistanceFromEgoBarriersObject3d::doHideStagedObjects(
    const std::vector<kestrum::common::LidarFrameKey> &frames)
{
    for (const auto &[id, pair] : m_pairs) {
        for (const auto &key : frames) {
            const int listIndex = listIndexOf(key);
            if (listIndex >= 0)
                setInstanceVisible(pair, listIndex, false);
        }
        markPairChanged(pair);
    }
}

void DistanceFromEgoBarriersObject3d::releasePair(const MeshPair &pair)
{
    for (const auto &mesh : {pair.wall, pair.ring}) {
        remove(mesh.get());
        mesh->geometry->dispose();
        mesh->material->dispose();
    }
}

DistanceFromEgoBarriersObject3d::MeshPair
DistanceFromEgoBarriersObject3d::createBarrierMeshPair(const DistanceBarrier &barrier) const
{
    const auto instances = static_cast<std::size_t>(count());
    MeshPair pair;
    pair.distance = barrier.distance;
    pair.color = barrier.color;
    pair.wall = std::make_shared<scene::InstancedMesh>(
        makeOpenCylinderGeometry(1.0f, kWallHeight, kSegments), barrierMaterial(barrier.color),
        instances);
    const auto distance = static_cast<float>(barrier.distance);
    pair.ring = std::make_shared<scene::InstancedMesh>(
        makeRingGeometry(distance, distance + kRingWidth, kSegments),
        barrierMaterial(barrier.color), instances);
    pair.wall->frustumCulled = false;
    pair.ring->frustumCulled = false;
    return pair;
}

void DistanceFromEgoBarriersObject3d::initializeMeshPositions(const MeshPair &pair)
{
    // Every instance starts hidden; loaded frames get their sensor position.
    for (int i = 0; i < count(); ++i) {
        setInstanceVisible(pair, i, false);
        const auto &frame = m_frames.getAtFrameIndex(m_frames.range().first + i);
        if (frame)
            placeHiddenInstance(pair, i, *frame);
    }
    markPairChanged(pair);
}

void DistanceFromEgoBarriersObject3d::placeHiddenInstance(const MeshPair &pair, int listIndex,
                                                          const kestrum::common::LidarFrame &frame)
{
    const scene::Mat4 matrix = hiddenBarrierMatrixAt(frame.data.sensor.position);
    pair.wall->setMatrixAt(static_cast<std::size_t>(listIndex), matrix);
    pair.ring->setMatrixAt(static_cast<std::size_t>(listIndex), matrix);
}

void DistanceFromEgoBarriersObject3d::setInstanceVisible(const MeshPair &pair, int listIndex,
                                                         bool visible)
{
    const auto base = static_cast<std::size_t>(listIndex) * 16;
    const float wallScale = visible ? static_cast<float>(pair.distance) : 0.0f;
    const float ringScale = visible ? 1.0f : 0.0f;
    auto wall = pair.wall->instanceMatrix().values<float>();
    auto ring = pair.ring->instanceMatrix().values<float>();
    if (base + 5 >= wall.size() || base + 5 >= ring.size())
        return;
    wall[base] = wallScale;
    wall[base + 5] = wallScale;
    ring[base] = ringScale;
    ring[base + 5] = ringScale;
}

void DistanceFromEgoBarriersObject3d::markPairChanged(const MeshPair &pair)
{
    pair.wall->markInstancesChanged();
    pair.ring->markInstancesChanged();
}

DistanceFromEgoBarrierAnnotationsManager::DistanceFromEgoBarrierAnnotationsManager(
    std::vector<kestrum::common::LidarFrameKey> displayableFrames,
    DistanceFromEgoRulerCubitState state, kestrum::common::IndicesInclusiveRange frameRange,
    std::optional<std::vector<kestrum::common::LidarFrameKey>> initiallyStaged)
    : m_object3d(std::make_shared<DistanceFromEgoBarriersObject3d>(
          std::move(displayableFrames), std::move(state), frameRange, std::move(initiallyStaged)))
{}

SceneObjects
DistanceFromEgoBarrierAnnotationsManager::createInitialScene(const VisualizationSettings &)
{
    return {m_object3d};
}

void DistanceFromEgoBarrierAnnotationsManager::onFramesLoaded(
    const std::vector<kestrum::common::LidarFrame> &frames)
{
    m_object3d->onFramesLoaded(frames);
}

void DistanceFromEgoBarrierAnnotationsManager::onDistanceFromEgoRulerCubitStateChanged(
    const DistanceFromEgoRulerCubitState &state)
{
    m_object3d->onDistanceFromEgoRulerCubitStateChanged(state);
}

void DistanceFromEgoBarrierAnnotationsManager::onFramesVisibilityChanged(
    const FrameVisibilityList &visibility)
{
    m_object3d->onFramesVisibilityChanged(visibility);
}

} // namespace annotation_editor
