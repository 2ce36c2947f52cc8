#pragma once

#include "kestrum_common/timeline/timeline_geometry.h"

#include <QWidget>

#include <cstdint>
#include <optional>

namespace kestrum::common {

class TimelineController;

// The playhead over the ruler and the rows: a line with a triangular head at the current time.
// It lets every pointer event through and follows the controller's current time on its own.
class TimelinePlayheadOverlay final : public QWidget
{
    Q_OBJECT

public:
    explicit TimelinePlayheadOverlay(TimelineController &controller, QWidget *parent = nullptr);

    void setTimelineGeometry(const TimelineGeometry &geometry);
    // Where the playhead is drawn; none when it is not drawn.
    [[nodiscard]] std::optional<double> playheadX() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void stateChanged();

    TimelineController &m_controller;
    TimelineGeometry m_geometry;
    std::int64_t m_currentTime = 0;
    std::optional<double> m_paintedX;
};

} // namespace kestrum::common
