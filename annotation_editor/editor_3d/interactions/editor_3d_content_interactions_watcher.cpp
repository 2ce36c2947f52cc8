#include "annotation_editor/editor_3d/interactions/editor_3d_content_interactions_watcher.h"

#include "annotation_editor/editor_3d/interactions/editor_3d_content_interactions_cubit.h"
#include "annotation_editor/editor_3d/raycasting/editor_raycaster.h"
#include "annotation_editor/editor_3d/scene_objects/cuboid_interaction_subject.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include "scene/core/object3d.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTimer>

#include <cmath>

namespace annotation_editor {

namespace {

// Runs an editor call; what it throws is reported and stays here.
template <typename Call> void guardedInteractionCall(Call &&call)
{
    try {
        call();
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintException(error);
    }
}

} // namespace

HandlePtr handle3dFromUserData(const scene::Object3D &object)
{
    const auto found = object.userData.constFind(QLatin1String(kEditorHandlesMeshManagerHandleKey));
    if (found == object.userData.constEnd() || !found->canConvert<HandlePtr>())
        return {};
    return found->value<HandlePtr>();
}

void setHandle3dUserData(scene::Object3D &object, const HandlePtr &handle)
{
    object.userData.insert(QLatin1String(kEditorHandlesMeshManagerHandleKey),
                           QVariant::fromValue(handle));
}

Editor3dContentInteractionsWatcher::Editor3dContentInteractionsWatcher(
    std::optional<Editor3dContentInteractionsWatcherConfig> config, QObject *parent)
    : QObject(parent), m_config(std::move(config))
{
    if (!m_config || !m_config->editorRaycaster || !m_config->interactionsCubit ||
        !m_config->editor)
        return;
    if (m_config->editor->canSelectPolyline())
        m_layers.push_back(Editor3dInteractionLayer::polylineTaps);
    if (m_config->editor->canSelectCuboid())
        m_layers.push_back(Editor3dInteractionLayer::cuboidTaps);
    m_layers.push_back(Editor3dInteractionLayer::handles);
}

std::vector<std::shared_ptr<scene::Object3D>>
Editor3dContentInteractionsWatcher::subjectsOf(Editor3dInteractionLayer layer) const
{
    const auto &state = m_config->interactionsCubit->state();
    switch (layer) {
    case Editor3dInteractionLayer::handles:
        return *state.handlesInteractionSubjects;
    case Editor3dInteractionLayer::cuboidTaps:
        return *state.cuboidsInteractionSubjects;
    case Editor3dInteractionLayer::polylineTaps: {
        auto subjects = *state.polylinesInteractionSubjects;
        subjects.insert(subjects.end(), state.polyline3dInteractionSubjects->begin(),
                        state.polyline3dInteractionSubjects->end());
        return subjects;
    }
    }
    return {};
}

bool Editor3dContentInteractionsWatcher::layerClaims(Editor3dInteractionLayer layer,
                                                     const QPointF &globalPosition) const
{
    // While the active tool takes screen taps, the tap layers are empty: the tool gets them.
    if (layer != Editor3dInteractionLayer::handles && m_config->editor->toolListensScreenTap())
        return false;
    const auto subjects = subjectsOf(layer);
    if (subjects.empty())
        return false;
    return m_config->editorRaycaster->intersectsAny(globalPosition, subjects);
}

std::optional<Editor3dInteractionLayer>
Editor3dContentInteractionsWatcher::layerClaimingPointer(const QPointF &globalPosition) const
{
    for (auto layer = m_layers.rbegin(); layer != m_layers.rend(); ++layer)
        if (layerClaims(*layer, globalPosition))
            return *layer;
    return std::nullopt;
}

HandlePtr
Editor3dContentInteractionsWatcher::findHandleUnderPosition(const QPointF &globalPosition) const
{
    const auto hits = m_config->editorRaycaster->getIntersections(
        globalPosition, subjectsOf(Editor3dInteractionLayer::handles));
    for (const scene::Intersection &hit : hits) {
        if (!hit.object)
            continue;
        if (HandlePtr handle = handle3dFromUserData(*hit.object))
            return handle;
    }
    return {};
}

bool Editor3dContentInteractionsWatcher::pointerPressed(const QPointF &globalPosition,
                                                        Qt::MouseButton button)
{
    if (m_gesture)
        return true;
    const auto layer = layerClaimingPointer(globalPosition);
    if (!layer)
        return false;
    m_gesture = Gesture{*layer, globalPosition, button, false};
    const bool panButton =
        button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
    if (*layer == Editor3dInteractionLayer::handles && panButton) {
        m_movedHandle = findHandleUnderPosition(globalPosition);
        if (m_movedHandle)
            guardedInteractionCall(
                [&] { m_config->editor->onHandle3dMoveStarts(m_movedHandle, globalPosition); });
    }
    return true;
}

bool Editor3dContentInteractionsWatcher::pointerMoved(const QPointF &globalPosition)
{
    if (!m_gesture)
        return false;
    if (!m_gesture->dragging) {
        const QPointF moved = globalPosition - m_gesture->pressPosition;
        if (std::hypot(moved.x(), moved.y()) <= kDragSlop)
            return true;
        m_gesture->dragging = true;
    }
    if (m_movedHandle)
        guardedInteractionCall(
            [&] { m_config->editor->onHandle3dMoved(m_movedHandle, globalPosition); });
    return true;
}

bool Editor3dContentInteractionsWatcher::pointerReleased(const QPointF &)
{
    if (!m_gesture)
        return false;
    const Gesture gesture = *m_gesture;
    m_gesture.reset();
    if (m_movedHandle) {
        const HandlePtr handle = std::exchange(m_movedHandle, HandlePtr());
        guardedInteractionCall([&] { m_config->editor->onHandle3dMoveEnded(handle); });
    }
    if (gesture.dragging || gesture.button != Qt::LeftButton)
        return true;
    switch (gesture.layer) {
    case Editor3dInteractionLayer::handles:
        if (const HandlePtr handle = findHandleUnderPosition(gesture.pressPosition))
            guardedInteractionCall([&] { m_config->editor->onHandle3dTap(handle); });
        break;
    case Editor3dInteractionLayer::cuboidTaps:
        onCuboidTap(gesture.pressPosition);
        break;
    case Editor3dInteractionLayer::polylineTaps:
        onPolylineTap(gesture.pressPosition);
        break;
    }
    return true;
}

void Editor3dContentInteractionsWatcher::pointerCancelled()
{
    m_gesture.reset();
    if (m_movedHandle) {
        const HandlePtr handle = std::exchange(m_movedHandle, HandlePtr());
        guardedInteractionCall([&] { m_config->editor->onHandle3dMoveEnded(handle); });
    }
}

void Editor3dContentInteractionsWatcher::onCuboidTap(const QPointF &globalPosition)
{
    const auto hits = m_config->editorRaycaster->getIntersections(
        globalPosition, subjectsOf(Editor3dInteractionLayer::cuboidTaps));
    std::optional<scene::Intersection> nearest;
    for (const scene::Intersection &hit : hits) {
        if (!dynamic_cast<const CuboidInteractionSubject *>(hit.object))
            continue;
        // Among equal distances the later hit wins.
        if (!nearest || !(nearest->distance < hit.distance))
            nearest = hit;
    }
    if (!nearest)
        return;
    const auto info = cuboidRaycastInfoFromIntersection(*nearest);
    if (!info)
        return;
    const auto editor = m_config->editor;
    if (editor->isClosed())
        return;
    const FigurePtr figure = editor->findCuboidFigure(info->objectId);
    if (!figure)
        return;
    guardedInteractionCall([&] { editor->onActiveFrameChanged(info->frameKey); });
    if (m_config->onCuboidFrameSelected)
        guardedInteractionCall([&] { m_config->onCuboidFrameSelected(info->frameKey); });
    QTimer::singleShot(0, this, [editor, figure] {
        if (!editor->isClosed())
            guardedInteractionCall([&] { editor->onFigureActivated(figure); });
    });
}

void Editor3dContentInteractionsWatcher::onPolylineTap(const QPointF &globalPosition)
{
    const auto hits = m_config->editorRaycaster->getIntersections(
        globalPosition, subjectsOf(Editor3dInteractionLayer::polylineTaps));
    if (hits.empty() || !hits.front().object)
        return;
    const auto uid = m_config->editor->polylineTrackingUid(*hits.front().object);
    if (!uid)
        return;
    if (const FigurePtr figure = m_config->editor->findPolylineFigure(*uid))
        guardedInteractionCall([&] { m_config->editor->onFigureActivated(figure); });
}

bool Editor3dContentInteractionsWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (m_layers.empty())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        return pointerPressed(mouse->scenePosition(), mouse->button());
    }
    case QEvent::MouseMove:
        return pointerMoved(static_cast<QMouseEvent *>(event)->scenePosition());
    case QEvent::MouseButtonRelease:
        return pointerReleased(static_cast<QMouseEvent *>(event)->scenePosition());
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace annotation_editor
