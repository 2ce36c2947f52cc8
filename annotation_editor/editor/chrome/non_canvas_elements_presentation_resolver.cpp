#include "annotation_editor/editor/chrome/non_canvas_elements_presentation_resolver.h"

#include "annotation_editor/editor/chrome/editor_chrome_glyphs.h"
#include "annotation_editor/editor/editor_report_sink.h"

namespace annotation_editor {

namespace {

PresentationPtr resolverFallbackText(const QString &text)
{
    TextButtonPresentation button(text);
    button.expandInRow = true;
    return makePresentation<TextButtonPresentation>(button);
}

} // namespace

NonCanvasElementsPresentationResolver::NonCanvasElementsPresentationResolver(
    const std::vector<EditorActionConfig> &editorActionConfigs,
    std::shared_ptr<const FigureCreationButtonPresentationMapper> figureCreationMapper,
    std::shared_ptr<const ToolActionToPresentationMapper> toolActionMapper,
    std::shared_ptr<EditorReportSink> reports)
    : m_figureCreationMapper(std::move(figureCreationMapper)),
      m_toolActionMapper(std::move(toolActionMapper)),
      m_reports(reports ? std::move(reports) : telemetryReportSink()),
      m_undoElement(makeLayoutElement<UndoEditorLayoutElement>(
          makePresentation<IconButtonPresentation>(EditorIcon{chrome_glyphs::kUndo}))),
      m_redoElement(makeLayoutElement<RedoEditorLayoutElement>(
          makePresentation<IconButtonPresentation>(EditorIcon{chrome_glyphs::kRedo})))
{
    for (const auto &config : editorActionConfigs) {
        if (config.cubit)
            m_editorActionBuilders[config.cubit->baseState().actionKey] = config.builder;
    }
}

EditorLayoutElementPtr
NonCanvasElementsPresentationResolver::getCreateFigureElement(FigureType figureType,
                                                              const FigureToolState &state) const
{
    return makeLayoutElement<CreateFigureEditorLayoutElement>(
        figureType, state, m_figureCreationMapper->getPresentation(figureType, state));
}

EditorLayoutElementPtr
NonCanvasElementsPresentationResolver::getToolActionLayoutElement(const ToolActionPtr &action) const
{
    auto presentation = m_toolActionMapper->getPresentation(action);
    if (!presentation) {
        const QString typeName = action ? action->typeName() : QStringLiteral("null");
        m_reports->reportMessage(QStringLiteral("Tool action does not have presentation: ") +
                                 typeName);
        presentation = resolverFallbackText(typeName);
    }
    return makeLayoutElement<ToolActionEditorLayoutElement>(action, std::move(presentation));
}

EditorLayoutElementPtr NonCanvasElementsPresentationResolver::getEditorActionLayoutElement(
    const EditorActionCubitState &state) const
{
    const auto found = m_editorActionBuilders.find(state.actionKey);
    if (found != m_editorActionBuilders.end() && found->second) {
        if (auto element = found->second(state))
            return EditorLayoutElementPtr(std::move(element));
    }
    m_reports->reportMessage(QStringLiteral("Editor action does not have layout element: ") +
                             state.actionKey);
    return makeLayoutElement<EditorActionEditorLayoutElement>(
        state.actionKey, resolverFallbackText(state.actionKey));
}

EditorLayoutElementPtr NonCanvasElementsPresentationResolver::getUndoLayoutElement() const
{
    return m_undoElement;
}

EditorLayoutElementPtr NonCanvasElementsPresentationResolver::getRedoLayoutElement() const
{
    return m_redoElement;
}

EditorLayoutElementPtr NonCanvasElementsPresentationResolver::getActivityIndicatorLayoutElement(
    const ActivityIndicatorConfig &config) const
{
    return makeLayoutElement<ActivityIndicatorEditorLayoutElement>(
        makePresentation<ActivityIndicatorEditorLayoutElementPresentation>(config));
}

} // namespace annotation_editor
