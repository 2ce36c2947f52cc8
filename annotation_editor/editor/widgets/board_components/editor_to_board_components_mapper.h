#pragma once

#include "annotation_editor/common/annotation_editor_theme.h"
#include "annotation_editor/editor/coordinates_processor.h"

#include "board/components/board_component.h"

#include <QObject>

namespace board {
class BoardBloc;
class BoardView;
} // namespace board

namespace annotation_editor {

class DefaultHandleActionToPresentationMapper;
class EditorCubit;
class EditorReportSink;
class EditorCanvasContentView;
struct EditorCanvasContent;

// Shows the editor's content on its board: on every content change it rebuilds all editor
// components from scratch and hands them to the board after the board's own components (grid,
// image, input), which keep their order. An update that meets a figure or handle without a
// component reaches the board not at all; the content view reports the error.
class EditorToBoardComponentsMapper final : public QObject
{
    Q_OBJECT

public:
    EditorToBoardComponentsMapper(
        EditorCubit &editor, AnnotationEditorTheme theme, board::BoardBloc &bloc,
        CoordinatesProcessorPtr coordinatesProcessor,
        std::shared_ptr<const DefaultHandleActionToPresentationMapper> handleActionPresentations,
        QObject *parent = nullptr);
    ~EditorToBoardComponentsMapper() override;

    // The board view of the editor's board: it first shows the rectangle wrapping the image
    // and the figures, with the arrow cursor.
    [[nodiscard]] static board::BoardView *createBoardView(board::BoardBloc &bloc, QWidget *parent);

    // What the components are made with. The action rings of selected vertices need the
    // board (they keep their screen size) and the presentations of the actions.
    struct Setup
    {
        AnnotationEditorTheme theme;
        CoordinatesProcessorPtr coordinatesProcessor;
        std::shared_ptr<const DefaultHandleActionToPresentationMapper> handleActionPresentations;
        board::BoardBloc *bloc = nullptr;
        std::shared_ptr<EditorReportSink> reports;
    };

    // The editor components of a content, in drawing order within each layer: non-editable
    // figures, editable figures with the active and helper figures, overlay figures, handles,
    // then the action rings of the selected vertices that offer actions.
    [[nodiscard]] static board::BoardComponents
    createEditorBoardComponents(const Setup &setup, const EditorCanvasContent &content);
    static void setComponentsToBoardBloc(const Setup &setup, board::BoardBloc &bloc,
                                         const EditorCanvasContent &content);

private:
    EditorCanvasContentView *m_contentView = nullptr;
};

} // namespace annotation_editor
