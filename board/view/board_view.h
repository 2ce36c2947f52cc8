#pragma once

#include "board/bloc/board_state.h"
#include "board/components/board_component.h"
#include "board/models/board_transformation.h"

#include <QPointer>
#include <QImage>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace kestrum::common {
class ImageColorTransformationCubit;
}
namespace kestrum::core {
class Subscription;
}

namespace board {

class BoardBloc;

// How a board that creates its own state holder starts.
struct BoardViewOptions
{
    BoardComponents components;
    InitialViewPort initialViewPort = BoardViewport{QRectF(0, 0, 500, 500)};
    ScaleConfig scaleConfig;
    bool zoomSupported = true;
    // The cursor while no button is held; the open hand when absent.
    std::optional<Qt::CursorShape> defaultCursor;
    // Names the gesture listener: its element key is "BoardGesturesListenerView: " + label.
    QString label;
};

// Shows a board: measures itself for its BoardBloc, feeds it wheel, drag and pinch input
// (touch points or the platform's native zoom gesture), and paints the state's components in
// ascending layer order through the board matrix, which only the bloc sets.
//
// One input router decides which gesture wins: a drag that starts on a component taking drags
// with that button goes to the component; a press and release without moving goes to the
// topmost component taking taps; every other drag pans the board. Two or more touch points
// pinch (zoom about their centre and pan with it). The wheel zooms when the bloc allows it:
// one notch (120 eighths of a degree) is a scroll delta of 100, which zooms by the bloc's
// largest wheel step, 1.3; a touchpad's pixel delta is taken as it is.
//
// Images are drawn through the colour adjustments provided above the board (an
// ImageColorTransformationCubit found when the board is shown), repainted on every change.
class BoardView final : public QWidget
{
    Q_OBJECT

public:
    // A board that creates its bloc, owns it and closes it with itself.
    explicit BoardView(BoardViewOptions options, QWidget *parent = nullptr);
    // A board that shows a bloc its caller owns (and closes); the bloc must outlive the view.
    BoardView(BoardBloc &bloc, BoardViewOptions options, QWidget *parent = nullptr);
    ~BoardView() override;

    [[nodiscard]] BoardBloc &bloc() const { return *m_bloc; }
    // Replaces the components of a board that owns its bloc; a board shown from a caller's
    // bloc takes its components from that bloc only.
    void setComponents(BoardComponents components);

    // Whether a button is held on the board.
    [[nodiscard]] bool isGrabbing() const { return m_grabbing; }
    // The components under a point of the view that take pointer input, topmost first; none
    // over empty areas.
    [[nodiscard]] BoardComponents componentsAt(const QPointF &localPosition) const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct MouseGesture
    {
        Qt::MouseButtons buttons;
        QPointF pressPosition;
        QPointF lastPosition;
        BoardComponentPtr panTarget;
        BoardComponentPtr tapTarget;
        bool dragging = false;
    };
    struct TouchGesture
    {
        int pointCount = 0;
        QPointF lastCentre;
        double startSpan = 0;
    };

    void initialise();
    void render(const BoardState &state);
    void placeWidgets();
    void followImageColors();
    void reportHostRect();
    [[nodiscard]] WidgetAndWindowSize measuredHost() const;
    void updateCursor(const QPointF &localPosition);
    void setGrabbing(bool grabbing, const QPointF &localPosition);
    void handleTouch(QEvent *event);
    void handleNativeGesture(QEvent *event);
    [[nodiscard]] BoardComponentPtr topmostAt(const QPointF &localPosition,
                                              bool (*accepts)(const BoardComponent &,
                                                              Qt::MouseButtons),
                                              Qt::MouseButtons buttons) const;

    // The components below the first one that changed in the last update, painted once and
    // reused while the board, its size and the image colours stay as they were: a drag that
    // rebuilds a few components on top repaints only those.
    struct PaintedPrefix
    {
        QImage image;
        std::size_t count = 0;
        Eigen::Matrix4d matrix;
        std::optional<std::array<double, 20>> imageColorMatrix;
    };
    void paintComponents(QPainter &painter, std::size_t from, std::size_t to) const;
    void dropPaintedPrefix() { m_paintedPrefix.reset(); }

    BoardViewOptions m_options;
    BoardBloc *m_bloc = nullptr;
    bool m_ownsBloc = false;
    std::optional<BoardTransformation> m_transformation;
    BoardComponents m_components; // as last rendered
    BoardComponents m_sortedComponents;
    bool m_grabbing = false;
    std::optional<MouseGesture> m_mouse;
    TouchGesture m_touch;
    double m_nativeZoom = 1.0;
    QPointer<QWidget> m_watchedWindow;
    // Widgets of components that place one, in the order last placed.
    std::vector<QPointer<QWidget>> m_placedWidgets;
    QPointer<kestrum::common::ImageColorTransformationCubit> m_imageColors;
    std::unique_ptr<kestrum::core::Subscription> m_imageColorsSubscription;
    std::optional<std::array<double, 20>> m_imageColorMatrix;
    std::optional<PaintedPrefix> m_paintedPrefix;
    // How many sorted components the last update left unchanged (0 after a move of the board).
    std::size_t m_stablePrefix = 0;
};

} // namespace board
