#include "annotation_editor/editor_3d/controls/camera_mouse_control.h"

#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/controls/viewer_3d_rendered_frame_info.h"
#include "annotation_editor/editor_3d/raycasting/editor_raycaster.h"
#include "annotation_editor/editor_3d/raycasting/navigation_raycasting.h"
#include "annotation_editor/editor_3d/settings/viewer_3d_user_settings_cubit.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <numbers>

namespace annotation_editor {

namespace {

constexpr double kWheelPixelsPerNotch = 100;
constexpr double kWheelAnglePerNotch = 120;

} // namespace

CameraMouseControlPanGesturesListener::CameraMouseControlPanGesturesListener(QWidget &host,
                                                                             Inputs inputs)
    : QObject(&host), m_inputs(inputs)
{
    host.installEventFilter(this);
}

void CameraMouseControlPanGesturesListener::setCameraControlEnabled(bool enabled)
{
    m_cameraControlEnabled = enabled;
    if (!enabled && m_primaryDragActive) {
        m_primaryDragActive = false;
        m_inputs.controller->onAfterRotateCamera();
    }
}

bool CameraMouseControlPanGesturesListener::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        onPress(static_cast<const QMouseEvent &>(*event));
        break;
    case QEvent::MouseButtonRelease:
        onRelease(static_cast<const QMouseEvent &>(*event));
        break;
    case QEvent::MouseMove:
        onMove(static_cast<const QMouseEvent &>(*event));
        break;
    case QEvent::Wheel: {
        // A widget's wheel event carries no window position (its scene position is the
        // widget's own), while viewports and rays are in window coordinates: map it.
        const auto &wheel = static_cast<const QWheelEvent &>(*event);
        const auto *widget = qobject_cast<const QWidget *>(watched);
        onWheel(wheel,
                widget ? widget->mapTo(widget->window(), wheel.position()) : wheel.scenePosition());
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool CameraMouseControlPanGesturesListener::inPrimaryViewport(const QPointF &position) const
{
    return m_inputs.raycaster && m_inputs.raycaster->pointIsInPrimaryCameraViewport(position);
}

std::optional<scene::Vec3>
CameraMouseControlPanGesturesListener::navigationHit(const QPointF &position) const
{
    if (!m_inputs.navigationRaycasting || !m_inputs.raycaster)
        return std::nullopt;
    return m_inputs.navigationRaycasting->raycast(*m_inputs.raycaster, position);
}

bool CameraMouseControlPanGesturesListener::reverseScroll() const
{
    return m_inputs.userSettings &&
           m_inputs.userSettings->state().scrollType == ScrollTypeUserSetting::reverse;
}

void CameraMouseControlPanGesturesListener::onPress(const QMouseEvent &event)
{
    const QPointF position = event.scenePosition();
    if (!inPrimaryViewport(position))
        return;
    if (event.buttons() == Qt::RightButton) {
        m_secondaryDragActive = true;
        m_panAnchor = navigationHit(position);
        m_panPlane.reset();
        if (m_panAnchor)
            m_panPlane = scene::Plane::fromNormalAndPoint(scene::Vec3(0, 0, 1), *m_panAnchor);
    } else if (event.buttons() == Qt::MiddleButton) {
        m_secondaryDragActive = false;
        m_panAnchor.reset();
        m_middleDragActive = true;
        m_verticalAnchor = navigationHit(position);
        m_verticalPlane.reset();
        if (m_verticalAnchor) {
            const Eigen::Vector3d camera = m_inputs.controller->state().cameraState.position;
            scene::Vec3 normal = *m_verticalAnchor - camera.cast<float>();
            normal.z() = 0;
            if (normal.squaredNorm() > 0)
                m_verticalPlane = scene::Plane::fromNormalAndPoint(normal, *m_verticalAnchor);
        }
    } else if (event.buttons() == Qt::LeftButton && m_cameraControlEnabled) {
        m_primaryDragActive = true;
        m_lastDragPosition = position;
        m_inputs.controller->onBeforeRotateCamera(position);
    }
    m_lastDragPosition = position;
}

void CameraMouseControlPanGesturesListener::onRelease(const QMouseEvent &event)
{
    if (event.button() == Qt::LeftButton && m_primaryDragActive) {
        m_primaryDragActive = false;
        m_inputs.controller->onAfterRotateCamera();
    }
    if (!inPrimaryViewport(event.scenePosition()))
        return;
    if (event.button() == Qt::RightButton) {
        m_secondaryDragActive = false;
        m_panAnchor.reset();
        m_panPlane.reset();
    } else if (event.button() == Qt::MiddleButton) {
        m_middleDragActive = false;
    }
}

void CameraMouseControlPanGesturesListener::onMove(const QMouseEvent &event)
{
    const QPointF position = event.scenePosition();
    const QPointF delta = position - m_lastDragPosition;
    m_lastDragPosition = position;
    if (!m_cameraControlEnabled || !inPrimaryViewport(position))
        return;
    if (m_primaryDragActive && event.buttons() == Qt::LeftButton) {
        const double perPixel = kRotationTurnsPerPixel * 2 * std::numbers::pi;
        const double sign = reverseScroll() ? -1 : 1;
        m_inputs.controller->rotateCamera(sign * delta.y() * perPixel, sign * delta.x() * perPixel);
        return;
    }
    if (event.buttons() == Qt::RightButton || event.buttons() == Qt::MiddleButton)
        onPanUpdate(position, delta);
}

void CameraMouseControlPanGesturesListener::onPanUpdate(const QPointF &position,
                                                        const QPointF &delta)
{
    auto &controller = *m_inputs.controller;
    const qint64 frameTime =
        m_inputs.renderedFrameInfo ? m_inputs.renderedFrameInfo->lastRenderedFrameTimeMs : 0;
    if (m_secondaryDragActive) {
        if (!m_panAnchor) {
            controller.moveCamera(delta.y() * kFixedPanPerPixel, delta.x() * kFixedPanPerPixel);
            return;
        }
        if (frameTime == m_lastPanFrameTime)
            return;
        m_lastPanFrameTime = frameTime;
        const auto hit = m_inputs.raycaster->findIntersectionWithPlane(position, *m_panPlane);
        if (hit)
            controller.moveCameraWithDelta((*m_panAnchor - *hit).cast<double>());
        return;
    }
    if (!m_middleDragActive)
        return;
    if (!m_verticalPlane) {
        controller.moveCamera(0, 0, delta.y() * kFixedPanPerPixel);
        return;
    }
    if (frameTime == m_lastVerticalFrameTime)
        return;
    m_lastVerticalFrameTime = frameTime;
    const auto hit = m_inputs.raycaster->findIntersectionWithPlane(position, *m_verticalPlane);
    if (hit)
        controller.moveCameraWithDelta(Eigen::Vector3d(0, 0, (*m_verticalAnchor - *hit).z()));
}

void CameraMouseControlPanGesturesListener::onWheel(const QWheelEvent &event,
                                                    const QPointF &position)
{
    if (!inPrimaryViewport(position))
        return;
    // The amount is the scroll distance in logical pixels, positive away from the user (wheel
    // turned forward, content scrolled up). A touchpad gives pixels; a wheel gives eighths of
    // a degree, 120 per notch, and one notch counts as the 100 pixels a desktop scroll moves.
    const double amount = event.pixelDelta().isNull()
                              ? event.angleDelta().y() * kWheelPixelsPerNotch / kWheelAnglePerNotch
                              : double(event.pixelDelta().y());
    auto &controller = *m_inputs.controller;
    if (const auto hit = navigationHit(position)) {
        controller.moveCameraInPointDirection(hit->cast<double>(),
                                              amount * kWheelPointFractionPerUnit);
        return;
    }
    const bool topDown = std::holds_alternative<TopDownOrthographicCameraProjectionMode>(
        controller.state().cameraProjectionMode);
    controller.moveCameraInCameraDirection(
        position, amount * (topDown ? kTopDownWheelAmountPerUnit : kWheelAmountPerUnit));
}

} // namespace annotation_editor
