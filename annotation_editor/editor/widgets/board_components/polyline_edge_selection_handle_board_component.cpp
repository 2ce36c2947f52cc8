#include "annotation_editor/editor/widgets/board_components/polyline_edge_selection_handle_board_component.h"

#include "annotation_editor/tools/common/handles_2d.h"

#include <kestrum_common/utils/polyline_bezier.h>

#include <QPainter>

#include <cmath>

namespace annotation_editor {
namespace {

QPointF edgeBandNormalised(const QPointF &vector, double length)
{
    const double norm = std::hypot(vector.x(), vector.y());
    if (norm == 0)
        return {0, 0};
    return vector / norm * length;
}

QPainterPath edgeCurveBand(const kestrum::common::Polyline2dEdge &edge, double width)
{
    namespace bezier = kestrum::common::polyline_bezier;
    const auto &a = edge.from.position;
    const auto &b = edge.to.position;
    constexpr int kSamples = 16;
    std::vector<QPointF> left;
    std::vector<QPointF> right;
    for (int i = 0; i <= kSamples; ++i) {
        const double t = static_cast<double>(i) / kSamples;
        const auto p = bezier::evaluate(a, edge.curve->cp1, edge.curve->cp2, b, t);
        const auto tangent = bezier::tangent(a, edge.curve->cp1, edge.curve->cp2, b, t);
        const QPointF point(p.x, p.y);
        const double length = std::hypot(tangent.x, tangent.y);
        if (length == 0) {
            left.push_back(point);
            right.push_back(point);
            continue;
        }
        const QPointF across = QPointF(-tangent.y, tangent.x) / length * (width / 2);
        left.push_back(point + across);
        right.push_back(point - across);
    }
    QPainterPath path(left.front());
    for (std::size_t i = 1; i < left.size(); ++i)
        path.lineTo(left[i]);
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        path.lineTo(*it);
    path.closeSubpath();
    return path;
}

} // namespace

Polyline2dEdgeSelectionHandleBoardComponent::Polyline2dEdgeSelectionHandleBoardComponent(
    const HandlePtr &handle)
    : PainterBasedHandleBoardComponent(handle, {49, std::nullopt, false, true})
{}

QPainterPath Polyline2dEdgeSelectionHandleBoardComponent::chordHexagon(const QPointF &a,
                                                                       const QPointF &b,
                                                                       double width)
{
    const QPointF along = b - a;
    const double length = std::hypot(along.x(), along.y());
    const QPointF n = edgeBandNormalised(QPointF(-along.y(), along.x()), width / 2);
    const QPointF t = edgeBandNormalised(along, std::min(width, length) / 2);
    QPainterPath path(a);
    path.lineTo(a + n + t);
    path.lineTo(b + n - t);
    path.lineTo(b);
    path.lineTo(b - n - t);
    path.lineTo(a - n + t);
    path.closeSubpath();
    return path;
}

const QPainterPath &Polyline2dEdgeSelectionHandleBoardComponent::pathFor(
    const board::BoardTransformation &transformation) const
{
    if (!m_transformation || !(*m_transformation == transformation)) {
        m_transformation = transformation;
        m_path.reset();
        m_rect.reset();
    }
    if (!m_path) {
        ++m_pathBuilds;
        const auto &edge = handle().as<Polyline2dEdgeSelectionHandle>()->edge();
        const double width = std::min(transformation.screenNumVectorToBoard(24), 44.0);
        m_path = edge.curve ? edgeCurveBand(edge, width)
                            : chordHexagon(QPointF(edge.from.position.x, edge.from.position.y),
                                           QPointF(edge.to.position.x, edge.to.position.y), width);
    }
    return *m_path;
}

QRectF Polyline2dEdgeSelectionHandleBoardComponent::computeObjectRect(
    const board::BoardTransformation &transformation) const
{
    const QPainterPath &path = pathFor(transformation);
    if (!m_rect)
        m_rect = path.boundingRect();
    return *m_rect;
}

std::optional<bool> Polyline2dEdgeSelectionHandleBoardComponent::checkHitTest(
    const QPointF &boardPosition, const board::BoardTransformation &transformation) const
{
    return pathFor(transformation).contains(boardPosition);
}

void Polyline2dEdgeSelectionHandleBoardComponent::paintOnCanvas(
    QPainter &painter, const QSizeF &, const board::BoardTransformation &transformation) const
{
    const auto edgeHandle = handle().as<Polyline2dEdgeSelectionHandle>();
    QColor color;
    if (edgeHandle->selected())
        color = QColor::fromRgba(kEditorHandleColor);
    else if (edgeHandle->edgesSelectionMode())
        color = QColor::fromRgba(0x4CFFFFFF);
    else
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, transformation.screenNumVectorToBoard(1)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(pathFor(transformation));
}

} // namespace annotation_editor
