#pragma once

#include "annotation_editor/tools/common/handle.h"
#include "annotation_editor/tools/common/handle_actions.h"

#include "kestrum_common/polygon/polyline2d_edge.h"
#include "kestrum_common/polygon/polyline2d_vertex.h"

#include <QPointF>

#include <optional>
#include <vector>

namespace annotation_editor {

// A vertex marker of the polygon tool that offers actions; its position takes part in equality.
class DefaultHandle final : public HandleOf<DefaultHandle>, public HasActions
{
public:
    DefaultHandle(QString uid, QPointF position, std::vector<HandleActionPtr> actions,
                  bool selected = false)
        : HandleOf(std::move(uid), selected), m_position(position), m_actions(std::move(actions))
    {}
    [[nodiscard]] QPointF position() const { return m_position; }
    [[nodiscard]] const std::vector<HandleActionPtr> &actions() const override { return m_actions; }

protected:
    [[nodiscard]] bool equalsOwnMembers(const Handle &other) const override;

private:
    QPointF m_position;
    std::vector<HandleActionPtr> m_actions;
};

// A handle the user drags; its position does not take part in equality.
class MovableHandle final : public HandleOf<MovableHandle>
{
public:
    MovableHandle(QString uid, QPointF position, bool selected = false)
        : HandleOf(std::move(uid), selected), m_position(position)
    {}
    // "MovableHandle for vertex " + the vertex uid, at the vertex, not selected.
    [[nodiscard]] static std::shared_ptr<const MovableHandle>
    forPolylineVertex(const kestrum::common::Polyline2dVertex &vertex);
    [[nodiscard]] QPointF position() const { return m_position; }

private:
    QPointF m_position;
};

// The polygon tool's aiming reticle, fixed at an alignment of the viewport.
class AimingScreenSpaceHandle final : public HandleOf<AimingScreenSpaceHandle>
{
public:
    // A fresh uid from the uid generator.
    explicit AimingScreenSpaceHandle(Qt::Alignment aimAlignment, bool selected = false);
    [[nodiscard]] Qt::Alignment aimAlignment() const { return m_aimAlignment; }

protected:
    [[nodiscard]] bool equalsOwnMembers(const Handle &other) const override;

private:
    Qt::Alignment m_aimAlignment;
};

// The marker in the middle of a polygon side that splits it; never selected.
class SplitSideHandle final : public HandleOf<SplitSideHandle>
{
public:
    SplitSideHandle(QPointF start, int startIndex, QPointF end, int endIndex,
                    std::optional<kestrum::common::Polyline2dEdgeCurve> curve = std::nullopt,
                    std::optional<QString> uid = std::nullopt);
    // The side's midpoint: the curve at parameter 0.5, or halfway between the ends.
    [[nodiscard]] QPointF position() const;
    [[nodiscard]] std::shared_ptr<const Handle> copyWithSelected(bool selected) const override;

protected:
    [[nodiscard]] bool equalsOwnMembers(const Handle &other) const override;

private:
    QPointF m_start;
    int m_startIndex;
    QPointF m_end;
    int m_endIndex;
    std::optional<kestrum::common::Polyline2dEdgeCurve> m_curve;
};

// Selects one edge of a polyline; `edgesSelectionMode` is true in the edges-selected state.
class Polyline2dEdgeSelectionHandle final : public HandleOf<Polyline2dEdgeSelectionHandle>
{
public:
    Polyline2dEdgeSelectionHandle(kestrum::common::Polyline2dEdge edge, bool edgesSelectionMode,
                                  bool selected = false);
    [[nodiscard]] const kestrum::common::Polyline2dEdge &edge() const { return m_edge; }
    [[nodiscard]] bool edgesSelectionMode() const { return m_edgesSelectionMode; }

protected:
    [[nodiscard]] bool equalsOwnMembers(const Handle &other) const override;

private:
    kestrum::common::Polyline2dEdge m_edge;
    bool m_edgesSelectionMode;
};

enum class Polyline2dCurveHandleSide { cp1, cp2 };

// One control point of a curved edge.
class Polyline2dCurveHandle final : public HandleOf<Polyline2dCurveHandle>
{
public:
    Polyline2dCurveHandle(kestrum::common::Polyline2dEdge edge, Polyline2dCurveHandleSide side,
                          QPointF position, bool selected = false);
    [[nodiscard]] const kestrum::common::Polyline2dEdge &edge() const { return m_edge; }
    [[nodiscard]] Polyline2dCurveHandleSide side() const { return m_side; }
    [[nodiscard]] QPointF position() const { return m_position; }

private:
    kestrum::common::Polyline2dEdge m_edge;
    Polyline2dCurveHandleSide m_side;
    QPointF m_position;
};

// Marks a vertex to pick; never selected.
class Polyline2dVertexSelectionHandle final : public HandleOf<Polyline2dVertexSelectionHandle>
{
public:
    explicit Polyline2dVertexSelectionHandle(kestrum::common::Polyline2dVertex vertex,
                                             bool showFilled = false);
    [[nodiscard]] const kestrum::common::Polyline2dVertex &vertex() const { return m_vertex; }
    [[nodiscard]] bool showFilled() const { return m_showFilled; }
    [[nodiscard]] std::shared_ptr<const Handle> copyWithSelected(bool selected) const override;

private:
    kestrum::common::Polyline2dVertex m_vertex;
    bool m_showFilled;
};

enum class SegmentationPointType { include, exclude };

// A prompt point of model-assisted segmentation.
struct SegmentationPoint
{
    double x = 0.0;
    double y = 0.0;
    SegmentationPointType type = SegmentationPointType::include;
    bool operator==(const SegmentationPoint &) const = default;
};

// A prompt point marker; its uid follows the point, so it changes when the point moves.
class SegmentationPointHandle final : public HandleOf<SegmentationPointHandle>
{
public:
    explicit SegmentationPointHandle(SegmentationPoint point, bool selected = false);
    [[nodiscard]] const SegmentationPoint &point() const { return m_point; }

private:
    SegmentationPoint m_point;
};

enum class RectCorner { topLeft, topRight, bottomLeft, bottomRight };

// A corner of the segmentation prompt rectangle; its uid names the corner only.
class SegmentationRectCornerHandle final : public HandleOf<SegmentationRectCornerHandle>
{
public:
    SegmentationRectCornerHandle(RectCorner corner, QPointF position, bool selected = false);
    [[nodiscard]] RectCorner corner() const { return m_corner; }
    [[nodiscard]] QPointF position() const { return m_position; }

protected:
    [[nodiscard]] bool equalsOwnMembers(const Handle &other) const override;

private:
    RectCorner m_corner;
    QPointF m_position;
};

// The one aiming handle among the handles of the polygon tool's adding-segment state; reports
// when there is not exactly one, then returns the first (throws std::logic_error when none).
class EditorReportSink;
[[nodiscard]] std::shared_ptr<const AimingScreenSpaceHandle>
findAimingHandle(const std::vector<HandlePtr> &handles, const QString &stateTypeName,
                 EditorReportSink &reports);

} // namespace annotation_editor
