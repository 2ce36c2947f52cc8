#include "annotation_editor/lidar/utils/cuboid_annotations_mesh_manager.h"

#include "annotation_editor/editor_3d/interactions/editor_3d_content_interactions_cubit.h"
#include "annotation_editor/lidar/utils/cuboid_scene_objects.h"
#include "annotation_editor/lidar/utils/point_cloud_perf_debug.h"

#include "kestrum_core/utils/production_print.h"
#include "scene/core/geometry_builders.h"
#include "scene/materials/mesh_basic_material.h"

#include <algorithm>
#include <unordered_map>

namespace annotation_editor {

namespace {

using kestrum::common::LidarFrameKey;
using kestrum::common::pointcloud::PointCloudCuboid;

void logCuboidPerf(const std::function<QString()> &message)
{
    if (PointCloudPerfDebug::enabled())
        kestrum::core::productionPrint(QStringLiteral("[cuboid-perf] ") + message());
}

QString cuboidPerfBool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

CuboidAnnotationsMeshManager::CuboidAnnotationsMeshManager(
    std::vector<LidarFrameKey> displayableFrames, bool initiallyVisible, bool isolateSelected,
    std::optional<CuboidColorTable> labelColors, CuboidColorTable occlusionColors,
    CuboidColorTable truncationColors, Options options)
    : SupportsFramesBasedVisibility(true), m_displayableFrames(std::move(displayableFrames)),
      m_framesToStage(std::move(options.framesToStage)),
      m_contentInteractions(options.contentInteractions),
      m_onHiddenCuboidUidsChange(std::move(options.onHiddenCuboidUidsChange)),
      m_colors(options.cuboidColorMode,
               {std::move(labelColors), std::move(occlusionColors), std::move(truncationColors)}),
      m_unitBox(scene::makeBoxGeometry(1.0f, 1.0f, 1.0f)), m_showNonActiveCuboids(!isolateSelected),
      m_cuboidsVisible(initiallyVisible)
{
    auto invisible = std::make_shared<scene::MeshBasicMaterial>();
    invisible->color = scene::Color::fromHex(0x00FF00);
    invisible->transparent = true;
    invisible->opacity = 0.0f;
    invisible->side = scene::Side::Double;
    invisible->depthWrite = false;
    m_invisibleMaterial = std::move(invisible);
    m_colorOf = [this](const PointCloudCuboid &cuboid) { return m_colors.colorOf(cuboid); };
    logCuboidPerf([&] {
        return QStringLiteral("manager=V2 displayableFrames=%1 initiallyStaged=%2 "
                              "isolateSelected=%3 initialVisible=%4 colorMode=%5")
            .arg(m_displayableFrames.size())
            .arg(m_framesToStage ? m_framesToStage->size() : 0)
            .arg(cuboidPerfBool(isolateSelected), cuboidPerfBool(initiallyVisible),
                 kestrum::common::annotationColorModeName(m_colors.colorMode));
    });
}

CuboidAnnotationsMeshManager::~CuboidAnnotationsMeshManager() = default;

SceneObjects CuboidAnnotationsMeshManager::createInitialScene(const VisualizationSettings &)
{
    return objectsForFrames(stagedFrameKeys());
}

void CuboidAnnotationsMeshManager::onLoadFrameCuboids(const CuboidsPerFrame &cuboids)
{
    bool changed = false;
    for (const auto &[frameKey, incoming] : cuboids) {
        if (std::find(m_displayableFrames.begin(), m_displayableFrames.end(), frameKey) ==
            m_displayableFrames.end())
            continue;
        const auto found = m_storedCuboids.find(frameKey);
        if (found == m_storedCuboids.end()) {
            m_storedCuboids.emplace(frameKey, incoming);
            changed = true;
            continue;
        }
        auto &stored = found->second;
        QHash<QUuid, std::size_t> positionOf;
        for (std::size_t i = 0; i < stored.size(); ++i)
            positionOf.insert(stored[i].trackingUid(), i);
        for (const auto &cuboid : incoming) {
            const auto position = positionOf.constFind(cuboid.trackingUid());
            if (position == positionOf.cend()) {
                stored.push_back(cuboid);
                changed = true;
            } else if (!(stored[*position] == cuboid)) {
                stored[*position] = cuboid;
                changed = true;
            }
        }
    }
    if (changed)
        refreshBatchesFromStored(true);
}

void CuboidAnnotationsMeshManager::replaceAllCuboids(const CuboidRenderInfosPerFrame &cuboids,
                                                     bool display)
{
    m_storedCuboids.clear();
    for (const auto &[frameKey, infos] : cuboids) {
        auto &stored = m_storedCuboids[frameKey];
        stored.reserve(infos.size());
        for (const auto &info : infos)
            stored.push_back(info.cuboid);
    }
    refreshBatchesFromStored(false);
    if (m_cuboidBeingEdited)
        updateSelectedCuboidPath(*m_cuboidBeingEdited);
    if (display)
        showStagedObjects();
}

void CuboidAnnotationsMeshManager::onCuboidsVisibilityChanged(bool visible)
{
    if (visible == m_cuboidsVisible)
        return;
    m_cuboidsVisible = visible;
    for (auto &[frameKey, batch] : m_batches)
        batch->setVisible(visible);
}

void CuboidAnnotationsMeshManager::setNonActiveCuboidsShown(bool shown)
{
    m_showNonActiveCuboids = shown;
    if (shown)
        m_isolatedCuboidUid.reset();
    refreshBatchesFromStored(isEnabled());
}

void CuboidAnnotationsMeshManager::isolateCuboid(const QUuid &objectId)
{
    m_isolatedCuboidUid = objectId;
    m_showNonActiveCuboids = false;
    refreshBatchesFromStored(isEnabled());
}

void CuboidAnnotationsMeshManager::showAllCuboids()
{
    m_isolatedCuboidUid.reset();
    m_userHiddenCuboidUids.clear();
    m_showNonActiveCuboids = true;
    refreshBatchesFromStored(isEnabled());
}

void CuboidAnnotationsMeshManager::changeCuboidVisibility(const QUuid &objectId, bool visible)
{
    if (visible)
        m_userHiddenCuboidUids.remove(objectId);
    else
        m_userHiddenCuboidUids.insert(objectId);
    refreshBatchesFromStored(isEnabled());
}

void CuboidAnnotationsMeshManager::setGroupIsolation(const QSet<QUuid> &objectIds)
{
    m_isolatedCuboidUid.reset();
    m_showNonActiveCuboids = true;
    m_userHiddenCuboidUids.clear();
    for (const auto &[frameKey, cuboids] : m_storedCuboids) {
        for (const auto &cuboid : cuboids) {
            if (!objectIds.contains(cuboid.trackingUid()))
                m_userHiddenCuboidUids.insert(cuboid.trackingUid());
        }
    }
    refreshBatchesFromStored(isEnabled());
}

void CuboidAnnotationsMeshManager::setLimitCuboidsToActiveFrame(bool limit)
{
    if (limit == m_limitCuboidsToActiveFrame)
        return;
    hideStagedObjects();
    m_limitCuboidsToActiveFrame = limit;
    showStagedObjects();
}

void CuboidAnnotationsMeshManager::setActiveFrameForPathColor(const LidarFrameKey &frameKey)
{
    if (m_limitCuboidsToActiveFrame)
        hideStagedObjects();
    m_activeFrameKey = frameKey;
    if (m_cuboidBeingEdited)
        updateSelectedCuboidPath(*m_cuboidBeingEdited);
    if (m_limitCuboidsToActiveFrame)
        showStagedObjects();
}

void CuboidAnnotationsMeshManager::setKestrumCuboidsWithClassifications(
    std::vector<LidarCuboidTrack> tracks)
{
    m_colors.setTracks(std::move(tracks));
}

void CuboidAnnotationsMeshManager::updateOcclusionAndTruncationRenderInfo(
    QHash<QUuid, OcclusionAndTruncationRenderInfo> info)
{
    m_colors.setOcclusionAndTruncationInfo(std::move(info));
}

std::optional<QUuid> CuboidAnnotationsMeshManager::editedObjectId() const
{
    if (!m_cuboidBeingEdited)
        return std::nullopt;
    return m_cuboidBeingEdited->trackingUid();
}

std::optional<QUuid> CuboidAnnotationsMeshManager::activeObjectId() const
{
    if (m_isolatedCuboidUid)
        return m_isolatedCuboidUid;
    return editedObjectId();
}

bool CuboidAnnotationsMeshManager::recomputeHiddenSet(const std::optional<QUuid> &active)
{
    QSet<QUuid> hidden;
    if (!m_showNonActiveCuboids) {
        for (const auto &[frameKey, cuboids] : m_storedCuboids) {
            for (const auto &cuboid : cuboids)
                hidden.insert(cuboid.trackingUid());
        }
        if (active)
            hidden.remove(*active);
    } else if (!m_userHiddenCuboidUids.isEmpty()) {
        // Only the ids the user hid that some stored cuboid still has.
        for (const auto &[frameKey, cuboids] : m_storedCuboids) {
            for (const auto &cuboid : cuboids) {
                if (m_userHiddenCuboidUids.contains(cuboid.trackingUid()))
                    hidden.insert(cuboid.trackingUid());
            }
        }
    }
    const bool changed = hidden != m_hiddenCuboidUids;
    m_hiddenCuboidUids = std::move(hidden);
    return changed;
}

void CuboidAnnotationsMeshManager::refreshBatchesFromStored(bool display)
{
    const auto start = PointCloudPerfDebug::enabled() ? PointCloudPerfDebug::nowUs() : 0;
    const auto active = activeObjectId();
    const bool hiddenChanged = recomputeHiddenSet(active);
    const auto edited = editedObjectId();
    std::vector<LidarFrameKey> upserted;
    std::size_t totalCuboids = 0;
    std::vector<CuboidFrameBatch::Slot> infos;
    m_colors.setRememberObjectColors(true);
    for (const auto &[frameKey, stored] : m_storedCuboids) {
        infos.clear();
        for (const auto &cuboid : stored) {
            const auto &objectId = cuboid.trackingUid();
            if (m_hiddenCuboidUids.contains(objectId))
                continue;
            if (edited && objectId == *edited)
                continue;
            if (!m_showNonActiveCuboids && !m_limitCuboidsToActiveFrame &&
                (!active || objectId != *active))
                continue;
            infos.push_back({&cuboid, &frameKey, objectId});
        }
        if (infos.empty()) {
            removeFrame(frameKey);
            continue;
        }
        upserted.push_back(frameKey);
        m_colors.colorFrameKey = frameKey;
        upsertFrame(frameKey, infos);
        totalCuboids += infos.size();
    }
    m_colors.colorFrameKey.reset();
    m_colors.setRememberObjectColors(false);
    std::vector<LidarFrameKey> stale;
    for (const auto &[frameKey, batch] : m_batches) {
        if (!m_storedCuboids.contains(frameKey))
            stale.push_back(frameKey);
    }
    for (const auto &frameKey : stale)
        removeFrame(frameKey);
    if (hiddenChanged && m_onHiddenCuboidUidsChange)
        m_onHiddenCuboidUidsChange(m_hiddenCuboidUids);
    if (display && isEnabled())
        showStagedObjects();
    logCuboidPerf([&] {
        return QStringLiteral("_refreshBatchesFromStored upserted=%1 removed=%2 totalBatches=%3 "
                              "totalCuboids=%4 hidden=%5 display=%6 limitToActive=%7 "
                              "showNonActive=%8 timeUs=%9")
            .arg(upserted.size())
            .arg(stale.size())
            .arg(m_batches.size())
            .arg(totalCuboids)
            .arg(m_hiddenCuboidUids.size())
            .arg(cuboidPerfBool(display), cuboidPerfBool(m_limitCuboidsToActiveFrame),
                 cuboidPerfBool(m_showNonActiveCuboids))
            .arg(PointCloudPerfDebug::nowUs() - start);
    });
}

void CuboidAnnotationsMeshManager::removeFrame(const LidarFrameKey &frameKey)
{
    const auto found = m_batches.find(frameKey);
    if (found == m_batches.end())
        return;
    const auto objects = found->second->objects();
    m_batches.erase(found);
    removeFromScene(objects);
}

void CuboidAnnotationsMeshManager::upsertFrame(const LidarFrameKey &frameKey,
                                               std::span<const CuboidFrameBatch::Slot> infos)
{
    auto &batch = m_batches[frameKey];
    if (!batch)
        batch =
            std::make_unique<CuboidFrameBatch>(m_unitBox, m_invisibleMaterial, m_cuboidsVisible);
    if (!batch->setCuboids(infos, m_colorOf, m_scratch, m_cuboidsVisible)) {
        kestrum::core::productionPrint(
            QStringLiteral("CuboidAnnotationsMeshManager: frame %1 has %2 cuboids, more than "
                           "%3 can be picked; its cuboids cannot be picked")
                .arg(frameKey.key)
                .arg(infos.size())
                .arg(CuboidFrameBatch::kMaxRaycastCapacity));
    }
    const auto removed = batch->takeRemovedRaycastObjects();
    if (!removed.empty())
        removeFromScene(removed);
}

SceneObjects
CuboidAnnotationsMeshManager::objectsForFrames(const std::vector<LidarFrameKey> &frames,
                                               bool applyFrameFilter) const
{
    SceneObjects objects;
    const bool filter = applyFrameFilter && m_limitCuboidsToActiveFrame && m_activeFrameKey;
    for (const auto &frameKey : frames) {
        if (filter && frameKey != *m_activeFrameKey)
            continue;
        if (const auto batch = m_batches.find(frameKey); batch != m_batches.end()) {
            for (auto &object : batch->second->objects())
                objects.push_back(std::move(object));
        }
        if (const auto edited = m_editedCuboidObjects.find(frameKey);
            edited != m_editedCuboidObjects.end())
            objects.insert(objects.end(), edited->second.begin(), edited->second.end());
    }
    if (m_selectedCuboidPath)
        objects.push_back(m_selectedCuboidPath);
    return objects;
}

bool CuboidAnnotationsMeshManager::isStaged(const LidarFrameKey &frameKey)
{
    const auto &staged = stagedFrameKeys();
    return std::find(staged.begin(), staged.end(), frameKey) != staged.end();
}

void CuboidAnnotationsMeshManager::doShowStagedObjects(const std::vector<LidarFrameKey> &frames)
{
    const auto objects = objectsForFrames(frames, true);
    addToScene(objects);
    if (!m_contentInteractions)
        return;
    InteractionSubjects subjects;
    for (const auto &object : objects) {
        if (dynamic_cast<const CuboidInteractionSubject *>(object.get()))
            subjects.push_back(object);
    }
    m_contentInteractions->replaceCuboidsInteractionSubjects(subjects);
}

void CuboidAnnotationsMeshManager::doHideStagedObjects(const std::vector<LidarFrameKey> &frames)
{
    removeFromScene(objectsForFrames(frames, false));
}

void CuboidAnnotationsMeshManager::updateLidarToLidarCalibration(
    const std::optional<LidarToLidarCalibrationByFrame> &current,
    const LidarToLidarCalibrationByFrame &base)
{
    if (!sequence)
        return;
    std::unordered_map<int, Eigen::Vector3d> sensorPositions;
    for (const auto &frame : sequence->frames())
        sensorPositions.emplace(frame.frameKey.index,
                                frame.data.sensor.positionWithCalibrationDelta);
    for (const auto &[frameKey, batch] : m_batches) {
        const auto sensor = sensorPositions.find(frameKey.index);
        // A frame the sequence lacks has no sensor pose to turn about.
        if (sensor == sensorPositions.end())
            continue;
        const auto baseEntry = base.find(frameKey.index);
        const auto baseParams = baseEntry == base.end()
                                    ? LidarToLidarFrameCalibrationParams::emptyParams()
                                    : baseEntry->second;
        auto target = baseParams;
        if (current) {
            if (const auto entry = current->find(frameKey.index); entry != current->end())
                target = entry->second;
        }
        const Eigen::Vector3d pivot = sensor->second + baseParams.positionDelta;
        const Eigen::Quaterniond rotation =
            (target.rotation * baseParams.rotation.inverse()).normalized();
        const Eigen::Vector3d position =
            pivot - rotation * pivot + (target.positionDelta - baseParams.positionDelta);
        for (const auto &object : batch->objects()) {
            object->setQuaternion(rotation.cast<float>());
            object->setPosition(position.cast<float>());
            object->updateMatrix();
        }
    }
}

} // namespace annotation_editor
