#include "annotation_editor/editor/widgets/board_components/editor_to_board_components_mapper.h"

#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/editor/widgets/board_components/figure_board_components.h"
#include "annotation_editor/editor/widgets/board_components/handle_actions_board_component.h"
#include "annotation_editor/editor/widgets/board_components/handle_board_components_factory.h"
#include "annotation_editor/editor/widgets/board_components/painter_based_handle_board_component.h"
#include "annotation_editor/editor/widgets/canvas/editor_canvas_content.h"

#include <board/bloc/board_bloc.h>
#include <board/view/board_view.h>

#include "annotation_editor/tools/common/handles_2d.h"

#include <stdexcept>

namespace annotation_editor {
namespace {

bool mapperIgnoresCorrections(const FigurePtr &figure)
{
    const auto *withAttributes = dynamic_cast<const FigureWithAttributes *>(figure.get());
    return withAttributes && withAttributes->figureAttributes().ignoresNonSelectedStateCorrections;
}

} // namespace

EditorToBoardComponentsMapper::EditorToBoardComponentsMapper(
    EditorCubit &editor, AnnotationEditorTheme theme, board::BoardBloc &bloc,
    CoordinatesProcessorPtr coordinatesProcessor,
    std::shared_ptr<const DefaultHandleActionToPresentationMapper> handleActionPresentations,
    QObject *parent)
    : QObject(parent)
{
    // The report sink of the editor is shared with the rings through a non-owning pointer: the
    // editor outlives the board's components.
    Setup setup{
        std::move(theme), std::move(coordinatesProcessor), std::move(handleActionPresentations),
        &bloc,
        std::shared_ptr<EditorReportSink>(std::shared_ptr<EditorReportSink>(), &editor.reports())};
    m_contentView = new EditorCanvasContentView(
        editor,
        [setup = std::move(setup), &bloc](const EditorCanvasContent &content) {
            setComponentsToBoardBloc(setup, bloc, content);
        },
        this);
}

EditorToBoardComponentsMapper::~EditorToBoardComponentsMapper() = default;

board::BoardView *EditorToBoardComponentsMapper::createBoardView(board::BoardBloc &bloc,
                                                                 QWidget *parent)
{
    board::BoardViewOptions options;
    options.initialViewPort = board::WrapInitialComponentsViewport{1.0};
    options.defaultCursor = Qt::ArrowCursor;
    return new board::BoardView(bloc, std::move(options), parent);
}

board::BoardComponents
EditorToBoardComponentsMapper::createEditorBoardComponents(const Setup &setup,
                                                           const EditorCanvasContent &content)
{
    const CoordinatesProcessorPtr &coordinatesProcessor = setup.coordinatesProcessor;
    const NonSelectedStateCorrections neutral;
    const NonSelectedStateCorrections &corrections = content.nonSelectedStateCorrections;
    const std::optional<QString> activeUid =
        content.activeFigure ? std::optional<QString>(content.activeFigure->uid()) : std::nullopt;
    board::BoardComponents components;
    components.reserve(content.nonEditableFigures.size() + content.figures.size() +
                       content.overlayFigures.size() + content.handles.size() +
                       content.helperFigures.size() + 1);

    for (const FigurePtr &figure : content.nonEditableFigures) {
        const bool ignores = mapperIgnoresCorrections(figure);
        if (!ignores && !corrections.isFigureTypeVisible(figure->figureType()))
            continue;
        components.push_back(FigureBoardComponentsFactory::get(
            figure, coordinatesProcessor, ignores ? neutral : corrections, false));
    }
    const auto addEditable = [&](const FigurePtr &figure) {
        const bool active = activeUid && figure->uid() == *activeUid;
        components.push_back(FigureBoardComponentsFactory::get(
            figure, coordinatesProcessor, active ? neutral : corrections, !active));
    };
    for (const FigurePtr &figure : content.figures) {
        if ((activeUid && figure->uid() == *activeUid) ||
            corrections.isFigureTypeVisible(figure->figureType()))
            addEditable(figure);
    }
    if (content.activeFigure)
        addEditable(content.activeFigure);
    for (const FigurePtr &figure : content.helperFigures)
        addEditable(figure);
    for (const FigurePtr &figure : content.overlayFigures)
        components.push_back(
            FigureBoardComponentsFactory::get(figure, coordinatesProcessor, neutral, false));
    std::vector<std::shared_ptr<const DefaultHandle>> ringHandles;
    for (const HandlePtr &handle : content.handles) {
        components.push_back(
            HandleBoardComponentsFactory::get(handle, coordinatesProcessor, setup.theme));
        if (const auto vertex = handle.as<DefaultHandle>();
            vertex && vertex->selected() && !vertex->actions().empty())
            ringHandles.push_back(vertex);
    }
    if (setup.bloc) {
        for (const auto &vertex : ringHandles)
            components.push_back(std::make_shared<HandleActionsBoardComponent>(
                setup.theme, HandlePtr(vertex), setup.handleActionPresentations, vertex->position(),
                *setup.bloc, setup.reports));
    }

    for (const board::BoardComponentPtr &component : components) {
        if (!dynamic_cast<const EditorBoardComponent *>(component.get()))
            throw std::logic_error(
                "Board Component must implement EditorBoardComponent. Component: " +
                std::string(typeid(*component).name()));
    }
    return components;
}

void EditorToBoardComponentsMapper::setComponentsToBoardBloc(const Setup &setup,
                                                             board::BoardBloc &bloc,
                                                             const EditorCanvasContent &content)
{
    board::BoardComponents editorComponents = createEditorBoardComponents(setup, content);
    board::BoardComponents combined;
    // The bloc's latest list: while the board waits for its size, its state does not carry it.
    const board::BoardComponents &current = bloc.components();
    combined.reserve(current.size() + editorComponents.size());
    for (const board::BoardComponentPtr &component : current) {
        if (!dynamic_cast<const EditorBoardComponent *>(component.get()))
            combined.push_back(component);
    }
    combined.insert(combined.end(), std::make_move_iterator(editorComponents.begin()),
                    std::make_move_iterator(editorComponents.end()));
    bloc.add(board::BoardUpdated{std::move(combined), std::nullopt});
}

} // namespace annotation_editor
