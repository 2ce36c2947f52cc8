#include "annotation_editor/lidar/utils/polyline_3d_annotations_mesh_manager.h"

#include "annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h"
#include "scene/core/geometry_builders.h"

#include <algorithm>
#include <unordered_set>

namespace annotation_editor {

using kestrum::common::LidarFrameKey;

namespace {

SceneObjects trackSceneObjects(const std::vector<std::shared_ptr<PolylineObject3d>> &objects)
{
    return {objects.begin(), objects.end()};
}

} // namespace

Polyline3dAnnotationsMeshManager::Polyline3dAnnotationsMeshManager(
    std::optional<kestrum::common::AnnotationColorMode> colorMode,
    std::vector<LidarFrameKey> displayableSequenceFrames,
    PolylineInteractionSubjectsSink interactionSubjects,
    std::optional<std::vector<LidarFrameKey>> initiallyStagedFrameKeys,
    const PointCloudPolylineRenderingSettingsCubitState &renderingSettings)
    : SupportsFramesBasedVisibility(true), m_colorMode(colorMode),
      m_displayableFrames(std::move(displayableSequenceFrames)),
      m_interactionSubjects(std::move(interactionSubjects)),
      m_initiallyStaged(std::move(initiallyStagedFrameKeys)), m_settings(renderingSettings),
      m_wallGeometry(scene::makePlaneGeometry(1, 1))
{
    for (const auto &frameKey : m_displayableFrames)
        m_displayableSet.insert(frameKey);
}

Polyline3dAnnotationsMeshManager::~Polyline3dAnnotationsMeshManager() = default;

bool Polyline3dAnnotationsMeshManager::isDisplayable(const LidarFrameKey &frameKey) const
{
    return m_displayableSet.contains(frameKey);
}

bool Polyline3dAnnotationsMeshManager::isStaged(const LidarFrameKey &frameKey)
{
    const auto &staged = stagedFrameKeys();
    return std::find(staged.begin(), staged.end(), frameKey) != staged.end();
}

std::shared_ptr<PolylineObject3d> Polyline3dAnnotationsMeshManager::buildPolylineObject3d(
    const Polyline3dTrack &track, const LidarFrameKey &frameKey,
    const kestrum::common::pointcloud::PointCloudPolyline &polyline, bool showPoints) const
{
    // Named after the track and the frame: these figures never leave the manager, and a random
    // uid per object would cost a system random read for each of thousands of objects.
    auto figure = std::make_shared<const PointCloudPolylineFigure>(
        polyline.trackingUid().toString(QUuid::WithoutBraces) + QLatin1Char('/') + frameKey.key,
        PointCloudPolylineFigureData{polyline, track.selectedPoint},
        PointCloudPolylineFigureAttributes{}, track.classifications);
    PolylineObject3d::Options options;
    options.colorMode = m_colorMode;
    options.serverColorLookup = m_serverColorLookup;
    options.wallGeometry = m_wallGeometry;
    return std::make_shared<PolylineObject3d>(std::move(figure), m_settings, showPoints,
                                              std::move(options));
}

std::vector<std::shared_ptr<PolylineObject3d>>
Polyline3dAnnotationsMeshManager::visibleStaticMeshesForFrame(const LidarFrameKey &frameKey) const
{
    const auto found = m_static.find(frameKey);
    if (found == m_static.end())
        return {};
    if (m_allDisplayed)
        return found->second;
    std::vector<std::shared_ptr<PolylineObject3d>> isolated;
    if (!m_isolatedTrack)
        return isolated;
    for (const auto &object : found->second) {
        if (object->trackingUid() == *m_isolatedTrack)
            isolated.push_back(object);
    }
    return isolated;
}

SceneObjects
Polyline3dAnnotationsMeshManager::objectsForFrames(const std::vector<LidarFrameKey> &frames,
                                                   bool forRemoval, bool includeMovePreviews) const
{
    SceneObjects objects;
    const auto append = [&objects](const FrameObjects &map, const LidarFrameKey &frameKey) {
        if (const auto found = map.find(frameKey); found != map.end())
            objects.insert(objects.end(), found->second.begin(), found->second.end());
    };
    for (const auto &frameKey : frames) {
        if (forRemoval) {
            append(m_static, frameKey);
        } else {
            const auto visible = visibleStaticMeshesForFrame(frameKey);
            objects.insert(objects.end(), visible.begin(), visible.end());
        }
        append(m_edited, frameKey);
        if (m_active && m_activeFrame == frameKey)
            objects.push_back(m_active);
        if (includeMovePreviews)
            append(m_previews, frameKey);
    }
    return objects;
}

SceneObjects Polyline3dAnnotationsMeshManager::createInitialScene(const VisualizationSettings &)
{
    return objectsForFrames(stagedFrameKeys(), false, false);
}

void Polyline3dAnnotationsMeshManager::doShowStagedObjects(const std::vector<LidarFrameKey> &frames)
{
    addToScene(objectsForFrames(frames, false, false));
    refreshInteractionSubjects();
}

void Polyline3dAnnotationsMeshManager::doHideStagedObjects(const std::vector<LidarFrameKey> &frames)
{
    removeFromScene(objectsForFrames(frames, true, true));
    refreshInteractionSubjects();
}

void Polyline3dAnnotationsMeshManager::addObjectsIfVisible(
    const LidarFrameKey &frameKey, const std::vector<std::shared_ptr<PolylineObject3d>> &objects)
{
    if (isEnabled() && isStaged(frameKey))
        addToScene(trackSceneObjects(objects));
}

void Polyline3dAnnotationsMeshManager::removeAllStaticFromScene()
{
    SceneObjects objects;
    for (const auto &[frameKey, list] : m_static)
        objects.insert(objects.end(), list.begin(), list.end());
    removeFromScene(objects);
}

void Polyline3dAnnotationsMeshManager::replaceAllPolylines(std::vector<Polyline3dTrackPtr> tracks,
                                                           bool display)
{
    m_allTracks = std::move(tracks);
    const std::optional<QUuid> editedUid =
        m_editedTrack ? m_editedTrack->trackingUid() : std::nullopt;

    // Tracks whose value did not change keep their objects; the rest are built anew.
    QHash<QUuid, BuiltTrack> previous;
    previous.swap(m_builtTracks);
    std::unordered_set<const PolylineObject3d *> kept;
    m_static.clear();
    for (const auto &track : m_allTracks) {
        if (!track)
            continue;
        const auto uid = track->trackingUid();
        if (!uid || uid == editedUid || m_hiddenTracks.contains(*uid))
            continue;
        BuiltTrack built;
        const auto old = previous.find(*uid);
        if (old != previous.end() && old->track && (old->track == track || *old->track == *track) &&
            !m_builtTracks.contains(*uid)) {
            built = *old;
            for (const auto &entry : built.objects)
                kept.insert(entry.second.get());
        } else {
            built.track = track;
            for (const auto &[frameKey, polyline] : track->frames) {
                if (isDisplayable(frameKey))
                    built.objects.emplace_back(
                        frameKey, buildPolylineObject3d(*track, frameKey, polyline, false));
            }
        }
        for (const auto &[frameKey, object] : built.objects)
            m_static[frameKey].push_back(object);
        if (const auto same = m_builtTracks.find(*uid); same != m_builtTracks.end()) {
            // Two tracks with one tracking uid: both sets stay known for the next removal, and
            // neither is reused.
            same->objects.insert(same->objects.end(), built.objects.begin(), built.objects.end());
            same->track = nullptr;
        } else {
            m_builtTracks.insert(*uid, std::move(built));
        }
    }
    // Out of the scene: every old static object when nothing is displayed now, else those that
    // were not kept (kept ones are put back below when their frame is shown).
    SceneObjects dropped;
    for (const auto &entry : previous) {
        for (const auto &[frameKey, object] : entry.objects) {
            if (!display || !kept.contains(object.get()))
                dropped.push_back(object);
        }
    }
    removeFromScene(dropped);
    if (!display)
        removeAllStaticFromScene();

    if (m_editedTrack)
        replacePolylineThatIsBeingEdited(m_editedTrack, m_activeFrame);
    if (display) {
        m_allDisplayed = true;
        m_isolatedTrack.reset();
        showStagedObjects();
    }
    refreshInteractionSubjects();
}

void Polyline3dAnnotationsMeshManager::replacePolylineThatIsBeingEdited(
    Polyline3dTrackPtr track, std::optional<LidarFrameKey> activeFrameKey)
{
    if (!track) {
        const bool wasEditing = static_cast<bool>(m_editedTrack);
        disposeEditedMeshes();
        disposeActivePolylineObject();
        m_editedTrack.reset();
        m_activeFrame.reset();
        if (wasEditing) {
            hideStagedObjects();
            showStagedObjects();
        }
    } else {
        m_editedTrack = std::move(track);
        syncEditedMeshesWithFigure(*m_editedTrack, activeFrameKey);
        syncActivePolylineObject(*m_editedTrack, activeFrameKey);
    }
    refreshInteractionSubjects();
}

void Polyline3dAnnotationsMeshManager::disposeEditedMeshes()
{
    SceneObjects objects;
    for (const auto &[frameKey, list] : m_edited)
        objects.insert(objects.end(), list.begin(), list.end());
    removeFromScene(objects);
    m_edited.clear();
}

void Polyline3dAnnotationsMeshManager::disposeActivePolylineObject()
{
    if (!m_active)
        return;
    removeFromScene({m_active});
    m_active.reset();
}

void Polyline3dAnnotationsMeshManager::syncEditedMeshesWithFigure(
    const Polyline3dTrack &track, const std::optional<LidarFrameKey> &active)
{
    for (auto entry = m_edited.begin(); entry != m_edited.end();) {
        if (!track.polylineAt(entry->first)) {
            removeFromScene(trackSceneObjects(entry->second));
            entry = m_edited.erase(entry);
        } else {
            ++entry;
        }
    }
    for (const auto &[frameKey, polyline] : track.frames) {
        if (!isDisplayable(frameKey))
            continue;
        if (const auto old = m_edited.find(frameKey); old != m_edited.end()) {
            removeFromScene(trackSceneObjects(old->second));
            m_edited.erase(old);
        }
        if (frameKey == active || m_previewReplacedFrames.contains(frameKey))
            continue;
        auto &objects = m_edited[frameKey];
        objects = {buildPolylineObject3d(track, frameKey, polyline, false)};
        addObjectsIfVisible(frameKey, objects);
    }
}

void Polyline3dAnnotationsMeshManager::syncActivePolylineObject(
    const Polyline3dTrack &track, const std::optional<LidarFrameKey> &frameKey)
{
    disposeActivePolylineObject();
    m_activeFrame = frameKey;
    if (!frameKey)
        return;
    const auto *polyline = track.polylineAt(*frameKey);
    if (!polyline)
        return;
    m_active = buildPolylineObject3d(track, *frameKey, *polyline, true);
    addObjectsIfVisible(*frameKey, {m_active});
}

void Polyline3dAnnotationsMeshManager::changePolylineVisibility(const QUuid &trackingUid,
                                                                bool visible)
{
    if (visible)
        m_hiddenTracks.remove(trackingUid);
    else
        m_hiddenTracks.insert(trackingUid);
    const auto isolated = m_isolatedTrack;
    replaceAllPolylines(m_allTracks, m_allDisplayed);
    if (isolated)
        isolatePolyline3d(*isolated);
    raiseVisibilityRevision();
}

void Polyline3dAnnotationsMeshManager::isolatePolyline3d(const QUuid &trackingUid)
{
    m_allDisplayed = false;
    m_isolatedTrack = trackingUid;
    removeAllStaticFromScene();
    if (isEnabled()) {
        showStagedObjects();
        raiseVisibilityRevision();
    } else {
        refreshInteractionSubjects();
    }
}

void Polyline3dAnnotationsMeshManager::showAllPolylines()
{
    m_hiddenTracks.clear();
    replaceAllPolylines(m_allTracks, true);
    raiseVisibilityRevision();
}

bool Polyline3dAnnotationsMeshManager::isTrackVisibleForCameraOverlay(
    const std::optional<QUuid> &trackingUid) const
{
    if (m_isolatedTrack)
        return trackingUid == m_isolatedTrack;
    if (!m_allDisplayed)
        return false;
    return !trackingUid || !m_hiddenTracks.contains(*trackingUid);
}

void Polyline3dAnnotationsMeshManager::refreshInteractionSubjects()
{
    if (!m_interactionSubjects.accepts())
        return;
    if (!isEnabled()) {
        m_interactionSubjects.replace({});
        return;
    }
    SceneObjects subjects;
    for (const auto &frameKey : stagedFrameKeys()) {
        const auto visible = visibleStaticMeshesForFrame(frameKey);
        subjects.insert(subjects.end(), visible.begin(), visible.end());
    }
    m_interactionSubjects.replace(subjects);
}

std::optional<PolylineEdgeHit>
Polyline3dAnnotationsMeshManager::raycastActivePolyline(const scene::Raycaster &raycaster) const
{
    if (!m_active)
        return std::nullopt;
    return m_active->raycastLine(raycaster);
}

std::optional<Polyline3dStaticHit>
Polyline3dAnnotationsMeshManager::raycastAnyStaticPolyline(const scene::Raycaster &raycaster)
{
    if (!isEnabled())
        return std::nullopt;
    for (const auto &frameKey : stagedFrameKeys()) {
        for (const auto &object : visibleStaticMeshesForFrame(frameKey)) {
            if (object->raycastAny(raycaster))
                return Polyline3dStaticHit{frameKey, object->figure()->polyline(),
                                           object->trackingUid()};
        }
    }
    return std::nullopt;
}

void Polyline3dAnnotationsMeshManager::raiseVisibilityRevision()
{
    ++m_visibilityRevision;
    const auto listeners = m_revisionListeners;
    for (const auto &listener : listeners)
        listener(m_visibilityRevision);
}

void Polyline3dAnnotationsMeshManager::onVisibilityRevisionChanged(
    std::function<void(int)> listener)
{
    m_revisionListeners.push_back(std::move(listener));
}

std::vector<std::shared_ptr<PolylineObject3d>>
Polyline3dAnnotationsMeshManager::allLivePolylineObjects() const
{
    std::vector<std::shared_ptr<PolylineObject3d>> objects;
    for (const auto *map : {&m_static, &m_edited, &m_previews}) {
        for (const auto &[frameKey, list] : *map)
            objects.insert(objects.end(), list.begin(), list.end());
    }
    if (m_active)
        objects.push_back(m_active);
    return objects;
}

void Polyline3dAnnotationsMeshManager::applyRenderingSettings(
    const PointCloudPolylineRenderingSettingsCubitState &settings)
{
    m_settings = settings;
    for (const auto &object : allLivePolylineObjects())
        object->applyNewRenderingSettings(settings);
}

void Polyline3dAnnotationsMeshManager::setColorMode(
    std::optional<kestrum::common::AnnotationColorMode> colorMode)
{
    m_colorMode = colorMode;
    for (const auto &object : allLivePolylineObjects())
        object->changeColor(colorMode);
}

void Polyline3dAnnotationsMeshManager::setServerColorLookup(ServerColorLookup lookup)
{
    m_serverColorLookup = std::move(lookup);
    for (const auto &object : allLivePolylineObjects())
        object->setServerColorLookup(m_serverColorLookup);
}

void Polyline3dAnnotationsMeshManager::dispose()
{
    removeAllStaticFromScene();
    disposeEditedMeshes();
    disposeActivePolylineObject();
    SceneObjects previews;
    for (const auto &[frameKey, list] : m_previews)
        previews.insert(previews.end(), list.begin(), list.end());
    removeFromScene(previews);
    m_previews.clear();
    m_previewReplacedFrames.clear();
    removeGuideline();
    removeGuidelineVertexPoints();
    removeActiveFrameMarker();
    if (m_interactionSubjects.accepts())
        m_interactionSubjects.replace({});
    m_revisionListeners.clear();
    ThreeMeshManager::dispose();
}

} // namespace annotation_editor
