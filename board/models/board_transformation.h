#pragma once

#include <Eigen/Core>

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <limits>
#include <variant>

namespace board {

class ZoomPanRotate;

// Board space: the content's own coordinates (x right, y down; one unit is one image pixel in
// the image editor). Screen space: logical pixels from the top-left of the board's host view.
// Global space: logical pixels from the top-left of the window. Points are 4-vectors with
// w = 1, directions and lengths have w = 0; z is always 0.

// Where the host view lies in the window, and the window's size.
struct WidgetAndWindowSize
{
    QRectF widgetRect;
    QSizeF windowSize;
    bool operator==(const WidgetAndWindowSize &) const = default;
};

// A board-space rectangle that is visible, or that should become visible.
struct BoardViewport
{
    QRectF rect;
    bool operator==(const BoardViewport &) const = default;
};

// Show the rectangle wrapping every component that takes part in the wrapping computation,
// scaled about its centre by `factor`.
struct WrapInitialComponentsViewport
{
    double factor = 1.0;
    bool operator==(const WrapInitialComponentsViewport &) const = default;
};

// How a board chooses what it shows first.
using InitialViewPort = std::variant<BoardViewport, WrapInitialComponentsViewport>;

// Zoom limits as the smallest and largest board-space viewport allowed.
struct ScaleConfig
{
    QSizeF minViewportSize{0.0, 0.0};
    QSizeF maxViewportSize{std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::infinity()};
    bool operator==(const ScaleConfig &) const = default;
};

// By how much (board units) the board must shift to bring a viewport back into the allowed
// region; the zero offset means no correction.
using ViewportCorrection = std::function<QPointF(const BoardViewport &)>;

// The shared correction that never corrects.
[[nodiscard]] const ViewportCorrection &noViewportCorrection();
// Lets the user pan until `rect` is just out of sight at one edge, and no further.
[[nodiscard]] ViewportCorrection keepRectInViewport(const QRectF &rect);

// The board-to-screen mapping: a uniform scale and a translation, never a rotation.
struct BoardTransformation
{
    Eigen::Matrix4d matrix = Eigen::Matrix4d::Identity();
    WidgetAndWindowSize widgetAndWindowSize;

    bool operator==(const BoardTransformation &other) const;

    // The largest scale factor of the matrix over its three axes: the zoom factor.
    [[nodiscard]] double canvasScale() const;
    [[nodiscard]] Eigen::Vector4d toScreenVector(const Eigen::Vector4d &vector) const;
    [[nodiscard]] Eigen::Vector4d toBoardVector(const Eigen::Vector4d &vector) const;
    // A screen length in board units.
    [[nodiscard]] double screenNumVectorToBoard(double length) const;
    [[nodiscard]] QPointF globalOffsetToBoard(const QPointF &globalPosition) const;
    [[nodiscard]] Eigen::Vector4d
    globalOffsetToBoardReturnVector4(const QPointF &globalPosition) const;
    // The visible board rectangle of the host view.
    [[nodiscard]] BoardViewport boardViewport() const;
    // The visible board rectangle of a screen space of the given size.
    [[nodiscard]] BoardViewport getUpdatedBoardViewport(const QSizeF &size) const;
    // The board point under the place that `alignment` designates in the host view
    // (Qt::AlignCenter: its centre).
    [[nodiscard]] Eigen::Vector4d screenAlignmentCoordsToBoardSpace(Qt::Alignment alignment) const;
};

// Vector helpers.
[[nodiscard]] Eigen::Vector4d coordinatesToVector4(const QPointF &offset); // point
[[nodiscard]] Eigen::Vector4d vectorToVector4(const QPointF &offset);      // direction
[[nodiscard]] Eigen::Vector4d vectorToVector4X(double value);              // length along x
// (x, y); z and w are dropped without dividing by w.
[[nodiscard]] QPointF toOffset(const Eigen::Vector4d &vector);

// Applies one zoom-and-pan step to a board matrix: shifts the content on screen by the step's
// translation, then scales by its scale about the screen position of its focal point, both
// taken under the matrix as it was.
[[nodiscard]] Eigen::Matrix4d applyTransformation(const Eigen::Matrix4d &matrix,
                                                  const ZoomPanRotate &step);

// A rectangle from left, top, right and bottom, as given (not normalised).
[[nodiscard]] inline QRectF rectFromEdges(double left, double top, double right, double bottom)
{
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

} // namespace board
