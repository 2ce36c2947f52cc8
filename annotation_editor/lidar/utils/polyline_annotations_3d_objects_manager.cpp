#include "annotation_editor/lidar/utils/polyline_annotations_3d_objects_manager.h"

#include "annotation_editor/lidar/bloc/point_cloud_polyline_rendering_settings_cubit.h"
#include "annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h"

#include <algorithm>

namespace annotation_editor {

namespace {

SceneObjects polylineSceneObjects(const std::vector<std::shared_ptr<PolylineObject3d>> &objects)
{
    return {objects.begin(), objects.end()};
}

} // namespace

PolylineAnnotations3dObjectsManager::PolylineAnnotations3dObjectsManager(
    std::optional<kestrum::common::AnnotationColorMode> colorMode,
    PolylineInteractionSubjectsSink interactionSubjects,
    PointCloudPolylineRenderingSettingsCubit &renderingSettings, bool polylinesVisible,
    Callbacks callbacks)
    : m_colorMode(colorMode), m_interactionSubjects(std::move(interactionSubjects)),
      m_renderingSettings(renderingSettings.state()),
      m_settingsSubscription(std::make_unique<QObject>()), m_callbacks(std::move(callbacks)),
      m_polylinesVisible(polylinesVisible)
{
    QObject::connect(&renderingSettings, &kestrum::core::StateHolder::stateChanged,
                     m_settingsSubscription.get(), [this, &renderingSettings] {
                         const auto next = renderingSettings.state();
                         applyNewRenderingSettings(next);
                         m_renderingSettings = next;
                     });
}

PolylineAnnotations3dObjectsManager::~PolylineAnnotations3dObjectsManager() = default;

SceneObjects PolylineAnnotations3dObjectsManager::createInitialScene(const VisualizationSettings &)
{
    setInteractionSubjects(m_nonSelected);
    addActiveToScene();
    addPendingEdgeToScene();
    if (!m_nonSelected.empty())
        addVisibleNonSelectedToScene();
    return {};
}

void PolylineAnnotations3dObjectsManager::dispose()
{
    m_settingsSubscription.reset();
    ThreeMeshManager::dispose();
}

void PolylineAnnotations3dObjectsManager::replaceNonSelectedPolylines(
    const std::vector<Item> &items, const std::optional<QSet<QUuid>> &highlightedPoints,
    bool showPoints)
{
    QSet<QUuid> hiddenUids;
    for (const auto &object : m_hidden)
        hiddenUids.insert(object->trackingUid());
    removeAllNonSelectedFromScene();
    m_nonSelected.clear();
    m_hidden.clear();
    for (const auto &item : items) {
        PolylineObject3d::Options options;
        options.colorMode = m_colorMode;
        options.highlightedPoints = highlightedPoints;
        options.serverColorLookup = m_serverColorLookup;
        m_nonSelected.push_back(std::make_shared<PolylineObject3d>(item.figure, m_renderingSettings,
                                                                   showPoints, std::move(options)));
    }
    if (!hiddenUids.isEmpty()) {
        for (const auto &object : m_nonSelected) {
            if (hiddenUids.contains(object->trackingUid()))
                m_hidden.push_back(object);
        }
        if (!m_hidden.empty())
            reportHidden();
    }
    addVisibleNonSelectedToScene();
}

void PolylineAnnotations3dObjectsManager::onFocusedPolylineChanged(
    std::shared_ptr<const PointCloudPolylineFigure> figure)
{
    if (m_active) {
        removeFromScene({m_active});
        m_active.reset();
    }
    if (!figure)
        return;
    PolylineObject3d::Options options;
    options.serverColorLookup = m_serverColorLookup;
    m_active = std::make_shared<PolylineObject3d>(std::move(figure), m_renderingSettings, true,
                                                  std::move(options));
    addActiveToScene();
}

void PolylineAnnotations3dObjectsManager::onPendingEdgeOfFocusedPolylineChanged(
    const std::optional<PolylinePendingEdge3d> &edge)
{
    if (!edge) {
        if (m_pendingEdge) {
            removeFromScene({m_pendingEdge});
            m_pendingEdge.reset();
        }
        return;
    }
    if (!m_pendingEdge) {
        m_pendingEdge = PolylinePendingEdgeObject3d::fromFigure(*edge);
        addPendingEdgeToScene();
    } else {
        m_pendingEdge->updatePositions(*edge);
    }
}

void PolylineAnnotations3dObjectsManager::onPolylinesVisibilityChanged(bool visible)
{
    m_polylinesVisible = visible;
    if (visible) {
        addPendingEdgeToScene();
        addActiveToScene();
        addVisibleNonSelectedToScene();
        return;
    }
    if (m_pendingEdge)
        removeFromScene({m_pendingEdge});
    if (m_active)
        removeFromScene({m_active});
    removeAllNonSelectedFromScene();
    setInteractionSubjects({});
}

void PolylineAnnotations3dObjectsManager::isolatePolylineObject3d(const QUuid &trackingUid)
{
    const auto found =
        std::find_if(m_nonSelected.begin(), m_nonSelected.end(),
                     [&](const auto &object) { return object->trackingUid() == trackingUid; });
    if (found != m_nonSelected.end()) {
        const auto isolated = *found;
        removeAllNonSelectedFromScene();
        m_hidden.clear();
        for (const auto &object : m_nonSelected) {
            if (object != isolated)
                m_hidden.push_back(object);
        }
        addToScene({isolated});
        setInteractionSubjects({isolated});
        reportHidden();
    } else if (m_active && m_active->trackingUid() == trackingUid) {
        removeAllNonSelectedFromScene();
        m_hidden = m_nonSelected;
        setInteractionSubjects({});
        reportHidden();
    }
}

void PolylineAnnotations3dObjectsManager::hideAllPolylineObjects3d()
{
    removeAllNonSelectedFromScene();
    m_hidden = m_nonSelected;
    setInteractionSubjects({});
    reportHidden();
}

void PolylineAnnotations3dObjectsManager::showAllPolylineObjects3d()
{
    m_hidden.clear();
    removeAllNonSelectedFromScene();
    addToScene(polylineSceneObjects(m_nonSelected));
    setInteractionSubjects(m_nonSelected);
    reportHidden();
}

void PolylineAnnotations3dObjectsManager::changePolylineVisibility(
    const PointCloudPolylineFigure &figure, bool visible)
{
    const auto uid = figure.polyline().trackingUid();
    const auto found =
        std::find_if(m_nonSelected.begin(), m_nonSelected.end(),
                     [&](const auto &object) { return object->trackingUid() == uid; });
    if (found == m_nonSelected.end())
        return;
    const auto object = *found;
    if (visible) {
        addToScene({object});
        std::erase(m_hidden, object);
    } else {
        removeFromScene({object});
        if (!isHidden(object.get()))
            m_hidden.push_back(object);
    }
    setInteractionSubjects(m_nonSelected);
    reportHidden();
}

std::shared_ptr<const PointCloudPolylineFigure>
PolylineAnnotations3dObjectsManager::getPolylineFigureByUid(const QUuid &trackingUid) const
{
    for (const auto &object : m_nonSelected) {
        if (object->trackingUid() == trackingUid)
            return object->figure();
    }
    return nullptr;
}

std::vector<std::shared_ptr<const PointCloudPolylineFigure>>
PolylineAnnotations3dObjectsManager::knownPolylines() const
{
    std::vector<std::shared_ptr<const PointCloudPolylineFigure>> figures;
    if (m_active)
        figures.push_back(m_active->figure());
    for (const auto &object : m_nonSelected)
        figures.push_back(object->figure());
    return figures;
}

std::optional<PolylineEdgeHit>
PolylineAnnotations3dObjectsManager::raycastActivePolyline(const scene::Raycaster &raycaster) const
{
    if (!m_active)
        return std::nullopt;
    return m_active->raycastLine(raycaster);
}

std::shared_ptr<const PointCloudPolylineFigure>
PolylineAnnotations3dObjectsManager::raycastNonSelectedPolyline(const scene::Raycaster &raycaster,
                                                                bool excludeHidden) const
{
    if (excludeHidden && !m_polylinesVisible)
        return nullptr;
    for (const auto &object : m_nonSelected) {
        if (excludeHidden && isHidden(object.get()))
            continue;
        if (object->raycastAny(raycaster))
            return object->figure();
    }
    return nullptr;
}

void PolylineAnnotations3dObjectsManager::setColorMode(
    std::optional<kestrum::common::AnnotationColorMode> colorMode)
{
    m_colorMode = colorMode;
    for (const auto &object : m_nonSelected)
        object->changeColor(colorMode);
}

void PolylineAnnotations3dObjectsManager::setServerColorLookup(ServerColorLookup lookup)
{
    m_serverColorLookup = std::move(lookup);
    if (m_active)
        m_active->setServerColorLookup(m_serverColorLookup);
    for (const auto &object : m_nonSelected)
        object->setServerColorLookup(m_serverColorLookup);
}

void PolylineAnnotations3dObjectsManager::applyNewRenderingSettings(
    const PointCloudPolylineRenderingSettingsCubitState &settings)
{
    if (m_active)
        m_active->applyNewRenderingSettings(settings);
    for (const auto &object : m_nonSelected)
        object->applyNewRenderingSettings(settings);
    const bool hide = settings.wallConfig.hidePointsUnderPolylines;
    if (hide != m_renderingSettings.wallConfig.hidePointsUnderPolylines &&
        m_callbacks.onHidePointsUnderPolylinesChanged)
        m_callbacks.onHidePointsUnderPolylinesChanged(hide);
}

void PolylineAnnotations3dObjectsManager::addVisibleNonSelectedToScene()
{
    if (!m_polylinesVisible)
        return;
    std::vector<std::shared_ptr<PolylineObject3d>> visible;
    for (const auto &object : m_nonSelected) {
        if (!isHidden(object.get()))
            visible.push_back(object);
    }
    addToScene(polylineSceneObjects(visible));
    setInteractionSubjects(visible);
}

void PolylineAnnotations3dObjectsManager::addActiveToScene()
{
    if (m_active && m_polylinesVisible)
        addToScene({m_active});
}

void PolylineAnnotations3dObjectsManager::addPendingEdgeToScene()
{
    if (m_pendingEdge && m_polylinesVisible)
        addToScene({m_pendingEdge});
}

void PolylineAnnotations3dObjectsManager::removeAllNonSelectedFromScene()
{
    removeFromScene(polylineSceneObjects(m_nonSelected));
}

void PolylineAnnotations3dObjectsManager::setInteractionSubjects(
    const std::vector<std::shared_ptr<PolylineObject3d>> &objects)
{
    if (m_interactionSubjects.accepts())
        m_interactionSubjects.replace(polylineSceneObjects(objects));
}

void PolylineAnnotations3dObjectsManager::reportHidden()
{
    if (m_callbacks.onHiddenPolylineObjects3dChange)
        m_callbacks.onHiddenPolylineObjects3dChange(m_hidden);
}

bool PolylineAnnotations3dObjectsManager::isHidden(const PolylineObject3d *object) const
{
    return std::any_of(m_hidden.begin(), m_hidden.end(),
                       [object](const auto &hidden) { return hidden.get() == object; });
}

} // namespace annotation_editor
