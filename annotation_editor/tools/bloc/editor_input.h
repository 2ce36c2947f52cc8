#pragma once

#include <QPointF>
#include <QSet>

namespace annotation_editor {

// A hardware key event as the editor routes it: its kind and the Qt key code.
struct EditorKeyEvent
{
    enum class Kind { down, up, repeat };
    Kind kind = Kind::down;
    int key = 0;

    // A key-down of Enter (the main or the keypad key).
    [[nodiscard]] bool isEnterDown() const;
    bool operator==(const EditorKeyEvent &) const = default;
};

// The keys held down when a key event arrives.
using PressedKeys = QSet<int>;

// The details of a 2D handle drag: where it began and how far it has moved since.
struct MoveGestureDetails
{
    QPointF startPoint;
    QPointF delta;

    [[nodiscard]] QPointF endPoint() const { return startPoint + delta; }
    [[nodiscard]] MoveGestureDetails addDelta(const QPointF &step) const
    {
        return {startPoint, delta + step};
    }
    [[nodiscard]] MoveGestureDetails copyWith(const QPointF &newDelta) const
    {
        return {startPoint, newDelta};
    }
    bool operator==(const MoveGestureDetails &) const = default;
};

// The board's report that a handle drag begins: where, in the handle component's coordinates.
struct HandleDragStart
{
    QPointF localPosition;
    QPointF globalPosition;
};

} // namespace annotation_editor
