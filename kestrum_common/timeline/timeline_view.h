#pragma once

#include "kestrum_common/timeline/timeline_controls_bar.h"
#include "kestrum_common/timeline/timeline_geometry.h"
#include "kestrum_common/timeline/timeline_layer.h"
#include "kestrum_common/timeline/timeline_state.h"

#include <QWidget>

#include <vector>

class QScrollArea;

namespace kestrum::common {

class TimelineController;
class TimelineLayerRow;
class TimelinePlayheadOverlay;
class TimelineRuler;
class TimelineScrollbar;

struct TimelineViewOptions
{
    std::vector<TimelineLayerPtr> layers;
    TimelineControlsBarOptions controls;
    double labelColumnWidth = 0; // 0: no label column
    TimelineTimeFormatter formatter = defaultTimeFormatter;
};

// The whole layered timeline: the controls bar, then the label column beside the ruler and the
// layer rows (which scroll vertically), the playhead across them, and the window's scrollbar.
// A horizontal wheel anywhere over the body pans the window.
class TimelineView final : public QWidget
{
    Q_OBJECT

public:
    TimelineView(TimelineController &controller, TimelineViewOptions options,
                 QWidget *parent = nullptr);

    void setLayers(std::vector<TimelineLayerPtr> layers);

    [[nodiscard]] const TimelineGeometry &timelineGeometry() const { return m_geometry; }
    [[nodiscard]] TimelineControlsBar *controlsBar() const { return m_controls; }
    [[nodiscard]] TimelineRuler *ruler() const { return m_ruler; }
    [[nodiscard]] TimelinePlayheadOverlay *playhead() const { return m_playhead; }
    [[nodiscard]] TimelineScrollbar *scrollbar() const { return m_scrollbar; }
    [[nodiscard]] const std::vector<TimelineLayerRow *> &rows() const { return m_rows; }
    // The label cell of each row, in row order.
    [[nodiscard]] const std::vector<QWidget *> &labelCells() const { return m_labelCells; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct BodyValues
    {
        std::int64_t startTime = 0, endTime = 0, visibleStart = 0, visibleEnd = 0,
                     bufferedStartTime = 0, bufferedTime = 0;
        bool operator==(const BodyValues &) const = default;
    };

    void stateChanged();
    void rebuildRows();
    void layoutBody();
    void updateGeometry();

    TimelineController &m_controller;
    TimelineViewOptions m_options;
    TimelineControlsBar *m_controls;
    QWidget *m_body;
    QWidget *m_headerCell;
    TimelineRuler *m_ruler;
    QScrollArea *m_rowsArea;
    QWidget *m_rowsContent;
    TimelinePlayheadOverlay *m_playhead;
    TimelineScrollbar *m_scrollbar;
    std::vector<TimelineLayerRow *> m_rows;
    std::vector<QWidget *> m_labelCells;
    TimelineGeometry m_geometry;
    BodyValues m_bodyValues;
};

} // namespace kestrum::common
