#pragma once

#include "annotation_editor/editor/figure.h"
#include "annotation_editor/tools/common/handle.h"

#include "kestrum_common/lidar/lidar_frame_key.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace scene {
class Object3D;
}

namespace annotation_editor {

class EditorRaycaster;
class Editor3dContentInteractionsCubit;

// The user-data key under which a handle mesh carries its Handle3d (a HandlePtr).
inline constexpr const char *kEditorHandlesMeshManagerHandleKey =
    "EditorHandlesMeshManager::handle";
// The Handle3d a scene object carries in its user data, if any.
[[nodiscard]] HandlePtr handle3dFromUserData(const scene::Object3D &object);
void setHandle3dUserData(scene::Object3D &object, const HandlePtr &handle);

// What the content interactions need of the lidar editor: its switches, the figures behind
// tapped objects and the calls that taps and handle drags make.
class Editor3dInteractionsEditor
{
public:
    virtual ~Editor3dInteractionsEditor() = default;
    [[nodiscard]] virtual bool isClosed() const = 0;
    [[nodiscard]] virtual bool toolListensScreenTap() const = 0;
    [[nodiscard]] virtual bool canSelectCuboid() const = 0;
    [[nodiscard]] virtual bool canSelectPolyline() const = 0;
    // The first cuboid figure whose first frame cuboid has the object id.
    [[nodiscard]] virtual FigurePtr findCuboidFigure(const QUuid &objectId) const = 0;
    // The tracking id of the polyline figure behind a tapped object.
    [[nodiscard]] virtual std::optional<QString>
    polylineTrackingUid(const scene::Object3D &object) const = 0;
    // The first point-cloud or 3D polyline figure with the tracking id.
    [[nodiscard]] virtual FigurePtr findPolylineFigure(const QString &trackingUid) const = 0;

    virtual void onActiveFrameChanged(const kestrum::common::LidarFrameKey &frameKey) = 0;
    virtual void onFigureActivated(const FigurePtr &figure) = 0;
    virtual void onHandle3dMoveStarts(const HandlePtr &handle, QPointF position) = 0;
    virtual void onHandle3dMoved(const HandlePtr &handle, QPointF position) = 0;
    virtual void onHandle3dMoveEnded(const HandlePtr &handle) = 0;
    virtual void onHandle3dTap(const HandlePtr &handle) = 0;
};

// The lidar editor screens publish it to the views below their common editor view; the 3D
// canvas there runs the watcher with it.
struct Editor3dContentInteractionsWatcherConfig
{
    static constexpr const char *kProvidedKey =
        "annotation_editor.Editor3dContentInteractionsWatcherConfig";

    EditorRaycaster *editorRaycaster = nullptr;
    Editor3dContentInteractionsCubit *interactionsCubit = nullptr;
    std::shared_ptr<Editor3dInteractionsEditor> editor;
    // The sequence viewer isolates the frame of a tapped cuboid.
    std::function<void(const kestrum::common::LidarFrameKey &)> onCuboidFrameSelected;
};

// The layers of the watcher, bottom to top.
enum class Editor3dInteractionLayer { polylineTaps, cuboidTaps, handles };

// Routes pointer input over a 3D view to the touchable 3D content. Layers (polyline taps,
// cuboid taps, handles, bottom to top) claim a pointer only where the ray under it hits one of
// their objects; everywhere else the pointer passes through to the tools and the camera
// controls below. Installed as an event filter on the 3D view: claimed mouse events are kept
// from the view. Without a configuration it has no layers.
class Editor3dContentInteractionsWatcher final : public QObject
{
public:
    // Movement in logical pixels after which a press becomes a drag.
    static constexpr double kDragSlop = 2.0;

    explicit Editor3dContentInteractionsWatcher(
        std::optional<Editor3dContentInteractionsWatcherConfig> config, QObject *parent = nullptr);

    // Bottom to top; the editor's switches are read once, at construction.
    [[nodiscard]] const std::vector<Editor3dInteractionLayer> &layers() const { return m_layers; }
    // The topmost layer that claims a pointer at the global position; none lets it through.
    [[nodiscard]] std::optional<Editor3dInteractionLayer>
    layerClaimingPointer(const QPointF &globalPosition) const;

    // Pointer input at global positions (window coordinates, as the cameras' viewports; the
    // event filter takes them from the events' scene positions); each returns whether the
    // watcher claimed it. The button is the one pressed (a drag of handles accepts the primary,
    // secondary and middle buttons; taps only the primary).
    bool pointerPressed(const QPointF &globalPosition, Qt::MouseButton button);
    bool pointerMoved(const QPointF &globalPosition);
    bool pointerReleased(const QPointF &globalPosition);
    void pointerCancelled();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Gesture
    {
        Editor3dInteractionLayer layer;
        QPointF pressPosition;
        Qt::MouseButton button = Qt::LeftButton;
        bool dragging = false;
    };

    [[nodiscard]] bool layerClaims(Editor3dInteractionLayer layer,
                                   const QPointF &globalPosition) const;
    [[nodiscard]] std::vector<std::shared_ptr<scene::Object3D>>
    subjectsOf(Editor3dInteractionLayer layer) const;
    [[nodiscard]] HandlePtr findHandleUnderPosition(const QPointF &globalPosition) const;
    void onCuboidTap(const QPointF &globalPosition);
    void onPolylineTap(const QPointF &globalPosition);

    std::optional<Editor3dContentInteractionsWatcherConfig> m_config;
    std::vector<Editor3dInteractionLayer> m_layers;
    std::optional<Gesture> m_gesture;
    HandlePtr m_movedHandle;
};

} // namespace annotation_editor

Q_DECLARE_METATYPE(annotation_editor::HandlePtr)
