#include "board/models/board_transformation.h"

#include "board/models/zoom_pan_rotate.h"

#include <Eigen/LU>

#include <algorithm>
#include <cmath>

namespace board {
namespace {

Eigen::Matrix4d boardTranslationMatrix(const Eigen::Vector3d &offset)
{
    Eigen::Matrix4d result = Eigen::Matrix4d::Identity();
    result.block<3, 1>(0, 3) = offset;
    return result;
}

// The board images of the screen corners (0, 0) and (width, height), normalised.
BoardViewport boardViewportOfScreenSize(const BoardTransformation &transformation,
                                        const QSizeF &size)
{
    const QPointF a = toOffset(transformation.toBoardVector(coordinatesToVector4(QPointF(0, 0))));
    const QPointF b = toOffset(
        transformation.toBoardVector(coordinatesToVector4(QPointF(size.width(), size.height()))));
    return {rectFromEdges(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
                          std::max(a.y(), b.y()))};
}

} // namespace

const ViewportCorrection &noViewportCorrection()
{
    static const ViewportCorrection correction = [](const BoardViewport &) {
        return QPointF(0, 0);
    };
    return correction;
}

ViewportCorrection keepRectInViewport(const QRectF &rect)
{
    return [rect](const BoardViewport &viewport) {
        const QRectF &v = viewport.rect;
        double dx = 0;
        if (v.left() > rect.right())
            dx = v.left() - rect.right();
        else if (v.right() < rect.left())
            dx = v.right() - rect.left();
        double dy = 0;
        if (v.bottom() < rect.top())
            dy = v.bottom() - rect.top();
        else if (v.top() > rect.bottom())
            dy = v.top() - rect.bottom();
        return QPointF(dx, dy);
    };
}

bool BoardTransformation::operator==(const BoardTransformation &other) const
{
    return matrix == other.matrix && widgetAndWindowSize == other.widgetAndWindowSize;
}

double BoardTransformation::canvasScale() const
{
    const double squared =
        std::max({matrix.block<3, 1>(0, 0).squaredNorm(), matrix.block<3, 1>(0, 1).squaredNorm(),
                  matrix.block<3, 1>(0, 2).squaredNorm()});
    return std::sqrt(squared);
}

Eigen::Vector4d BoardTransformation::toScreenVector(const Eigen::Vector4d &vector) const
{
    return matrix * vector;
}

Eigen::Vector4d BoardTransformation::toBoardVector(const Eigen::Vector4d &vector) const
{
    return matrix.inverse() * vector;
}

double BoardTransformation::screenNumVectorToBoard(double length) const
{
    return toBoardVector(vectorToVector4X(length)).x();
}

QPointF BoardTransformation::globalOffsetToBoard(const QPointF &globalPosition) const
{
    return toOffset(globalOffsetToBoardReturnVector4(globalPosition));
}

Eigen::Vector4d
BoardTransformation::globalOffsetToBoardReturnVector4(const QPointF &globalPosition) const
{
    const QPointF local = globalPosition - widgetAndWindowSize.widgetRect.topLeft();
    return toBoardVector(coordinatesToVector4(local));
}

BoardViewport BoardTransformation::boardViewport() const
{
    return boardViewportOfScreenSize(*this, widgetAndWindowSize.widgetRect.size());
}

BoardViewport BoardTransformation::getUpdatedBoardViewport(const QSizeF &size) const
{
    return boardViewportOfScreenSize(*this, size);
}

Eigen::Vector4d
BoardTransformation::screenAlignmentCoordsToBoardSpace(Qt::Alignment alignment) const
{
    const QSizeF size = widgetAndWindowSize.widgetRect.size();
    double x = size.width() / 2;
    if (alignment & Qt::AlignLeft)
        x = 0;
    else if (alignment & Qt::AlignRight)
        x = size.width();
    double y = size.height() / 2;
    if (alignment & Qt::AlignTop)
        y = 0;
    else if (alignment & Qt::AlignBottom)
        y = size.height();
    return toBoardVector(coordinatesToVector4(QPointF(x, y)));
}

Eigen::Vector4d coordinatesToVector4(const QPointF &offset)
{
    return {offset.x(), offset.y(), 0.0, 1.0};
}

Eigen::Vector4d vectorToVector4(const QPointF &offset)
{
    return {offset.x(), offset.y(), 0.0, 0.0};
}

Eigen::Vector4d vectorToVector4X(double value)
{
    return {value, 0.0, 0.0, 0.0};
}

QPointF toOffset(const Eigen::Vector4d &vector)
{
    return {vector.x(), vector.y()};
}

Eigen::Matrix4d applyTransformation(const Eigen::Matrix4d &matrix, const ZoomPanRotate &step)
{
    const Eigen::Vector3d focal = (matrix * step.focalPoint()).head<3>();
    const Eigen::Vector3d translation = (matrix * step.translation()).head<3>();
    Eigen::Matrix4d scale = Eigen::Matrix4d::Identity();
    if (step.scale() != 1.0) {
        scale(0, 0) = step.scale();
        scale(1, 1) = step.scale();
        scale(2, 2) = step.scale();
    }
    const Eigen::Matrix4d stepMatrix = boardTranslationMatrix(focal) * scale *
                                       boardTranslationMatrix(-focal) *
                                       boardTranslationMatrix(translation);
    return stepMatrix * matrix;
}

} // namespace board
