#include "kestrum_common/multi_windows/multi_window_slot_layout.h"

#include "kestrum_common/multi_windows/multi_window_layout_controller.h"

#include <algorithm>

namespace kestrum::common {

namespace {

constexpr WindowSide kAllSides[] = {WindowSide::left, WindowSide::top, WindowSide::right,
                                    WindowSide::bottom};

struct SlotLayoutPass
{
    const MultiWindowLayoutControllerState &state;
    MultiWindowSlotLayout &out;
    QUuid fullScreenUid;
    bool anyFullScreen = false;
    bool dragging = false;

    std::vector<MultiWindowTreeNodePtr> visibleChildren(const MultiWindowTreeNode &node) const
    {
        std::vector<MultiWindowTreeNodePtr> visible;
        for (std::size_t i = 0; i < node.childCount(); ++i)
            if (!node.child(i)->allContentNodesMinimized())
                visible.push_back(node.child(i));
        return visible;
    }

    void addResizeHandles(const MultiWindowTreeNodePtr &node, const MultiWindowTreeNode &parent,
                          const QRectF &slot, const QRectF &parentSlot)
    {
        const auto visible = visibleChildren(parent);
        if (visible.size() < 2)
            return;
        const auto found = std::find_if(visible.begin(), visible.end(),
                                        [&](const auto &v) { return v->uid() == node->uid(); });
        if (found == visible.end())
            return;
        const auto i = static_cast<std::size_t>(found - visible.begin());
        const auto orientation = parent.value()->orientation();
        const bool vertical = orientation == MultiWindowElementOrientation::vertical;
        const double band = kMultiWindowResizeHandleSize;
        if (i > 0) {
            const QRectF rect = vertical ? QRectF(slot.left(), slot.top(), slot.width(), band)
                                         : QRectF(slot.left(), slot.top(), band, slot.height());
            out.resizeHandles.push_back({node, visible[i - 1], rect, parentSlot, orientation});
        }
        if (i + 1 < visible.size()) {
            const QRectF rect = vertical
                                    ? QRectF(slot.left(), slot.bottom() - band, slot.width(), band)
                                    : QRectF(slot.right() - band, slot.top(), band, slot.height());
            out.resizeHandles.push_back({node, visible[i + 1], rect, parentSlot, orientation});
        }
    }

    void addFullLengthZones(const MultiWindowTreeNodePtr &node, const MultiWindowTreeNode *parent,
                            const QRectF &slot)
    {
        std::vector<MultiWindowTreeNodePtr> siblings;
        std::size_t index = 0;
        if (parent) {
            siblings = visibleChildren(*parent);
            for (std::size_t i = 0; i < siblings.size(); ++i)
                if (siblings[i]->uid() == node->uid())
                    index = i;
        }
        const bool root = parent == nullptr;
        const bool first = index == 0;
        const bool last = !siblings.empty() && index + 1 == siblings.size();
        const bool horizontal =
            parent && parent->value()->orientation() == MultiWindowElementOrientation::horizontal;
        const bool vertical =
            parent && parent->value()->orientation() == MultiWindowElementOrientation::vertical;
        const auto neighbourAt = [&](bool before) -> std::optional<MultiWindowElementId> {
            if (siblings.empty())
                return std::nullopt;
            if (before)
                return index > 0 ? std::optional(siblings[index - 1]->value()->elementId())
                                 : std::nullopt;
            return index + 1 < siblings.size()
                       ? std::optional(siblings[index + 1]->value()->elementId())
                       : std::nullopt;
        };
        const auto add = [&](WindowSide side, bool before) {
            out.fullLengthZones.push_back(MultiWindowDropZone{MultiWindowDropPattern::fullLength,
                                                              side, node->value()->elementId(),
                                                              neighbourAt(before), slot});
        };
        if (root || (horizontal && !first))
            add(WindowSide::left, true);
        if (root || (horizontal && !last))
            add(WindowSide::right, false);
        if (root || (vertical && !first))
            add(WindowSide::top, true);
        if (root || (vertical && !last))
            add(WindowSide::bottom, false);
    }

