#pragma once

#include "kestrum_common/timeline/timeline_geometry.h"
#include "kestrum_common/timeline/timeline_state.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace kestrum::common {

class TimelineController;

struct TimelineRulerColors
{
    QColor tick;
    QColor label;
    QColor loadedRange;
    QColor background;

    bool operator==(const TimelineRulerColors &) const = default;
};

// The time ruler: ticks counted from the range start with labels on every fifth, and the
// loaded part of the range along the bottom. Pressing or dragging scrubs; a mouse drag with
// Shift held pans the window; the vertical wheel zooms around the time under the pointer.
class TimelineRuler final : public QWidget
{
    Q_OBJECT

public:
    TimelineRuler(TimelineController &controller, TimelineTimeFormatter formatter,
                  QWidget *parent = nullptr);

    void setTimelineGeometry(const TimelineGeometry &geometry);
    // Without colours of its own the ruler takes the theme's where it sits: ticks in the border
    // colour, labels in foreground level 3, the loaded range in the accent at 55 %, the card
    // colour behind.
    void setColors(std::optional<TimelineRulerColors> colors);
    [[nodiscard]] TimelineRulerColors shownColors() const;
    [[nodiscard]] const TimelineGeometry &timelineGeometry() const { return m_geometry; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void scrubTo(double x);
    void stateChanged();

    TimelineController &m_controller;
    TimelineTimeFormatter m_formatter;
    TimelineGeometry m_geometry;
    std::optional<TimelineRulerColors> m_colors;
    TimelineState m_painted;

    struct PressState
    {
        bool active = false;
        bool panning = false; // a mouse press with Shift held
        bool dragging = false;
        double pressX = 0;
        double lastX = 0;
    } m_press;
};

} // namespace kestrum::common
