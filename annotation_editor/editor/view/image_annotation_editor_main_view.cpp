// The image editor once its image has loaded: the board, the editor and the canvas.
#include "annotation_editor/editor/view/image_annotation_editor.h"

#include "annotation_editor/common/annotation_editor_common_ui.h"
#include "annotation_editor/editor/common_editor_cubit.h"
#include "annotation_editor/editor/widgets/board_components/editor_to_board_components_mapper.h"
#include "annotation_editor/editor/widgets/canvas/editor_canvas_content.h"
#include "annotation_editor/editor/widgets/canvas/editor_canvas_touches_sender.h"
#include "annotation_editor/tools/bloc/tool_cubit.h"

#include <board/bloc/board_bloc.h>
#include <board/components/grid_component.h>
#include <board/view/board_view.h>
#include <kestrum_common/utils/tree_provider.h>

#include <QStackedLayout>
#include <QVBoxLayout>

namespace annotation_editor {

void ImageAnnotationEditor::createBoard()
{
    const double width = m_image.width();
    const double height = m_image.height();
    m_senderLink = std::make_shared<QPointer<UserTouchesToEditorCubitSender>>();
    board::BoardComponents components{
        std::make_shared<board::GridComponent>(),
        std::make_shared<TransformablePreLoadedImageComponent>(m_image),
        std::make_shared<CanvasTouchesSenderBoardComponent>(m_senderLink),
    };
    // The image may be panned until 99 % of it just touches the opposite edge of the view.
    const QRectF kept(width / 2 - 0.99 * width / 2, height / 2 - 0.99 * height / 2, 0.99 * width,
                      0.99 * height);
    m_board = std::make_unique<board::BoardBloc>(std::move(components), board::ScaleConfig{},
                                                 board::keepRectInViewport(kept), true);
    if (m_setup.lifecycleCallbacks)
        m_setup.lifecycleCallbacks->boardBlocCreated(*m_board);
}

void ImageAnnotationEditor::createEditor()
{
    CommonEditorCubit::CommonSetup setup;
    setup.coordinatesProcessor =
        imageCoordinatesProcessor(m_setup.editorConfig, QSizeF(m_image.width(), m_image.height()));
    for (const EditorActionConfig &config : editorActionConfigs()) {
        if (config.cubit)
            setup.editorActionCubits.push_back(config.cubit);
    }
    for (const FigureToolEntry &entry : m_setup.figureTools) {
        if (auto *attached = dynamic_cast<ImageEditorBoardAttachedTool *>(entry.tool.get()))
            m_boardTools.push_back(attached);
    }
    setup.figureTools = std::move(m_setup.figureTools);
    m_setup.figureTools.clear();
    setup.figures = m_setup.editableFigures;
    setup.nonEditableFigures = m_setup.nonEditableFigures;
    QPointer<ImageAnnotationEditor> self(this);
    setup.boardTransformationProvider = [self]() -> board::BoardTransformation {
        if (!self)
            throw std::logic_error(
                "BoardBloc is not initialized. Cannot get board transformation before image "
                "loads.");
        return self->boardTransformation();
    };
    setup.reports = m_setup.reports;
    m_editor = std::make_unique<CommonEditorCubit>(std::move(setup));

    if (m_setup.figureToEdit) {
        m_editor->onFigureActivated(m_setup.figureToEdit, true);
        // Before the board has been measured the request waits for the size.
        if (const auto viewport = figureToEditViewport(m_setup.figureToEdit))
            m_board->add(board::BoardViewportChangeRequested{board::BoardViewport{*viewport}});
    }
    if (m_setup.lifecycleCallbacks)
        m_setup.lifecycleCallbacks->created(*m_editor);
    for (ImageEditorBoardAttachedTool *tool : m_boardTools)
        tool->attachBoardBloc(*m_board);
}

void ImageAnnotationEditor::attachToolsToImage()
{
    for (ImageEditorBoardAttachedTool *tool : m_boardTools)
        tool->attachDecodedImage(m_image);
}

QWidget *ImageAnnotationEditor::createCanvas(QWidget &context)
{
    auto *page = new QWidget(&context);
    page->setObjectName(QStringLiteral("hv-image-annotation-editor-canvas"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    AnnotationEditorCommonUi::Setup common;
    CommonEditorCubit *editor = m_editor.get();
    common.editorCubitGetter = [editor](QWidget &) -> EditorCubit & { return *editor; };
    common.canvasBuilder = [this](QWidget &canvasContext) -> QWidget * {
        m_boardView = EditorToBoardComponentsMapper::createBoardView(*m_board, &canvasContext);
        m_boardView->setObjectName(QStringLiteral("hv-image-annotation-editor-board"));
        *m_senderLink =
            new UserTouchesToEditorCubitSender(*m_editor, *m_board, *m_boardView, m_boardView);
        new EditorToBoardComponentsMapper(
            *m_editor, m_setup.theme, *m_board,
            imageCoordinatesProcessor(m_setup.editorConfig,
                                      QSizeF(m_image.width(), m_image.height())),
            m_setup.handleActionPresentationMapper, m_boardView);
        return m_boardView;
    };
    common.nonCanvasViewBuilder = [this](QWidget &, std::function<void()> onDeselect,
                                         QWidget *child) -> QWidget * {
        m_deselection =
            new HandlesDeselectionDetector(*m_board, *m_boardView, std::move(onDeselect), child);
        return child;
    };
    auto *canvas = new AnnotationEditorCommonUi(std::move(common), page);
    layout->addWidget(canvas);
    // The host's chrome: transparent siblings over the canvas.
    if (m_setup.nonCanvasBuilder)
        m_setup.nonCanvasBuilder(*canvas, editorActionConfigs());
    return page;
}

} // namespace annotation_editor
