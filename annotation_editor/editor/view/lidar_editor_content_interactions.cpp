#include "annotation_editor/editor/view/lidar_editor_content_interactions.h"

#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h"
#include "annotation_editor/lidar/utils/polyline_object_3d.h"
#include "annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h"

namespace annotation_editor {

LidarEditorContentInteractions::LidarEditorContentInteractions(EditorCubit &editor, Setup setup)
    : m_editor(&editor), m_setup(std::move(setup))
{}

bool LidarEditorContentInteractions::isClosed() const
{
    return !m_editor || m_editor->isClosed();
}

bool LidarEditorContentInteractions::toolListensScreenTap() const
{
    return m_editor && m_editor->state().toolListensScreenTap();
}

FigurePtr LidarEditorContentInteractions::findCuboidFigure(const QUuid &objectId) const
{
    if (!m_editor)
        return {};
    for (const FigurePtr &figure : m_editor->state().figures.items()) {
        const auto *cuboid = dynamic_cast<const LidarCuboidTrackFigureKind *>(figure.get());
        if (cuboid != nullptr && cuboid->cuboidTrack().trackingUid() == objectId)
            return figure;
    }
    return {};
}

std::optional<QString>
LidarEditorContentInteractions::polylineTrackingUid(const scene::Object3D &object) const
{
    const auto uid = PolylineObject3d::extractPolylineTrackingUidFromTapIntersection(object);
    if (!uid)
        return std::nullopt;
    return uid->toString(QUuid::WithoutBraces);
}

FigurePtr LidarEditorContentInteractions::findPolylineFigure(const QString &trackingUid) const
{
    if (!m_editor)
        return {};
    const QUuid uid(trackingUid);
    for (const FigurePtr &figure : m_editor->state().figures.items()) {
        if (const auto *polyline = dynamic_cast<const PointCloudPolylineFigure *>(figure.get())) {
            if (polyline->polyline().trackingUid() == uid)
                return figure;
        } else if (const auto *track =
                       dynamic_cast<const Polyline3dTrackFigureKind *>(figure.get())) {
            const auto polylineTrack = track->polylineTrack();
            if (polylineTrack && polylineTrack->trackingUid() == uid)
                return figure;
        }
    }
    return {};
}

void LidarEditorContentInteractions::onActiveFrameChanged(
    const kestrum::common::LidarFrameKey &frameKey)
{
    if (m_editor && m_setup.onActiveFrameChanged)
        m_setup.onActiveFrameChanged(frameKey);
}

void LidarEditorContentInteractions::onFigureActivated(const FigurePtr &figure)
{
    if (m_editor)
        m_editor->onFigureActivated(figure);
}

void LidarEditorContentInteractions::onHandle3dMoveStarts(const HandlePtr &handle, QPointF position)
{
    if (m_editor)
        m_editor->onHandle3dMoveStarts(handle, position);
}

void LidarEditorContentInteractions::onHandle3dMoved(const HandlePtr &handle, QPointF position)
{
    if (m_editor)
        m_editor->onHandle3dMoved(handle, position);
}

void LidarEditorContentInteractions::onHandle3dMoveEnded(const HandlePtr &handle)
{
    if (m_editor)
        m_editor->onHandle3dMoveEnded(handle);
}

void LidarEditorContentInteractions::onHandle3dTap(const HandlePtr &handle)
{
    if (m_editor)
        m_editor->onHandle3dTap(handle);
}

std::optional<Editor3dContentInteractionsWatcherConfig> lidarContentInteractionsConfig(
    EditorRaycaster &raycaster, Editor3dContentInteractionsCubit *interactions,
    std::shared_ptr<Editor3dInteractionsEditor> editor,
    std::function<void(const kestrum::common::LidarFrameKey &)> onIsolateFrame)
{
    if (interactions == nullptr)
        return std::nullopt;
    Editor3dContentInteractionsWatcherConfig config;
    config.editorRaycaster = &raycaster;
    config.interactionsCubit = interactions;
    config.editor = std::move(editor);
    config.onCuboidFrameSelected = std::move(onIsolateFrame);
    return config;
}

} // namespace annotation_editor
