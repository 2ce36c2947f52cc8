#pragma once

#include <QColor>
#include <QPointF>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kestrum::core {
class ClockTimer;
}

namespace kestrum::ui_kit {

struct UIKitJoystickControllerOptions
{
    double size = 100;
    // The direction (length at most 1, x right, y down) and the periods since it last changed.
    std::function<void(QPointF direction, int tick)> onDirectionChanged;
    QColor backgroundColor = QColor(0, 0, 0, 64);
    QColor knobColor = QColor(255, 255, 255, 128);
    std::chrono::milliseconds updateInterval{33};
};

// A round base with a knob that follows the dragged pointer inside the rim and springs back on
// release. While held it reports the direction at once and then every updateInterval (on the
// clock of its region), also while the pointer stands still; release stops the reports without
// a final one.
class UIKitJoystickController final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitJoystickController(UIKitJoystickControllerOptions options,
                                     QWidget *parent = nullptr);
    ~UIKitJoystickController() override;

    [[nodiscard]] double radius() const { return m_options.size / 2.0; }
    [[nodiscard]] QPointF knobPosition() const { return m_knob; }
    [[nodiscard]] bool isReporting() const;

    // What a drag start or update to the local point does, and what a drag end does.
    void updatePosition(QPointF point);
    void endDrag();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void report();

    UIKitJoystickControllerOptions m_options;
    QPointF m_knob;
    std::unique_ptr<core::ClockTimer> m_timer;
    std::optional<QPointF> m_lastDirection;
    int m_tick = 0;
    bool m_dragging = false;
};

} // namespace kestrum::ui_kit
