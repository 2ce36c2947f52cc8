#pragma once

#include "kestrum_common/multi_windows/multi_window_tree_node.h"

#include <QPolygonF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace kestrum::common {

struct MultiWindowLayoutControllerState;

// The three ways a dropped window is inserted (see MultiWindowDropZone).
enum class MultiWindowDropPattern { splitHalf, addToEdge, fullLength };

// A drop target over a slot: split-half and add-to-edge zones lie inside a window, full-length
// zones along the edges of a node that has a visible neighbour on that side (and all four
// edges of the root).
struct MultiWindowDropZone
{
    MultiWindowDropPattern pattern = MultiWindowDropPattern::splitHalf;
    WindowSide side = WindowSide::left;
    MultiWindowElementId target;
    // Full length only: the visible sibling beyond that edge.
    std::optional<MultiWindowElementId> neighbour;
    QRectF slot;

    // The zone's shape in view coordinates.
    [[nodiscard]] QPolygonF shape() const;
    // The part of the slot a drop here takes, in view coordinates.
    [[nodiscard]] QRectF previewRect() const;
    bool operator==(const MultiWindowDropZone &) const = default;
};

// Where every part of a layout goes in a box of a given size.
struct MultiWindowSlotLayout
{
    struct Window
    {
        MultiWindowTreeNodePtr node;
        QRectF slot;
        // Hidden but alive: the window is minimized or another window is full screen.
        bool offstage = false;
    };
    // A 6-px band along the edge that a node shares with a visible neighbour.
    struct ResizeHandle
    {
        MultiWindowTreeNodePtr node;
        MultiWindowTreeNodePtr neighbour;
        QRectF rect;
        QRectF parentSlot;
        MultiWindowElementOrientation parentOrientation = MultiWindowElementOrientation::horizontal;
    };

    // The root has no children: the view shows "Add windows".
    bool empty = false;
    // Windows in tree order, except the full-screen one.
    std::vector<Window> windows;
    // The full-screen window's node in the tree, filling the box.
    MultiWindowTreeNodePtr fullScreen;
    std::vector<ResizeHandle> resizeHandles;
    // While a drag is recorded: every zone, window zones first, then full-length zones in the
    // order they were made (later ones lie above).
    std::vector<MultiWindowDropZone> windowZones;
    std::vector<MultiWindowDropZone> fullLengthZones;
};

// Width of resize handles, full-length zones and add-to-edge bands, in logical pixels.
inline constexpr double kMultiWindowResizeHandleSize = 6;
inline constexpr double kMultiWindowFullLengthBand = 8;
inline constexpr double kMultiWindowAddToEdgeBand = 20;

[[nodiscard]] MultiWindowSlotLayout
layoutMultiWindows(const MultiWindowLayoutControllerState &state, QSizeF box);

// The zone under a point: full-length zones first (the last made wins), then the zones of the
// window under it; none outside every zone.
[[nodiscard]] std::optional<MultiWindowDropZone> dropZoneAt(const MultiWindowSlotLayout &layout,
                                                            QPointF point);

} // namespace kestrum::common
