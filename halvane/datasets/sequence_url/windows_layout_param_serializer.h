#pragma once

#include "halvane/datasets/sequence_url/windows_layout_definition.h"

#include <QString>

#include <optional>

namespace halvane {

// Reads and writes the window layout of the sequence page as one query value, for example
// [c[w|Cam1|0.50][w|4d]]: "r" and "c" containers (horizontal, vertical) holding bracketed
// children and a rate after the last child; "w|<content>|<rate>" windows with optional
// "|<exp>" and "|<min>" flags. The root and the last child of a container may leave out their
// rate; it is computed from the siblings.
class WindowsLayoutParamSerializer
{
public:
    // Deeper nesting than this is refused, so that hostile input cannot exhaust the stack.
    static constexpr int maxDepth = 64;

    // The layout, or none for any fault in the text (each fault is printed). A child that
    // cannot be read is left out of its container; a bad number or camera index fails all.
    [[nodiscard]] static std::optional<MultiWindowLayoutDefinitionElement>
    fromParamStringFailSafe(const QString &text);

    // The text of the live layout, or none when a node cannot be written (printed).
    [[nodiscard]] static std::optional<QString> toParamString(const WindowsLayoutTreeState &state);
};

} // namespace halvane
