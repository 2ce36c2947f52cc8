#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QWidget;

namespace board {

struct BoardTransformation;

// Known layers (lower layers are drawn first).
inline constexpr double kBoardGridLayer = -100.0;
inline constexpr double kBoardImageLayer = -50.0;
inline constexpr double kBoardDefaultLayer = 0.0;
inline constexpr double kBoardHandleActionsLayer = 51.0;

// What a component paints with. The painter already applies the board matrix, so components
// draw in board coordinates.
struct BoardPaintContext
{
    const BoardTransformation &transformation;
    // The host view's size.
    QSizeF hostSize;
    // The board view: the place whose theme colour roles apply.
    const QWidget *host = nullptr;
    // The 4 x 5 colour matrix (row by row) of the image colour adjustments provided above the
    // board; images are drawn through it. None when nothing provides adjustments.
    const std::array<double, 20> *imageColorMatrix = nullptr;
};

// A drag that a component took, as its callbacks see it.
struct BoardPanStart
{
    // Where the button went down (not where the drag was recognised), board space.
    QPointF boardPosition;
    QPointF globalPosition;
    Qt::MouseButtons buttons;
};

struct BoardPanUpdate
{
    QPointF boardPosition;
    QPointF globalPosition;
    // Movement since the last update, in screen pixels.
    QPointF screenDelta;
};

// Raised by the holders that components watch, so that the board repaints them.
class BoardComponentChangeNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};

// Something drawn on the board, in board space, on a numbered layer. Components are values:
// two are equal when they are of one kind, on one layer and (for kinds with fields) hold
// equal fields. Pointer input reaches a component only where it is hit.
class BoardComponent
{
public:
    explicit BoardComponent(double layer = kBoardDefaultLayer) : m_layer(layer) {}
    virtual ~BoardComponent() = default;

    [[nodiscard]] double layer() const { return m_layer; }

    [[nodiscard]] virtual bool equals(const BoardComponent &other) const;

    virtual void paint(QPainter &painter, const BoardPaintContext &context) const {}

    // Whether the pointer at this board position is over the component.
    [[nodiscard]] virtual bool isHitAt(const QPointF &boardPosition,
                                       const BoardTransformation &transformation) const
    {
        return false;
    }
    [[nodiscard]] virtual std::optional<Qt::CursorShape> cursor() const { return std::nullopt; }
    [[nodiscard]] virtual bool handlesTap() const { return false; }
    virtual void tap(QWidget *board) const {}
    // Drags with these buttons go to the component instead of panning the board.
    [[nodiscard]] virtual bool handlesPan(Qt::MouseButtons buttons) const { return false; }
    virtual void panStart(QWidget *board, const BoardPanStart &start) const {}
    virtual void panUpdate(QWidget *board, const BoardPanUpdate &update) const {}
    virtual void panEnd(QWidget *board) const {}

    // A holder whose changes must repaint the component, when it watches one.
    [[nodiscard]] virtual BoardComponentChangeNotifier *changeNotifier() const { return nullptr; }

private:
    double m_layer;
};

using BoardComponentPtr = std::shared_ptr<const BoardComponent>;
using BoardComponents = std::vector<BoardComponentPtr>;

// Element-wise value equality of two component lists.
[[nodiscard]] bool sameBoardComponents(const BoardComponents &a, const BoardComponents &b);

// The components in ascending layer order (the order of equal layers is kept).
[[nodiscard]] BoardComponents sortedByLayer(const BoardComponents &components);

// A component whose rectangle decides the initial viewport that wraps all content.
class ParticipatesInWrappingViewportComputation
{
public:
    virtual ~ParticipatesInWrappingViewportComputation() = default;
    [[nodiscard]] virtual QRectF rectForViewportComputation() const = 0;
};

// A component that shows a widget on the board. The board view makes the widget its child the
// first time it shows it and from then on only sets its geometry (the board rectangle mapped to
// the view) and visibility: a widget whose component leaves the board is hidden, not deleted.
// Widgets stack above everything the board paints, in the components' layer order.
class PlacesWidgetOnBoard
{
public:
    virtual ~PlacesWidgetOnBoard() = default;
    [[nodiscard]] virtual QWidget *placedWidget() const = 0;
    [[nodiscard]] virtual QRectF placedWidgetRect() const = 0;
};

// The wrapping rectangle of the component, when it takes part in the computation.
[[nodiscard]] std::optional<QRectF> wrappingRectOf(const BoardComponent &component);

// (0, b): b is the largest wrapping-rectangle bottom among the components, never below 0.
[[nodiscard]] QPointF getMostBottomDyPoint(const BoardComponents &components);

} // namespace board
