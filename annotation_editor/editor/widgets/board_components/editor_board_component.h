#pragma once

#include "annotation_editor/common/figure_attributes.h"

namespace board {
struct BoardTransformation;
}

namespace annotation_editor {

// Marks the board components that the editor builds, telling them from the board's other
// components (grid, image, input) on the same board.
class EditorBoardComponent
{
public:
    virtual ~EditorBoardComponent() = default;
};

// A length of screen pixels in board units under the transformation.
[[nodiscard]] double resolveScreenSize(const ScreenSize &size,
                                       const board::BoardTransformation &transformation);

// The side of a handle square: n screen pixels, but never more than `cap` board units.
[[nodiscard]] double handleSquareSide(double pixels, double cap,
                                      const board::BoardTransformation &transformation);

// The editor's handle and selection colour.
inline constexpr unsigned int kEditorHandleColor = 0xFFA422E1;

} // namespace annotation_editor
