#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace kestrum::core {
class Clock;
}
namespace kestrum::ui_kit {
class UIKitJoystickController;
class PressAndHoldListener;
} // namespace kestrum::ui_kit

namespace annotation_editor {

class DrawAboveReusable3dCanvasView;
class Viewer3dControllerCubit;

// The on-screen navigation of the joystick control type, laid over the bottom corners of the
// 3D view, each part above the canvas: the rotation joystick at the bottom right, and at the
// bottom left a row with the up and down buttons (repeating every 33 ms while pressed) above
// the movement joystick. Both joysticks are 100 wide, report every 33 ms and are half
// transparent. The parts are children of the view; the rest of the view keeps its input.
class Viewer3dNavigationControls final : public QObject
{
    Q_OBJECT

public:
    static constexpr int kJoystickSize = 100;
    static constexpr int kButtonSize = 35;
    static constexpr int kEdgeMargin = 16;

    Viewer3dNavigationControls(Viewer3dControllerCubit &controller, kestrum::core::Clock &clock,
                               QWidget &view);
    ~Viewer3dNavigationControls() override;

    // Puts the parts in the bottom corners of a view of that size.
    void place(QSize viewSize);
    void setVisible(bool visible);

    [[nodiscard]] QWidget *rotationOverlay() const;
    [[nodiscard]] QWidget *movementOverlay() const;
    [[nodiscard]] kestrum::ui_kit::UIKitJoystickController *rotationJoystick() const
    {
        return m_rotationJoystick;
    }
    [[nodiscard]] kestrum::ui_kit::UIKitJoystickController *movementJoystick() const
    {
        return m_movementJoystick;
    }
    [[nodiscard]] kestrum::ui_kit::PressAndHoldListener *upButton() const { return m_upButton; }
    [[nodiscard]] kestrum::ui_kit::PressAndHoldListener *downButton() const { return m_downButton; }

private:
    DrawAboveReusable3dCanvasView *m_rotationOverlay = nullptr;
    DrawAboveReusable3dCanvasView *m_movementOverlay = nullptr;
    kestrum::ui_kit::UIKitJoystickController *m_rotationJoystick = nullptr;
    kestrum::ui_kit::UIKitJoystickController *m_movementJoystick = nullptr;
    kestrum::ui_kit::PressAndHoldListener *m_upButton = nullptr;
    kestrum::ui_kit::PressAndHoldListener *m_downButton = nullptr;
};

} // namespace annotation_editor
