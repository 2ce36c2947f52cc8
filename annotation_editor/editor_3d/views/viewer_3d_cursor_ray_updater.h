#pragma once

#include "annotation_editor/editor_3d/views/viewer_3d_timing.h"

#include <QObject>

class QWidget;

namespace kestrum::core {
class Clock;
}

namespace annotation_editor {

class ActiveCamerasProvider;
class CursorRayChangeNotifier;
class Viewer3dControllerCubit;

// Keeps the cursor ray of the CursorRayChangeNotifier provided above the host on the pointer
// over the 3D view: entering or hovering over a camera's viewport casts the ray from it (not
// while the camera moves nor for 200 ms after), leaving removes it, and every camera move
// removes it. Without a notifier above it does nothing. Positions are window coordinates.
class Viewer3dCursorRayUpdater final : public QObject
{
public:
    // The host gets mouse tracking, so hovering reaches it without a button held.
    Viewer3dCursorRayUpdater(QWidget &host, const ActiveCamerasProvider &cameras,
                             Viewer3dControllerCubit &controller,
                             const kestrum::core::Clock &clock);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] CursorRayChangeNotifier *notifier() const;
    void onHover(const QPointF &windowPosition);

    QWidget &m_host;
    const ActiveCamerasProvider &m_cameras;
    Viewer3dCursorRayHush m_hush;
};

} // namespace annotation_editor
