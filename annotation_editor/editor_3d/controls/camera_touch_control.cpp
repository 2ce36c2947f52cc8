#include "annotation_editor/editor_3d/controls/camera_touch_control.h"

#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/settings/viewer_3d_user_settings_cubit.h"

#include <QLineF>
#include <QTouchEvent>
#include <QWidget>

#include <algorithm>
#include <numbers>

namespace annotation_editor {

namespace {

QPointF touchFocalPoint(const QTouchEvent &event)
{
    QPointF sum;
    for (const auto &point : event.points())
        sum += point.scenePosition();
    return event.points().isEmpty() ? sum : sum / event.points().size();
}

double touchSpread(const QTouchEvent &event, const QPointF &focal)
{
    double sum = 0;
    for (const auto &point : event.points())
        sum += QLineF(point.scenePosition(), focal).length();
    return event.points().isEmpty() ? 0 : sum / event.points().size();
}

} // namespace

CameraTouchControl::CameraTouchControl(QWidget &host, Viewer3dControllerCubit &controller,
                                       const Viewer3dUserSettingsCubit *userSettings)
    : QObject(&host), m_host(host), m_controller(controller), m_userSettings(userSettings)
{
    host.setAttribute(Qt::WA_AcceptTouchEvents);
    host.installEventFilter(this);
}

bool CameraTouchControl::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        if (m_cameraControlEnabled) {
            onTouch(static_cast<const QTouchEvent &>(*event));
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void CameraTouchControl::onTouch(const QTouchEvent &event)
{
    const QPointF focal = touchFocalPoint(event);
    const int count = int(event.points().size());
    const bool ended = event.type() == QEvent::TouchEnd;
    if (ended) {
        if (count == 1)
            m_controller.onAfterRotateCamera();
        m_pointerCount = 0;
        return;
    }
    // A new gesture starts whenever the number of fingers changes.
    if (event.type() == QEvent::TouchBegin || count != m_pointerCount) {
        if (count == 2)
            m_controller.onBeforeRotateCamera(focal);
        m_pointerCount = count;
        m_lastFocalPoint = focal;
        m_startSpread = touchSpread(event, focal);
        m_lastUpdateScale = 1.0;
        return;
    }
    const double side = std::max(m_host.width(), m_host.height());
    if (side <= 0)
        return;
    const QPointF delta = focal - m_lastFocalPoint;
    m_lastFocalPoint = focal;
    if (count == 1) {
        m_controller.moveCamera(delta.y() / side * kForwardPerSide,
                                delta.x() / side * kLeftPerSide);
        return;
    }
    const double scale = m_startSpread > 0 ? touchSpread(event, focal) / m_startSpread : 1.0;
    const double scaleDelta = -(scale - m_lastUpdateScale);
    m_lastUpdateScale = scale;
    const bool reverse =
        m_userSettings && m_userSettings->state().scrollType == ScrollTypeUserSetting::reverse;
    const double sign = reverse ? -1 : 1;
    m_controller.rotateCamera(sign * delta.y() / side * std::numbers::pi,
                              sign * delta.x() / side * std::numbers::pi, 0, scaleDelta);
}

} // namespace annotation_editor
