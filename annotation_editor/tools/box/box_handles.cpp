#include "annotation_editor/tools/box/box_handles.h"

namespace annotation_editor {
namespace {

QString boxCornerName(BoxCorner corner)
{
    switch (corner) {
    case BoxCorner::topLeft:
        return QStringLiteral("topLeft");
    case BoxCorner::topRight:
        return QStringLiteral("topRight");
    case BoxCorner::bottomLeft:
        return QStringLiteral("bottomLeft");
    case BoxCorner::bottomRight:
        return QStringLiteral("bottomRight");
    }
    return {};
}

QString boxEdgeName(BoxEdge edge)
{
    switch (edge) {
    case BoxEdge::top:
        return QStringLiteral("top");
    case BoxEdge::bottom:
        return QStringLiteral("bottom");
    case BoxEdge::left:
        return QStringLiteral("left");
    case BoxEdge::right:
        return QStringLiteral("right");
    }
    return {};
}

} // namespace

BoxCornerHandle::BoxCornerHandle(BoxCorner corner, bool isMoveMode, QPointF position, bool selected)
    : HandleOf(QStringLiteral("box_corner_") + boxCornerName(corner), selected), m_corner(corner),
      m_isMoveMode(isMoveMode), m_position(position)
{}

std::vector<std::shared_ptr<const BoxCornerHandle>>
BoxCornerHandle::createAllCorners(const kestrum::common::DoubleRect &rect, bool isMoveMode)
{
    return {
        std::make_shared<BoxCornerHandle>(BoxCorner::topLeft, isMoveMode,
                                          QPointF(rect.left, rect.top)),
        std::make_shared<BoxCornerHandle>(BoxCorner::topRight, isMoveMode,
                                          QPointF(rect.right, rect.top)),
        std::make_shared<BoxCornerHandle>(BoxCorner::bottomLeft, isMoveMode,
                                          QPointF(rect.left, rect.bottom)),
        std::make_shared<BoxCornerHandle>(BoxCorner::bottomRight, isMoveMode,
                                          QPointF(rect.right, rect.bottom)),
    };
}

bool BoxCornerHandle::equalsOwnMembers(const Handle &other) const
{
    const auto &corner = static_cast<const BoxCornerHandle &>(other);
    return m_corner == corner.m_corner && m_position == corner.m_position &&
           m_isMoveMode == corner.m_isMoveMode;
}

BoxEdgeHandle::BoxEdgeHandle(BoxEdge edge, kestrum::common::DoubleRect rect, bool isMoveMode,
                             bool selected)
    : HandleOf(QStringLiteral("box_edge_") + boxEdgeName(edge), selected), m_edge(edge),
      m_rect(rect), m_isMoveMode(isMoveMode)
{}

std::vector<std::shared_ptr<const BoxEdgeHandle>>
BoxEdgeHandle::createAllEdges(const kestrum::common::DoubleRect &rect, bool isMoveMode)
{
    return {std::make_shared<BoxEdgeHandle>(BoxEdge::top, rect, isMoveMode),
            std::make_shared<BoxEdgeHandle>(BoxEdge::bottom, rect, isMoveMode),
            std::make_shared<BoxEdgeHandle>(BoxEdge::left, rect, isMoveMode),
            std::make_shared<BoxEdgeHandle>(BoxEdge::right, rect, isMoveMode)};
}

bool BoxEdgeHandle::equalsOwnMembers(const Handle &other) const
{
    const auto &edge = static_cast<const BoxEdgeHandle &>(other);
    return m_edge == edge.m_edge && m_rect == edge.m_rect && m_isMoveMode == edge.m_isMoveMode;
}

MoveBoxHandle::MoveBoxHandle(kestrum::common::BoxData box, bool selected)
    : HandleOf(QStringLiteral("box_move"), selected), m_box(std::move(box))
{}

bool MoveBoxHandle::equalsOwnMembers(const Handle &other) const
{
    return m_box == static_cast<const MoveBoxHandle &>(other).m_box;
}

} // namespace annotation_editor
