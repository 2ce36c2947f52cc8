#pragma once

#include "annotation_editor/editor/editor_cubit.h"

namespace annotation_editor {

// The editor of the 2D image editors. Every state it publishes carries a list object of its
// own for `figures` (same figures, fresh list when the figures did not change) and never an
// activity indicator.
class CommonEditorCubit : public EditorCubit
{
public:
    struct CommonSetup
    {
        CoordinatesProcessorPtr coordinatesProcessor;
        std::vector<EditorActionCubitBase *> editorActionCubits;
        std::vector<FigureToolEntry> figureTools;
        FigureList figures;
        FigureList nonEditableFigures;
        std::vector<std::unique_ptr<NonFigureToolCubit>> nonFigureTools;
        BoardTransformationProvider boardTransformationProvider;
        std::shared_ptr<EditorReportSink> reports;
    };

    explicit CommonEditorCubit(CommonSetup setup, QObject *parent = nullptr);

    // The initial state of the variants: the figures, the non-editable figures, the current
    // state of every editor action, no active tool.
    [[nodiscard]] static EditorCubitState
    initialVariantState(const std::vector<EditorActionCubitBase *> &editorActionCubits,
                        FigureList figures, FigureList nonEditableFigures,
                        CoordinatesProcessorPtr coordinatesProcessor);

protected:
    void publish(EditorCubitState state) override;
};

} // namespace annotation_editor