    void layOut(const MultiWindowTreeNodePtr &node, const QRectF &slot, bool hidden,
                const MultiWindowTreeNode *parent, const QRectF &parentSlot)
    {
        if (node->isContentNode()) {
            const bool dragged = dragging && state.dragInfo->draggedNode &&
                                 state.dragInfo->draggedNode->uid() == node->uid();
            if (!(anyFullScreen && node->uid() == fullScreenUid) && !dragged) {
                const bool offstage = hidden || anyFullScreen;
                out.windows.push_back({node, slot, offstage});
                if (dragging && !offstage) {
                    for (const auto pattern :
                         {MultiWindowDropPattern::splitHalf, MultiWindowDropPattern::addToEdge})
                        for (const WindowSide side : kAllSides)
                            out.windowZones.push_back(MultiWindowDropZone{
                                pattern, side, node->value()->elementId(), std::nullopt, slot});
                }
            }
        } else {
            const bool horizontal =
                node->value()->orientation() == MultiWindowElementOrientation::horizontal;
            double visibleSum = 0;
            bool anyVisible = false;
            for (std::size_t i = 0; i < node->childCount(); ++i) {
                if (!node->child(i)->allContentNodesMinimized()) {
                    visibleSum += node->child(i)->rate();
                    anyVisible = true;
                }
            }
            const double divisor = anyVisible && visibleSum > 0 ? visibleSum : 1.0;
            double cursor = horizontal ? slot.left() : slot.top();
            for (std::size_t i = 0; i < node->childCount(); ++i) {
                const MultiWindowTreeNodePtr child = node->child(i);
                const bool childHidden = hidden || child->allContentNodesMinimized();
                const double extent =
                    child->rate() / divisor * (horizontal ? slot.width() : slot.height());
                const QRectF childSlot = horizontal
                                             ? QRectF(cursor, slot.top(), extent, slot.height())
                                             : QRectF(slot.left(), cursor, slot.width(), extent);
                layOut(child, childSlot, childHidden, node.get(), slot);
                if (!childHidden)
                    cursor += extent;
            }
        }
        if (parent && !anyFullScreen && !dragging && !hidden)
            addResizeHandles(node, *parent, slot, parentSlot);
        if (dragging && !hidden)
            addFullLengthZones(node, parent, slot);
    }
};

QPolygonF localZoneShape(MultiWindowDropPattern pattern, WindowSide side, double w, double h)
{
    const double f = kMultiWindowFullLengthBand;
    const double a = kMultiWindowAddToEdgeBand;
    switch (pattern) {
    case MultiWindowDropPattern::splitHalf: {
        const QPointF centre(w / 2, h / 2);
        switch (side) {
        case WindowSide::left:
            return QPolygonF({centre, {a, h - a}, {a, a}});
        case WindowSide::top:
            return QPolygonF({centre, {a, a}, {w - a, a}});
        case WindowSide::right:
            return QPolygonF({centre, {w - a, a}, {w - a, h - a}});
        case WindowSide::bottom:
            return QPolygonF({centre, {w - a, h - a}, {a, h - a}});
        }
        break;
    }
    case MultiWindowDropPattern::fullLength:
        switch (side) {
        case WindowSide::left:
            return QPolygonF({{f, h - f}, {0, h}, {0, 0}, {f, f}});
        case WindowSide::top:
            return QPolygonF({{f, f}, {0, 0}, {w, 0}, {w - f, f}});
        case WindowSide::right:
            return QPolygonF({{w - f, f}, {w, 0}, {w, h}, {w - f, h - f}});
        case WindowSide::bottom:
            return QPolygonF({{w - f, h - f}, {w, h}, {0, h}, {f, h - f}});
        }
        break;
    case MultiWindowDropPattern::addToEdge:
        switch (side) {
        case WindowSide::left:
            return QPolygonF({{a, h - a}, {f, h - f}, {f, f}, {a, a}});
        case WindowSide::top:
            return QPolygonF({{a, a}, {f, f}, {w - f, f}, {w - a, a}});
        case WindowSide::right:
            return QPolygonF({{w - a, a}, {w - f, f}, {w - f, h - f}, {w - a, h - a}});
        case WindowSide::bottom:
            return QPolygonF({{w - a, h - a}, {w - f, h - f}, {f, h - f}, {a, h - a}});
        }
        break;
    }
    return {};
}

QRectF strip(const QRectF &slot, WindowSide side, double band)
{
    switch (side) {
    case WindowSide::left:
        return {slot.left(), slot.top(), band, slot.height()};
    case WindowSide::top:
        return {slot.left(), slot.top(), slot.width(), band};
    case WindowSide::right:
        return {slot.right() - band, slot.top(), band, slot.height()};
    case WindowSide::bottom:
        return {slot.left(), slot.bottom() - band, slot.width(), band};
    }
    return {};
}

} // namespace

QPolygonF MultiWindowDropZone::shape() const
{
    QPolygonF local = localZoneShape(pattern, side, slot.width(), slot.height());
    local.translate(slot.topLeft());
    return local;
}

QRectF MultiWindowDropZone::previewRect() const
{
    if (pattern == MultiWindowDropPattern::fullLength)
        return strip(slot, side, kMultiWindowFullLengthBand);
    if (pattern == MultiWindowDropPattern::addToEdge)
        return strip(slot, side, kMultiWindowAddToEdgeBand);
    const double w = slot.width();
    const double h = slot.height();
    const QPolygonF triangle = localZoneShape(pattern, side, w, h);
    const QPointF p1 = triangle.at(1);
    const QPointF p2 = triangle.at(2);
    const double a = kMultiWindowAddToEdgeBand;
    const double left = std::min({p1.x() - a, p2.x() - a, w / 2});
    const double top = std::min({p1.y() - a, p2.y() - a, h / 2});
    const double right = std::max({p1.x() + a, p2.x() + a, w / 2});
    const double bottom = std::max({p1.y() + a, p2.y() + a, h / 2});
    return QRectF(QPointF(left, top), QPointF(right, bottom)).translated(slot.topLeft());
}

MultiWindowSlotLayout layoutMultiWindows(const MultiWindowLayoutControllerState &state, QSizeF box)
{
    MultiWindowSlotLayout out;
    if (!state.elements)
        return out;
    const MultiWindowTreeNodePtr &root = state.elements;
    if (root->isContainerNode() && root->childCount() == 0) {
        out.empty = true;
        return out;
    }
    SlotLayoutPass pass{state, out};
    pass.anyFullScreen = state.fullScreenNode != nullptr;
    pass.fullScreenUid = pass.anyFullScreen ? state.fullScreenNode->uid() : QUuid();
    pass.dragging = state.dragInfo != nullptr;
    if (pass.anyFullScreen)
        out.fullScreen = root->findByUid(pass.fullScreenUid);
    const QRectF whole(QPointF(0, 0), box);
    pass.layOut(root, whole, false, nullptr, whole);
    return out;
}

std::optional<MultiWindowDropZone> dropZoneAt(const MultiWindowSlotLayout &layout, QPointF point)
{
    for (auto zone = layout.fullLengthZones.rbegin(); zone != layout.fullLengthZones.rend(); ++zone)
        if (zone->shape().containsPoint(point, Qt::OddEvenFill))
            return *zone;
    for (const auto &zone : layout.windowZones)
        if (zone.slot.contains(point) && zone.shape().containsPoint(point, Qt::OddEvenFill))
            return zone;
    return std::nullopt;
}

} // namespace kestrum::common
