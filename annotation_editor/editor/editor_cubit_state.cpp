#include "annotation_editor/editor/editor_cubit_state.h"

namespace annotation_editor {

std::vector<FigurePtr> EditorCubitState::editableAndActiveFigures() const
{
    const FigurePtr active = activeFigureToolState ? activeFigureToolState->figure : FigurePtr();
    if (!activeFigureToolState)
        return figures.items();
    std::vector<FigurePtr> result;
    result.reserve(figures.size() + 1);
    for (const auto &figure : figures) {
        if (!active || figure->uid() != active->uid())
            result.push_back(figure);
    }
    if (active)
        result.push_back(active);
    return result;
}

std::vector<EditorActionStatePtr> EditorCubitState::availableEditorActions() const
{
    std::vector<EditorActionStatePtr> available;
    for (const auto &action : editorActionStates) {
        if (action && action->isAvailable)
            available.push_back(action);
    }
    return available;
}

ToolStatePtr EditorCubitState::inputToolState() const
{
    if (activeNonFigureToolState)
        return activeNonFigureToolState;
    return activeFigureToolState;
}

bool EditorCubitState::toolListensScreenTap() const
{
    const auto state = inputToolState();
    return state && state->listensToScreenTap;
}

bool EditorCubitState::toolListensScreenDoubleTap() const
{
    const auto state = inputToolState();
    return state && state->listensToScreenDoubleTap;
}

bool EditorCubitState::toolListensScreenPan() const
{
    const auto state = inputToolState();
    return state && state->listensToScreenPan();
}

bool EditorCubitState::toolListensScreenMousePointerMoveWithNoButtonsPressed() const
{
    const auto state = inputToolState();
    return state && state->listensToScreenMousePointerMoveWithNoButtonsPressed;
}

bool EditorCubitState::toolListensScreenPointerDown() const
{
    const auto state = inputToolState();
    return state && state->listensToScreenPointerDown;
}

QString EditorCubitState::toText() const
{
    return QStringLiteral("EditorCubitState(figures: %1, activeFigureToolState: %2, "
                          "activeNonFigureToolState: %3)")
        .arg(figures.size())
        .arg(toolStateText(activeFigureToolState), toolStateText(activeNonFigureToolState));
}

} // namespace annotation_editor
