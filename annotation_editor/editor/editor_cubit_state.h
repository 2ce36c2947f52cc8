#pragma once

#include "annotation_editor/editor/coordinates_processor.h"
#include "annotation_editor/editor/editor_action_cubit_state.h"
#include "annotation_editor/editor/editor_records.h"
#include "annotation_editor/editor/figure.h"
#include "annotation_editor/editor/non_selected_state_corrections.h"
#include "annotation_editor/tools/bloc/tool_cubit_state.h"

#include <optional>
#include <utility>
#include <vector>

namespace annotation_editor {

// The fields an editor variant adds to its state (the lidar editor's active frame, ...);
// compared by value through `equals`.
class EditorStateExtension
{
public:
    virtual ~EditorStateExtension() = default;
    [[nodiscard]] virtual bool equals(const EditorStateExtension &other) const = 0;
};

// One figure type and the editor's status of its tool, in the order of the tools.
using SupportedFigureTypes = std::vector<std::pair<FigureType, FigureToolState>>;

// The one immutable state the editor publishes. The figure being edited by the active figure
// tool lives in that tool's state, not in `figures`. The coordinates processor is compared by
// identity: it is set once at construction.
struct EditorCubitState
{
    FigureList figures;
    FigureToolStatePtr activeFigureToolState;
    NonFigureToolStatePtr activeNonFigureToolState;
    CoordinatesProcessorPtr coordinatesProcessor;
    SupportedFigureTypes supportedFigureTypes;
    std::vector<EditorActionStatePtr> editorActionStates;
    FigureList nonEditableFigures;
    FigureList overlayFigures;
    std::optional<ActivityIndicatorConfig> editorActivityIndicator;
    NonSelectedStateCorrections nonSelectedStateCorrections;
    ValuePtr<EditorStateExtension> extension;

    // `figures`, with the active figure tool's figure (when there is one) moved to the end.
    [[nodiscard]] std::vector<FigurePtr> editableAndActiveFigures() const;
    [[nodiscard]] std::vector<EditorActionStatePtr> availableEditorActions() const;

    // The input tests, read from the active non-figure tool state, else the active figure
    // tool state; false when neither exists.
    [[nodiscard]] bool toolListensScreenTap() const;
    [[nodiscard]] bool toolListensScreenDoubleTap() const;
    [[nodiscard]] bool toolListensScreenPan() const;
    [[nodiscard]] bool toolListensScreenMousePointerMoveWithNoButtonsPressed() const;
    [[nodiscard]] bool toolListensScreenPointerDown() const;
    // The state that answers the input tests (may be empty).
    [[nodiscard]] ToolStatePtr inputToolState() const;

    [[nodiscard]] QString toText() const;

    bool operator==(const EditorCubitState &) const = default;
};

} // namespace annotation_editor
