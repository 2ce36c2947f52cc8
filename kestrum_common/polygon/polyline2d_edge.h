#pragma once

#include "kestrum_common/polygon/polyline2d_vertex.h"

#include "kestrum_core/async/async_resource.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kestrum::common {

// The cubic Bezier shape of an edge: cp1 next to the start vertex, cp2 next to the end.
struct Polyline2dEdgeCurve
{
    Point2d cp1;
    Point2d cp2;

    // The same shape for the edge walked the other way.
    [[nodiscard]] Polyline2dEdgeCurve reversed() const { return {cp2, cp1}; }
    [[nodiscard]] Polyline2dEdgeCurve copyWith(std::optional<Point2d> newCp1,
                                               std::optional<Point2d> newCp2) const
    {
        return {newCp1.value_or(cp1), newCp2.value_or(cp2)};
    }

    bool operator==(const Polyline2dEdgeCurve &) const = default;
};

// A kind of edge classification (e.g. "occlusion") and the labels it allows.
struct Polyline2dEdgeClassificationBy
{
    QString name;
    QStringList classes;

    // Same kind: names equal ignoring case. This, not ==, finds an edge's result of a kind.
    [[nodiscard]] bool isSame(const Polyline2dEdgeClassificationBy &other) const
    {
        return name.toLower() == other.name.toLower();
    }

    bool operator==(const Polyline2dEdgeClassificationBy &) const = default;
};

// One label given to one edge.
struct Polyline2dEdgeClassificationResult
{
    Polyline2dEdgeClassificationBy classificationBy;
    QString label;

    // Position of the label among the kind's classes, -1 when absent.
    [[nodiscard]] int labelIndex() const
    {
        return static_cast<int>(classificationBy.classes.indexOf(label));
    }

    bool operator==(const Polyline2dEdgeClassificationResult &) const = default;
};

using Polyline2dClassifications = std::vector<Polyline2dEdgeClassificationResult>;

// One outgoing edge in a graph's adjacency list.
struct Polyline2dAdjacentEdge
{
    Polyline2dVertex connectedVertex;
    Polyline2dClassifications classifications;
    std::optional<Polyline2dEdgeCurve> curve;

    // `newCurve` absent keeps the curve; a given Nullable sets it to its content, which may
    // be none (a straight edge).
    [[nodiscard]] Polyline2dAdjacentEdge
    copyWith(std::optional<Polyline2dClassifications> newClassifications = std::nullopt,
             std::optional<Polyline2dVertex> newConnectedVertex = std::nullopt,
             std::optional<core::Nullable<Polyline2dEdgeCurve>> newCurve = std::nullopt) const
    {
        return {newConnectedVertex.value_or(connectedVertex),
                newClassifications.value_or(classifications), newCurve ? newCurve->value : curve};
    }

    bool operator==(const Polyline2dAdjacentEdge &) const = default;
};

// A directed edge as a stand-alone value (the sides of a graph, a tool's selected edges).
struct Polyline2dEdge
{
    Polyline2dVertex from;
    Polyline2dVertex to;
    Polyline2dClassifications classifications;
    std::optional<Polyline2dEdgeCurve> curve;

    [[nodiscard]] bool connectsSameVerticesWithSameDirection(const Polyline2dEdge &other) const
    {
        return from.uid == other.from.uid && to.uid == other.to.uid;
    }
    [[nodiscard]] bool connectsSameVerticesWithAnyDirection(const Polyline2dEdge &other) const
    {
        return connectsSameVerticesWithSameDirection(other) ||
               (from.uid == other.to.uid && to.uid == other.from.uid);
    }

    bool operator==(const Polyline2dEdge &) const = default;
};

// One ring of a graph: its vertices in walking order, the first repeated at the end.
struct Polyline2dPolygon
{
    std::vector<Polyline2dVertex> vertices;

    bool operator==(const Polyline2dPolygon &) const = default;
};

} // namespace kestrum::common
