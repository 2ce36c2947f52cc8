#pragma once

#include "scene/math/plane.h"
#include "scene/math/scene_math.h"

#include <QObject>
#include <QPointF>

#include <memory>
#include <optional>

class QMouseEvent;
class QWheelEvent;
class QWidget;

namespace annotation_editor {

class EditorRaycaster;
class NavigationRaycasting;
class Viewer3dControllerCubit;
class Viewer3dUserSettingsCubit;
struct Viewer3dRenderedFrameInfo;

// Mouse camera control of the mouse-and-keyboard type, over the host widget. Positions are
// window coordinates, as the viewports are laid out.
//   - left drag turns the camera (5e-4 turns per pixel; both angles negated with the reverse
//     scroll setting);
//   - right drag pans horizontally, keeping the point grabbed at the press under the cursor
//     (one step per rendered frame), or 0.05 world units per pixel without such a point;
//   - middle drag moves up and down the same way, on a vertical plane facing the camera;
//   - the wheel moves toward the point under the cursor by 0.002 of the way per delta unit,
//     else along the view ray by 0.1 (0.01 top-down) per delta unit.
// Input outside the primary viewport is ignored; with camera control disabled only the presses,
// releases and the wheel act.
class CameraMouseControlPanGesturesListener final : public QObject
{
public:
    static constexpr double kRotationTurnsPerPixel = 5e-4;
    static constexpr double kFixedPanPerPixel = 0.05;
    static constexpr double kWheelPointFractionPerUnit = 0.002;
    static constexpr double kWheelAmountPerUnit = 0.1;
    static constexpr double kTopDownWheelAmountPerUnit = 0.01;

    struct Inputs
    {
        Viewer3dControllerCubit *controller = nullptr;
        EditorRaycaster *raycaster = nullptr;
        const Viewer3dRenderedFrameInfo *renderedFrameInfo = nullptr;
        NavigationRaycasting *navigationRaycasting = nullptr;
        // Optional: the scroll direction setting, read at each drag step.
        const Viewer3dUserSettingsCubit *userSettings = nullptr;
    };

    CameraMouseControlPanGesturesListener(QWidget &host, Inputs inputs);

    void setCameraControlEnabled(bool enabled);
    [[nodiscard]] bool cameraControlEnabled() const { return m_cameraControlEnabled; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onPress(const QMouseEvent &event);
    void onRelease(const QMouseEvent &event);
    void onMove(const QMouseEvent &event);
    // `position` in window coordinates.
    void onWheel(const QWheelEvent &event, const QPointF &position);
    void onPanUpdate(const QPointF &position, const QPointF &delta);
    [[nodiscard]] bool inPrimaryViewport(const QPointF &position) const;
    [[nodiscard]] std::optional<scene::Vec3> navigationHit(const QPointF &position) const;
    [[nodiscard]] bool reverseScroll() const;

    Inputs m_inputs;
    bool m_cameraControlEnabled = true;

    bool m_secondaryDragActive = false;
    std::optional<scene::Vec3> m_panAnchor;
    std::optional<scene::Plane> m_panPlane;
    qint64 m_lastPanFrameTime = 0;
    bool m_middleDragActive = false;
    std::optional<scene::Plane> m_verticalPlane;
    qint64 m_lastVerticalFrameTime = 0;
    std::optional<scene::Vec3> m_verticalAnchor;

    bool m_primaryDragActive = false;
    QPointF m_lastDragPosition;
};

} // namespace annotation_editor
