#pragma once

#include "annotation_editor/editor/editor_action_cubit_state.h"
#include "annotation_editor/tools/bloc/tool_action.h"

#include <QString>

#include <vector>

namespace annotation_editor {

// Where each chrome element goes, for one chrome view's set of locations L. Every location
// it returns is one of `allPossibleLocations`.
template <typename L> class NonCanvasElementsLocationResolver
{
public:
    virtual ~NonCanvasElementsLocationResolver() = default;
    [[nodiscard]] virtual std::vector<L> allPossibleLocations() const = 0;
    [[nodiscard]] virtual L createFigureElementLocation() const = 0;
    [[nodiscard]] virtual L getToolActionLocation(const ToolAction &action) const = 0;
    [[nodiscard]] virtual L getEditorActionLocation(const EditorActionCubitState &state) const = 0;
    [[nodiscard]] virtual L getExtraInfoLocation() const = 0;
    [[nodiscard]] virtual L getUndoLocation() const = 0;
    [[nodiscard]] virtual L getRedoLocation() const = 0;
    [[nodiscard]] virtual L getActivityIndicatorLocation() const = 0;
};

// The app chrome's locations, in their order.
enum class EditorLocationApp {
    toolActions,
    undoRedo,
    editorActionsRight,
    editorActionsLeft,
    sideToolsPanel,
    overlay,
    extraInfo,
    skip,
};

// "EditorLocationApp.<name>".
[[nodiscard]] QString editorLocationAppText(EditorLocationApp location);

// The app chrome's placement: tool actions by their exact class, editor actions by key. An
// editor action key without a row throws std::invalid_argument ("Location not provided for
// ...").
class NonCanvasElementsLocationResolverApp
    : public NonCanvasElementsLocationResolver<EditorLocationApp>
{
public:
    [[nodiscard]] std::vector<EditorLocationApp> allPossibleLocations() const override;
    [[nodiscard]] EditorLocationApp createFigureElementLocation() const override
    {
        return EditorLocationApp::toolActions;
    }
    [[nodiscard]] EditorLocationApp getToolActionLocation(const ToolAction &action) const override;
    [[nodiscard]] EditorLocationApp
    getEditorActionLocation(const EditorActionCubitState &state) const override;
    [[nodiscard]] EditorLocationApp getExtraInfoLocation() const override
    {
        return EditorLocationApp::extraInfo;
    }
    [[nodiscard]] EditorLocationApp getUndoLocation() const override
    {
        return EditorLocationApp::undoRedo;
    }
    [[nodiscard]] EditorLocationApp getRedoLocation() const override
    {
        return EditorLocationApp::undoRedo;
    }
    [[nodiscard]] EditorLocationApp getActivityIndicatorLocation() const override
    {
        return EditorLocationApp::overlay;
    }
};

// The app-side pop-up editors' placement: submit joins undo and redo.
class AnnotationEditorPopUpEditorElementsLocationResolver final
    : public NonCanvasElementsLocationResolverApp
{
public:
    [[nodiscard]] EditorLocationApp
    getEditorActionLocation(const EditorActionCubitState &state) const override;
};

} // namespace annotation_editor
