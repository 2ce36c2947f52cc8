#pragma once

#include "kestrum_common/utils/geometry_point.h"

#include <QUuid>

#include <cstddef>
#include <optional>

namespace kestrum::common {

// One vertex of a polygon graph: an identity and a position in image pixels. Code that must
// find the same vertex wherever it now lies compares `uid`; `==` compares both fields.
struct Polyline2dVertex
{
    QUuid uid;
    Point2d position;

    // A vertex with the given uid, or a fresh random (version 4) one.
    explicit Polyline2dVertex(Point2d position, std::optional<QUuid> uid = std::nullopt);

    // The same uid at a new position.
    [[nodiscard]] Polyline2dVertex copyWith(Point2d newPosition) const
    {
        return Polyline2dVertex(newPosition, uid);
    }

    bool operator==(const Polyline2dVertex &) const = default;
};

[[nodiscard]] std::size_t hashValue(const Polyline2dVertex &vertex);

// Hash of a QUuid for unordered containers.
struct UuidHash
{
    std::size_t operator()(const QUuid &uuid) const noexcept;
};

} // namespace kestrum::common
