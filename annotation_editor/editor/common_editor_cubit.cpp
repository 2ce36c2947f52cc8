#include "annotation_editor/editor/common_editor_cubit.h"

#include "annotation_editor/editor/editor_action_cubit.h"

#include "annotation_editor/tools/bloc/tool_cubit.h"

namespace annotation_editor {

EditorCubitState CommonEditorCubit::initialVariantState(
    const std::vector<EditorActionCubitBase *> &editorActionCubits, FigureList figures,
    FigureList nonEditableFigures, CoordinatesProcessorPtr coordinatesProcessor)
{
    EditorCubitState initial;
    initial.figures = std::move(figures);
    initial.nonEditableFigures = std::move(nonEditableFigures);
    initial.coordinatesProcessor = std::move(coordinatesProcessor);
    for (const EditorActionCubitBase *action : editorActionCubits)
        initial.editorActionStates.push_back(action->actionState());
    return initial;
}

CommonEditorCubit::CommonEditorCubit(CommonSetup setup, QObject *parent)
    : EditorCubit(Setup{initialVariantState(setup.editorActionCubits, std::move(setup.figures),
                                            std::move(setup.nonEditableFigures),
                                            std::move(setup.coordinatesProcessor)),
                        std::move(setup.editorActionCubits), std::move(setup.figureTools),
                        std::move(setup.nonFigureTools),
                        std::move(setup.boardTransformationProvider), std::move(setup.reports)},
                  parent)
{}

void CommonEditorCubit::publish(EditorCubitState state)
{
    if (state.figures.isSameList(this->state().figures))
        state.figures = state.figures.freshCopy();
    state.editorActivityIndicator.reset();
    EditorCubit::publish(std::move(state));
}

} // namespace annotation_editor
