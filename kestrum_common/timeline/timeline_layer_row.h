#pragma once

#include "kestrum_common/timeline/timeline_geometry.h"
#include "kestrum_common/timeline/timeline_layer.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace kestrum::ui_kit {
class UIKitTooltip;
}

namespace kestrum::common {

class TimelineController;

// One layer's row right of the label column: the layer paints its body; a press scrubs to the
// point, a press on one of the layer's regions runs the region's action instead (an interval
// bar seeks to its start); dragging scrubs. Regions show the click cursor and their tooltip.
class TimelineLayerRow final : public QWidget
{
    Q_OBJECT

public:
    TimelineLayerRow(TimelineLayerPtr layer, TimelineController &controller,
                     QWidget *parent = nullptr);

    void setLayer(TimelineLayerPtr layer);
    void setTimelineGeometry(const TimelineGeometry &geometry);
    [[nodiscard]] const TimelineLayerPtr &layer() const { return m_layer; }
    [[nodiscard]] const std::vector<TimelineLayerHitRegion> &regions() const { return m_regions; }
    // How many times the body was painted (repaint rule checks).
    [[nodiscard]] int bodyPaintCount() const { return m_bodyPaints; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void rebuildRegions();
    [[nodiscard]] std::optional<std::size_t> regionAt(const QPointF &point) const;
    void hoverRegion(std::optional<std::size_t> region);
    void scrubTo(double x);

    TimelineLayerPtr m_layer;
    TimelineController &m_controller;
    TimelineGeometry m_geometry;
    std::vector<TimelineLayerHitRegion> m_regions;
    std::optional<std::size_t> m_hovered;
    struct PressState
    {
        bool active = false;
        std::optional<std::size_t> region;
        bool dragging = false;
        double pressX = 0;
    } m_press;
    int m_bodyPaints = 0;
    // Carries the kit tooltip of the hovered region; it takes no pointer events.
    QWidget *m_tooltipTarget;
    ui_kit::UIKitTooltip *m_tooltip = nullptr;
};

} // namespace kestrum::common
