#pragma once

#include "kestrum_common/multi_windows/multi_window_slot_layout.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

namespace kestrum::common {

class MultiWindowView;

// Which debug drawings the view shows (the staff debug switches).
struct MultiWindowDebugAreas
{
    bool resizeAreas = false;
    bool splitHalfAreas = false;
    bool fullLengthAreas = false;
    bool addToEdgeAreas = false;
    bool operator==(const MultiWindowDebugAreas &) const = default;
};

// A 6-px band that moves the boundary between a node and its neighbour while dragged. Pooled by
// the view: a relayout gives it new data, and the data of a gesture in progress is kept from
// its press, so the gesture survives every state it publishes.
class MultiWindowResizeHandle final : public QWidget
{
    Q_OBJECT

public:
    explicit MultiWindowResizeHandle(MultiWindowView &view);

    void setHandle(const MultiWindowSlotLayout::ResizeHandle &handle, bool tinted);
    [[nodiscard]] const MultiWindowSlotLayout::ResizeHandle &handle() const { return m_handle; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    MultiWindowView &m_view;
    MultiWindowSlotLayout::ResizeHandle m_handle;
    std::optional<MultiWindowSlotLayout::ResizeHandle> m_gesture;
    bool m_tinted = false;
};

// Paints the drop zones of a drag: the preview of the zone under the pointer (and of the zone
// on the other side of its boundary) and, when switched on, the debug tints of every zone.
// Transparent for the mouse.
class MultiWindowDropZoneOverlay final : public QWidget
{
    Q_OBJECT

public:
    explicit MultiWindowDropZoneOverlay(QWidget *parent);

    void setZones(std::vector<MultiWindowDropZone> zones,
                  std::optional<MultiWindowDropZone> hovered, MultiWindowDebugAreas debug);
    // Highlighted: the hovered zone; for full-length zones also its twin across the boundary.
    [[nodiscard]] bool isHighlighted(const MultiWindowDropZone &zone) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<MultiWindowDropZone> m_zones;
    std::optional<MultiWindowDropZone> m_hovered;
    MultiWindowDebugAreas m_debug;
};

// The 80 x 24 box with the title that follows the pointer while a window is dragged. It holds
// the mouse grab for the whole drag and reports moves and the release to the view.
class MultiWindowDragLabel final : public QWidget
{
    Q_OBJECT

public:
    MultiWindowDragLabel(MultiWindowView &view, QString title);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    MultiWindowView &m_view;
    QString m_title;
};

} // namespace kestrum::common
