#include "annotation_editor/editor/widgets/canvas/editor_canvas_content.h"

#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/editor/editor_report_sink.h"

#include <board/bloc/board_bloc.h>
#include <board/view/board_view.h>
#include <kestrum_common/painting/image_with_color_transformation_painter.h>
#include <kestrum_common/utils/image_color_transform_shader.h>
#include <kestrum_common/utils/tree_provider.h>

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <exception>

namespace annotation_editor {

EditorCanvasContent EditorCanvasContent::fromState(const EditorCubitState &state)
{
    EditorCanvasContent content;
    content.nonEditableFigures = state.nonEditableFigures;
    content.figures = state.figures;
    content.nonSelectedStateCorrections = state.nonSelectedStateCorrections;
    content.overlayFigures = state.overlayFigures;
    if (state.activeNonFigureToolState)
        content.helperFigures = state.activeNonFigureToolState->helperFigures;
    else if (state.activeFigureToolState)
        content.helperFigures = state.activeFigureToolState->helperFigures;
    if (state.activeFigureToolState) {
        content.activeFigure = state.activeFigureToolState->figure;
        content.handles = state.activeFigureToolState->handles;
        std::stable_sort(content.handles.begin(), content.handles.end(),
                         [](const HandlePtr &a, const HandlePtr &b) {
                             return a->handleOrderInUi() < b->handleOrderInUi();
                         });
    }
    return content;
}

bool EditorCanvasContent::operator==(const EditorCanvasContent &other) const
{
    return nonEditableFigures == other.nonEditableFigures && figures == other.figures &&
           nonSelectedStateCorrections == other.nonSelectedStateCorrections &&
           overlayFigures == other.overlayFigures && helperFigures == other.helperFigures &&
           activeFigure == other.activeFigure && handles.size() == other.handles.size() &&
           std::is_permutation(handles.begin(), handles.end(), other.handles.begin());
}

EditorCanvasContentView::EditorCanvasContentView(EditorCubit &editor,
                                                 ContentChanged onContentChanged, QObject *parent)
    : QObject(parent), m_editor(&editor), m_onContentChanged(std::move(onContentChanged)),
      m_content(EditorCanvasContent::fromState(editor.state()))
{
    deliver();
    m_subscription = editor.listen(this, [this](const EditorCubitState &state) {
        EditorCanvasContent next = EditorCanvasContent::fromState(state);
        if (next == m_content)
            return;
        m_content = std::move(next);
        deliver();
    });
}

EditorCanvasContentView::~EditorCanvasContentView()
{
    m_subscription.cancel();
}

void EditorCanvasContentView::deliver()
{
    if (!m_onContentChanged)
        return;
    try {
        m_onContentChanged(m_content);
    } catch (const std::exception &error) {
        if (m_editor)
            m_editor->reports().reportError(QString::fromUtf8(error.what()));
    } catch (...) {
        if (m_editor)
            m_editor->reports().reportError(
                QStringLiteral("Unknown error while showing the editor content"));
    }
}

HandlesDeselectionDetector::HandlesDeselectionDetector(
    board::BoardBloc &bloc, board::BoardView &view,
    std::function<void()> onHandleDeselectionDetected, QObject *parent)
    : QObject(parent), m_bloc(bloc), m_view(&view),
      m_onHandleDeselectionDetected(std::move(onHandleDeselectionDetected))
{
    view.installEventFilter(this);
    if (const board::BoardTransformation *transformation = board::transformationOf(bloc.state())) {
        m_lastMatrix = transformation->matrix;
        m_lastHostRect = transformation->widgetAndWindowSize.widgetRect;
    }
    m_subscription = bloc.listen(this, [this](const board::BoardState &) { onBoardState(); });
}

HandlesDeselectionDetector::~HandlesDeselectionDetector()
{
    m_subscription.cancel();
    if (m_view)
        m_view->removeEventFilter(this);
}

void HandlesDeselectionDetector::onBoardState()
{
    const board::BoardTransformation *transformation = board::transformationOf(m_bloc.state());
    if (!transformation)
        return;
    const bool changed = !m_lastMatrix || *m_lastMatrix != transformation->matrix ||
                         m_lastHostRect != transformation->widgetAndWindowSize.widgetRect;
    m_lastMatrix = transformation->matrix;
    m_lastHostRect = transformation->widgetAndWindowSize.widgetRect;
    if (changed && m_onHandleDeselectionDetected)
        m_onHandleDeselectionDetected();
}

bool HandlesDeselectionDetector::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pressPosition &&
            (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton)) {
            m_pressPosition = mouse->position();
            const board::BoardComponents hits = m_view->componentsAt(mouse->position());
            m_pressClaimed =
                std::any_of(hits.begin(), hits.end(),
                            [](const board::BoardComponentPtr &hit) { return hit->handlesTap(); });
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_pressPosition && mouse->buttons() == Qt::NoButton) {
            const bool tapped = (mouse->position() - *m_pressPosition).manhattanLength() <
                                QApplication::startDragDistance();
            const bool claimed = m_pressClaimed;
            m_pressPosition.reset();
            if (tapped && !claimed && m_onHandleDeselectionDetected)
                m_onHandleDeselectionDetected();
        }
    }
    return QObject::eventFilter(watched, event);
}

