#pragma once

#include "kestrum_common/multi_windows/multi_window_layout_controller.h"
#include "kestrum_common/multi_windows/multi_window_slot_layout.h"
#include "kestrum_common/multi_windows/multi_window_view_parts.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;

namespace kestrum::common {

class DebugCubit;
class MultiWindowContentCell;

// The parameters of a MultiWindowView: the controller whose layout it shows.
struct MultiWindowViewLayoutParams
{
    MultiWindowLayoutControllerCubit *controller = nullptr;
};

// Shows the layout of a controller: turns the tree's rates into rectangles, places the resize
// handles between visible neighbours and, during a window drag, the drop zones. Window widgets
// become children of the view the first time they are shown and stay so: layout changes set
// their geometry and visibility only (a moved GL widget would lose its context), and windows
// that are minimized, dragged or behind a full-screen window are hidden but alive.
class MultiWindowView final : public QWidget
{
    Q_OBJECT

public:
    // The debug switches are optional (not owned); without them nothing debug is drawn.
    MultiWindowView(MultiWindowViewLayoutParams params, const DebugCubit *debug = nullptr,
                    QWidget *parent = nullptr);
    ~MultiWindowView() override;

    // Takes another controller (compared by identity) and lays it out.
    void setParams(MultiWindowViewLayoutParams params);
    [[nodiscard]] MultiWindowLayoutControllerCubit *controller() const { return m_controller; }

    // The view above a widget, or none.
    [[nodiscard]] static MultiWindowView *of(const QWidget *widget);

    // Starts dragging the window by its title bar at a global position: detaches it (through
    // the controller) and gives the mouse grab to the floating title. False when another drag
    // runs, a window is full screen, or the controller refused.
    bool beginWindowDrag(const MultiWindowElementId &elementId, const QString &title,
                         QPointF globalPosition);
    [[nodiscard]] bool isDragging() const { return m_drag.has_value(); }

    [[nodiscard]] const MultiWindowSlotLayout &slotLayout() const { return m_layout; }
    [[nodiscard]] std::optional<MultiWindowDropZone> hoveredZone() const;
    [[nodiscard]] MultiWindowDropZoneOverlay *dropZoneOverlay() const { return m_overlay; }
    [[nodiscard]] QLabel *emptyLabel() const { return m_emptyLabel; }
    [[nodiscard]] std::vector<MultiWindowResizeHandle *> visibleResizeHandles() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class MultiWindowResizeHandle;
    friend class MultiWindowDragLabel;

    struct DragSession
    {
        MultiWindowElementId elementId;
        QPointer<MultiWindowDragLabel> label;
        std::optional<MultiWindowDropZone> hovered;
    };

    void relayout();
    void place(QWidget *widget, const QRectF &rect, bool visible);
    QWidget *adopt(const MultiWindowTreeNode &node);
    void dragMovedTo(QPointF position);
    void dragReleasedAt(QPointF position);
    void refreshDebugAreas();
    void refreshOverlay();

    QPointer<MultiWindowLayoutControllerCubit> m_controller;
    QMetaObject::Connection m_controllerConnection;
    const DebugCubit *m_debugCubit = nullptr;
    MultiWindowDebugAreas m_debug;
    MultiWindowSlotLayout m_layout;
    std::vector<QPointer<QWidget>> m_adopted;
    std::vector<QPointer<MultiWindowContentCell>> m_watchedCells;
    std::vector<MultiWindowResizeHandle *> m_handles;
    MultiWindowDropZoneOverlay *m_overlay = nullptr;
    QLabel *m_emptyLabel = nullptr;
    std::optional<DragSession> m_drag;
};

} // namespace kestrum::common
