#pragma once

#include "kestrum_common/timeline/timeline_state.h"

#include <QWidget>

#include <optional>

namespace kestrum::common {

class TimelineController;

struct TimelineScrollbarThumb
{
    double left = 0;
    double width = 0;

    bool operator==(const TimelineScrollbarThumb &) const = default;
};

// The horizontal scrollbar of the visible window: a tap on the track outside the thumb centres
// the window there; dragging the thumb moves the window without changing its span.
class TimelineScrollbar final : public QWidget
{
    Q_OBJECT

public:
    explicit TimelineScrollbar(TimelineController &controller, QWidget *parent = nullptr);

    // The thumb on a track of the given width; none without a range. On a track narrower than
    // the minimum thumb width the thumb is as wide as the track.
    [[nodiscard]] static std::optional<TimelineScrollbarThumb> thumbFor(const TimelineState &state,
                                                                        double trackWidth);
    [[nodiscard]] double trackWidth() const;
    [[nodiscard]] std::optional<TimelineScrollbarThumb> thumb() const;
    [[nodiscard]] bool isHovered() const { return m_hovered; }
    [[nodiscard]] bool isDragging() const { return m_drag.has_value(); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void stateChanged();
    [[nodiscard]] bool overThumb(double localX) const;
    void setHovered(bool hovered);

    TimelineController &m_controller;
    TimelineViewport m_window;
    std::int64_t m_startTime = 0;
    std::int64_t m_endTime = 0;
    bool m_hovered = false;

    struct Drag
    {
        double globalX = 0;
        std::int64_t visibleStart = 0;
    };
    std::optional<Drag> m_drag;
};

} // namespace kestrum::common
