#pragma once

#include "annotation_editor/editor/chrome/editor_layout_presentation.h"
#include "annotation_editor/tools/bloc/tool_action.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <set>

namespace kestrum::ui_kit {
class KsDialogRoute;
}

namespace annotation_editor {

class EditorCubit;

// Opens a box over the whole window in its overlay without dimming it (a pop-up menu); a press
// outside the box or Escape closes it. `boxGeometry` places the box for a window size.
kestrum::ui_kit::KsDialogRoute *
showEditorChromeLayer(const QWidget *context,
                      std::function<QWidget *(kestrum::ui_kit::KsDialogRoute &)> buildBox,
                      std::function<QRect(const QSize &window, const QWidget &box)> boxGeometry);

// The chrome's confirmation: a dark box over the window with the title, the message and a
// "Confirm" button. Confirming closes the dialog, then runs the callback; a tap outside the box
// or Escape closes it and runs nothing. Returns the open dialog.
class EditorConfirmationModal final
{
public:
    static kestrum::ui_kit::KsDialogRoute *
    showAsPopup(const QWidget *context, std::function<void()> onConfirm,
                const ItemWithConfirmationPresentation &presentation,
                std::optional<int> width = std::nullopt, std::optional<int> height = std::nullopt);
};

// Asks for the frames a cuboid change applies to (the cuboid tool's frame-scope sheet); answers
// with the chosen frames, or never when dismissed.
using CuboidFrameScopeInput =
    std::function<void(const QWidget *context, const ToolActionPtr &action,
                       std::function<void(const std::set<int> &frames)> onFramesChosen)>;

// The option sheets of tool actions with options, in the window's overlay. A chosen option goes
// to the editor read at that moment (through `editorAtTap`), then the sheet closes; the
// cuboid scope's "specific frames" closes the sheet first and asks for the frames.
class EditorOptionSheets final
{
public:
    using EditorAtTap = std::function<EditorCubit *()>;

    static kestrum::ui_kit::KsDialogRoute *
    showOptionSheet(const QWidget *context, const ToolActionPtr &action, EditorAtTap editorAtTap,
                    const ItemWithOptionsPresentation &item,
                    const CuboidFrameScopeInput &frameScopeInput);
    static kestrum::ui_kit::KsDialogRoute *
    showGroupedOptionSheet(const QWidget *context, const ToolActionPtr &action,
                           EditorAtTap editorAtTap, const ItemWithGroupedOptionsPresentation &item);
};

} // namespace annotation_editor