TouchBasedControlsStatusListener::TouchBasedControlsStatusListener(
    EditorCubit &editor, std::function<void(bool)> onStatus, QObject *parent)
    : QObject(parent), m_onStatus(std::move(onStatus)),
      m_enabled(!editor.state().toolListensScreenPan())
{
    if (m_onStatus)
        m_onStatus(m_enabled);
    m_subscription = editor.listen(this, [this](const EditorCubitState &state) {
        const bool enabled = !state.toolListensScreenPan();
        if (enabled == m_enabled)
            return;
        m_enabled = enabled;
        if (m_onStatus)
            m_onStatus(m_enabled);
    });
}

TouchBasedControlsStatusListener::~TouchBasedControlsStatusListener()
{
    m_subscription.cancel();
}

TransformablePreLoadedImageComponent::TransformablePreLoadedImageComponent(QImage image)
    : PreLoadedImageComponent(std::move(image), QPointF(0, 0), board::kBoardImageLayer)
{}

void TransformablePreLoadedImageComponent::paint(QPainter &painter,
                                                 const board::BoardPaintContext &context) const
{
    const auto *colors =
        context.host
            ? kestrum::common::findProvided<kestrum::common::ImageColorTransformationCubit>(
                  context.host)
            : nullptr;
    if (!colors || image().isNull()) {
        PreLoadedImageComponent::paint(painter, context);
        return;
    }
    const auto &state = colors->state();
    kestrum::common::ImageWithColorTransformationPainter imagePainter;
    imagePainter.image = image();
    static constexpr std::array<double, 20> kIdentityImageColorMatrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                                                                      0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    if (context.imageColorMatrix && *context.imageColorMatrix != kIdentityImageColorMatrix)
        imagePainter.colorMatrix = *context.imageColorMatrix;
    imagePainter.brightness = state.brightness;
    imagePainter.contrast = state.contrast;
    imagePainter.exposure = state.exposure;
    imagePainter.highlights = state.highlights;
    imagePainter.saturation = state.saturation;
    imagePainter.shadows = state.shadows;
    imagePainter.gamma = state.gamma;
    if (kestrum::common::needsColorTransformProgram(state))
        imagePainter.shader = kestrum::common::ImageColorTransformShader::load();
    if (!imagePainter.usesProgram() && !imagePainter.colorMatrix) {
        PreLoadedImageComponent::paint(painter, context);
        return;
    }
    if (!m_transformed || imagePainter.shouldRepaint(m_transformed->painter)) {
        QImage transformed(image().size(), QImage::Format_ARGB32_Premultiplied);
        transformed.fill(Qt::transparent);
        {
            QPainter imageCanvas(&transformed);
            imagePainter.paint(imageCanvas);
        }
        m_transformed = TransformedImage{std::move(imagePainter), std::move(transformed)};
        ++m_transformedBuilds;
    }
    painter.drawImage(rectForViewportComputation(), m_transformed->image);
}

} // namespace annotation_editor
