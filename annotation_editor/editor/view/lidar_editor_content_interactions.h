#pragma once

#include "annotation_editor/editor_3d/interactions/editor_3d_content_interactions_watcher.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace annotation_editor {

class EditorCubit;

// The lidar screens' editor as the content interactions see it: cuboid figures are found by the
// object id of their first frame cuboid, polyline figures (point-cloud and 3D) by their tracking
// id. Once the editor is gone every call does nothing and the editor counts as closed.
class LidarEditorContentInteractions final : public Editor3dInteractionsEditor
{
public:
    struct Setup
    {
        // Whether the editor has a tool for cuboid figures, for polyline figures.
        bool canSelectCuboid = false;
        bool canSelectPolyline = false;
        // The editor's frame switch; none for an editor without frames to switch.
        std::function<void(const kestrum::common::LidarFrameKey &)> onActiveFrameChanged;
    };

    LidarEditorContentInteractions(EditorCubit &editor, Setup setup);

    [[nodiscard]] bool isClosed() const override;
    [[nodiscard]] bool toolListensScreenTap() const override;
    [[nodiscard]] bool canSelectCuboid() const override { return m_setup.canSelectCuboid; }
    [[nodiscard]] bool canSelectPolyline() const override { return m_setup.canSelectPolyline; }
    [[nodiscard]] FigurePtr findCuboidFigure(const QUuid &objectId) const override;
    [[nodiscard]] std::optional<QString>
    polylineTrackingUid(const scene::Object3D &object) const override;
    [[nodiscard]] FigurePtr findPolylineFigure(const QString &trackingUid) const override;

    void onActiveFrameChanged(const kestrum::common::LidarFrameKey &frameKey) override;
    void onFigureActivated(const FigurePtr &figure) override;
    void onHandle3dMoveStarts(const HandlePtr &handle, QPointF position) override;
    void onHandle3dMoved(const HandlePtr &handle, QPointF position) override;
    void onHandle3dMoveEnded(const HandlePtr &handle) override;
    void onHandle3dTap(const HandlePtr &handle) override;

private:
    QPointer<EditorCubit> m_editor;
    Setup m_setup;
};

// The configuration a lidar screen publishes: its raycaster, the interactions holder, its editor
// and the caller's request to isolate a frame. None without an interactions holder.
[[nodiscard]] std::optional<Editor3dContentInteractionsWatcherConfig>
lidarContentInteractionsConfig(
    EditorRaycaster &raycaster, Editor3dContentInteractionsCubit *interactions,
    std::shared_ptr<Editor3dInteractionsEditor> editor,
    std::function<void(const kestrum::common::LidarFrameKey &)> onIsolateFrame);

} // namespace annotation_editor
