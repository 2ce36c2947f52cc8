#pragma once

#include "annotation_editor/editor/non_selected_state_corrections.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace annotation_editor {

// What a board component paints: one handle or figure of kind T.
template <typename T> struct PainterBasedBoardComponentPaintParams
{
    std::shared_ptr<const T> item;

    bool operator==(const PainterBasedBoardComponentPaintParams &other) const
    {
        return item == other.item || (item && other.item && item->equals(*other.item));
    }
};

// What a figure's board component paints: the figure and the non-selected corrections that
// apply to it (the defaults for the figure being edited).
template <typename F> struct FigurePainterBasedBoardComponentPaintParams
{
    std::shared_ptr<const F> item;
    NonSelectedStateCorrections corrections;

    bool operator==(const FigurePainterBasedBoardComponentPaintParams &other) const
    {
        return (item == other.item || (item && other.item && item->equals(*other.item))) &&
               corrections == other.corrections;
    }
};

// One row of the table of painted kinds: the kind's class name, whether its record carries
// the corrections (figures) or not (handles), and the board component that paints it.
struct BoardPaintKind
{
    QString kind;
    bool isFigure = false;
    QString component;
    bool operator==(const BoardPaintKind &) const = default;
};

// The one table of painted kinds; the board's component factories choose by it.
[[nodiscard]] const std::vector<BoardPaintKind> &boardPaintKinds();
// The row of a kind, or nothing for a kind the board does not paint.
[[nodiscard]] std::optional<BoardPaintKind> boardPaintKindFor(const QString &kind);

} // namespace annotation_editor
