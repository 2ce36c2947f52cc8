#pragma once

#include <QObject>
#include <QPointF>

class QTouchEvent;
class QWidget;

namespace annotation_editor {

class Viewer3dControllerCubit;
class Viewer3dUserSettingsCubit;

// Touch camera control of the touch type, over the host widget. With L the longer side of the
// host: one finger moves forward by dy ⁄ L × 50 and left by dx ⁄ L × 30; two or more turn the
// camera by the focal point's delta ⁄ L × π (negated with the reverse scroll setting) and zoom
// by the change of their spread. A turn lasts from a two-finger start to the end reported
// with one finger.
class CameraTouchControl final : public QObject
{
public:
    static constexpr double kForwardPerSide = 50;
    static constexpr double kLeftPerSide = 30;

    // The user settings are optional.
    CameraTouchControl(QWidget &host, Viewer3dControllerCubit &controller,
                       const Viewer3dUserSettingsCubit *userSettings);

    void setCameraControlEnabled(bool enabled) { m_cameraControlEnabled = enabled; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onTouch(const QTouchEvent &event);

    QWidget &m_host;
    Viewer3dControllerCubit &m_controller;
    const Viewer3dUserSettingsCubit *m_userSettings;
    bool m_cameraControlEnabled = true;
    int m_pointerCount = 0;
    QPointF m_lastFocalPoint;
    double m_startSpread = 0;
    double m_lastUpdateScale = 1.0;
};

} // namespace annotation_editor
