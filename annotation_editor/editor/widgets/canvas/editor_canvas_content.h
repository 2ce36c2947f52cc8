#pragma once

#include "annotation_editor/editor/figure.h"
#include "annotation_editor/editor/non_selected_state_corrections.h"
#include "annotation_editor/tools/common/handle.h"

#include "board/components/pre_loaded_image_component.h"

#include "kestrum_common/painting/image_with_color_transformation_painter.h"
#include "board/models/board_transformation.h"

#include "kestrum_core/state/state_holder.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace board {
class BoardBloc;
class BoardView;
struct BoardTransformation;
} // namespace board

namespace annotation_editor {

class EditorCubit;
struct EditorCubitState;

// What the canvas draws of an editor state.
struct EditorCanvasContent
{
    FigureList nonEditableFigures;
    FigureList figures;
    NonSelectedStateCorrections nonSelectedStateCorrections;
    FigureList overlayFigures;
    // Of the active non-figure tool, else of the active figure tool.
    std::vector<FigurePtr> helperFigures;
    FigurePtr activeFigure;
    // The active figure tool's handles in ascending drawing order (stable for equal orders).
    std::vector<HandlePtr> handles;

    [[nodiscard]] static EditorCanvasContent fromState(const EditorCubitState &state);
    // Handles of one drawing order compare in any order: the tool's list order among them
    // draws nothing differently.
    bool operator==(const EditorCanvasContent &other) const;
};

// Follows the editor and calls `onContentChanged` with the canvas content: once at
// construction and then whenever a new state gives a different content. What the callback
// throws is reported through the editor's report sink and does not stop the view.
class EditorCanvasContentView : public QObject
{
    Q_OBJECT

public:
    using ContentChanged = std::function<void(const EditorCanvasContent &)>;

    EditorCanvasContentView(EditorCubit &editor, ContentChanged onContentChanged,
                            QObject *parent = nullptr);
    ~EditorCanvasContentView() override;

    [[nodiscard]] const EditorCanvasContent &content() const { return m_content; }

private:
    void deliver();

    QPointer<EditorCubit> m_editor;
    ContentChanged m_onContentChanged;
    EditorCanvasContent m_content;
    kestrum::core::Subscription m_subscription;
};

// Deselects the handles when the user taps where no component takes the tap, and whenever the
// board's transformation changes (zoom, pan, resize, a viewport request, becoming ready).
class HandlesDeselectionDetector final : public QObject
{
    Q_OBJECT

public:
    HandlesDeselectionDetector(board::BoardBloc &bloc, board::BoardView &view,
                               std::function<void()> onHandleDeselectionDetected,
                               QObject *parent = nullptr);
    ~HandlesDeselectionDetector() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onBoardState();

    board::BoardBloc &m_bloc;
    QPointer<board::BoardView> m_view;
    std::function<void()> m_onHandleDeselectionDetected;
    std::optional<QPointF> m_pressPosition;
    bool m_pressClaimed = false;
    std::optional<Eigen::Matrix4d> m_lastMatrix;
    std::optional<QRectF> m_lastHostRect;
    kestrum::core::Subscription m_subscription;
};

// Tells a view whether touch camera controls may act: while the active tool takes canvas pans
// they may not. Calls `onStatus` at construction and on every change.
class TouchBasedControlsStatusListener final : public QObject
{
    Q_OBJECT

public:
    TouchBasedControlsStatusListener(EditorCubit &editor, std::function<void(bool)> onStatus,
                                     QObject *parent = nullptr);
    ~TouchBasedControlsStatusListener() override;

    [[nodiscard]] bool touchControlsEnabled() const { return m_enabled; }

private:
    std::function<void(bool)> m_onStatus;
    bool m_enabled = true;
    kestrum::core::Subscription m_subscription;
};

// The image under annotation: drawn at the board origin at its pixel size (one board unit is
// one image pixel), under the figures, through the image colour adjustments provided above the
// board, painted by the shared painter of colour-adjusted images: the colour matrix alone while
// gamma is 1 and shadows and highlights are 0, otherwise the colour-transform program run on
// the CPU. The adjusted image is kept until the image or the adjustments change.
class TransformablePreLoadedImageComponent final : public board::PreLoadedImageComponent
{
public:
    explicit TransformablePreLoadedImageComponent(QImage image);
    void paint(QPainter &painter, const board::BoardPaintContext &context) const override;

    // How many times the adjusted image was computed (the cache's misses).
    [[nodiscard]] int transformedImageBuilds() const { return m_transformedBuilds; }

private:
    struct TransformedImage
    {
        kestrum::common::ImageWithColorTransformationPainter painter;
        QImage image;
    };
    mutable std::optional<TransformedImage> m_transformed;
    mutable int m_transformedBuilds = 0;
};

} // namespace annotation_editor
