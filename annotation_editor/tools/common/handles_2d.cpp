#include "annotation_editor/tools/common/handles_2d.h"

#include "annotation_editor/editor/editor_report_sink.h"
#include "annotation_editor/editor/editor_text.h"
#include "annotation_editor/editor/uid_generator.h"

#include <stdexcept>

namespace annotation_editor {
namespace {

QString vertexUidText(const kestrum::common::Polyline2dVertex &vertex)
{
    return vertex.uid.toString(QUuid::WithoutBraces);
}

QPointF pointOf(const kestrum::common::Point2d &point)
{
    return {point.x, point.y};
}

QString rectCornerName(RectCorner corner)
{
    switch (corner) {
    case RectCorner::topLeft:
        return QStringLiteral("topLeft");
    case RectCorner::topRight:
        return QStringLiteral("topRight");
    case RectCorner::bottomLeft:
        return QStringLiteral("bottomLeft");
    case RectCorner::bottomRight:
        return QStringLiteral("bottomRight");
    }
    return {};
}

QString segmentationPointUid(const SegmentationPoint &point)
{
    const auto type = point.type == SegmentationPointType::include ? QStringLiteral("include")
                                                                   : QStringLiteral("exclude");
    return QStringLiteral("seg-point-") + numberText(point.x) + QLatin1Char('-') +
           numberText(point.y) + QLatin1Char('-') + type;
}

} // namespace

bool DefaultHandle::equalsOwnMembers(const Handle &other) const
{
    return static_cast<const DefaultHandle &>(other).m_position == m_position;
}

std::shared_ptr<const MovableHandle>
MovableHandle::forPolylineVertex(const kestrum::common::Polyline2dVertex &vertex)
{
    return std::make_shared<MovableHandle>(QStringLiteral("MovableHandle for vertex ") +
                                               vertexUidText(vertex),
                                           pointOf(vertex.position));
}

AimingScreenSpaceHandle::AimingScreenSpaceHandle(Qt::Alignment aimAlignment, bool selected)
    : HandleOf(UidGenerator::getUid(), selected), m_aimAlignment(aimAlignment)
{}

bool AimingScreenSpaceHandle::equalsOwnMembers(const Handle &other) const
{
    return static_cast<const AimingScreenSpaceHandle &>(other).m_aimAlignment == m_aimAlignment;
}

SplitSideHandle::SplitSideHandle(QPointF start, int startIndex, QPointF end, int endIndex,
                                 std::optional<kestrum::common::Polyline2dEdgeCurve> curve,
                                 std::optional<QString> uid)
    : HandleOf(uid ? *uid : UidGenerator::getUid(), false), m_start(start),
      m_startIndex(startIndex), m_end(end), m_endIndex(endIndex), m_curve(curve)
{}

QPointF SplitSideHandle::position() const
{
    if (!m_curve)
        return m_start + (m_end - m_start) / 2.0;
    // The cubic Bezier curve at t = 0.5.
    const QPointF cp1 = pointOf(m_curve->cp1);
    const QPointF cp2 = pointOf(m_curve->cp2);
    return 0.125 * m_start + 0.375 * cp1 + 0.375 * cp2 + 0.125 * m_end;
}

std::shared_ptr<const Handle> SplitSideHandle::copyWithSelected(bool) const
{
    return Handle::copyWithSelected(false);
}

bool SplitSideHandle::equalsOwnMembers(const Handle &other) const
{
    const auto &side = static_cast<const SplitSideHandle &>(other);
    return m_start == side.m_start && m_startIndex == side.m_startIndex && m_end == side.m_end &&
           m_endIndex == side.m_endIndex && m_curve == side.m_curve;
}

Polyline2dEdgeSelectionHandle::Polyline2dEdgeSelectionHandle(kestrum::common::Polyline2dEdge edge,
                                                             bool edgesSelectionMode, bool selected)
    : HandleOf(vertexUidText(edge.from) + vertexUidText(edge.to), selected),
      m_edge(std::move(edge)), m_edgesSelectionMode(edgesSelectionMode)
{}

bool Polyline2dEdgeSelectionHandle::equalsOwnMembers(const Handle &other) const
{
    const auto &edgeHandle = static_cast<const Polyline2dEdgeSelectionHandle &>(other);
    return m_edge == edgeHandle.m_edge && m_edgesSelectionMode == edgeHandle.m_edgesSelectionMode;
}

Polyline2dCurveHandle::Polyline2dCurveHandle(kestrum::common::Polyline2dEdge edge,
                                             Polyline2dCurveHandleSide side, QPointF position,
                                             bool selected)
    : HandleOf(QStringLiteral("CurveHandle ") + vertexUidText(edge.from) + QLatin1Char('-') +
                   vertexUidText(edge.to) + QLatin1Char('-') +
                   (side == Polyline2dCurveHandleSide::cp1 ? QStringLiteral("cp1")
                                                           : QStringLiteral("cp2")),
               selected),
      m_edge(std::move(edge)), m_side(side), m_position(position)
{}

Polyline2dVertexSelectionHandle::Polyline2dVertexSelectionHandle(
    kestrum::common::Polyline2dVertex vertex, bool showFilled)
    : HandleOf(vertexUidText(vertex), false), m_vertex(std::move(vertex)), m_showFilled(showFilled)
{}

std::shared_ptr<const Handle> Polyline2dVertexSelectionHandle::copyWithSelected(bool) const
{
    return Handle::copyWithSelected(false);
}

SegmentationPointHandle::SegmentationPointHandle(SegmentationPoint point, bool selected)
    : HandleOf(segmentationPointUid(point), selected), m_point(point)
{}

SegmentationRectCornerHandle::SegmentationRectCornerHandle(RectCorner corner, QPointF position,
                                                           bool selected)
    : HandleOf(QStringLiteral("seg-rect-") + rectCornerName(corner), selected), m_corner(corner),
      m_position(position)
{}

bool SegmentationRectCornerHandle::equalsOwnMembers(const Handle &other) const
{
    return static_cast<const SegmentationRectCornerHandle &>(other).m_corner == m_corner;
}

std::shared_ptr<const AimingScreenSpaceHandle>
findAimingHandle(const std::vector<HandlePtr> &handles, const QString &stateTypeName,
                 EditorReportSink &reports)
{
    std::vector<std::shared_ptr<const AimingScreenSpaceHandle>> found;
    QStringList texts;
    for (const auto &handle : handles) {
        texts << handleText(handle);
        if (auto aiming = handle.as<AimingScreenSpaceHandle>())
            found.push_back(std::move(aiming));
    }
    if (found.size() != 1)
        reports.reportMessage(QStringLiteral("Aiming handle cannot be found. State: ") +
                              stateTypeName + QStringLiteral(". Handles: ") + listText(texts));
    if (found.empty())
        throw std::logic_error("No aiming handle in the state");
    return found.front();
}

} // namespace annotation_editor
