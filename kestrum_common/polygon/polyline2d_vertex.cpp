#include "kestrum_common/polygon/polyline2d_vertex.h"

#include <QHash>

#include <functional>

namespace kestrum::common {

Polyline2dVertex::Polyline2dVertex(Point2d position, std::optional<QUuid> uid)
    // QUuid::createUuid draws from the system's cryptographically secure generator.
    : uid(uid ? *uid : QUuid::createUuid()), position(position)
{}

std::size_t UuidHash::operator()(const QUuid &uuid) const noexcept
{
    return qHash(uuid);
}

std::size_t hashValue(const Polyline2dVertex &vertex)
{
    std::size_t seed = qHash(vertex.uid);
    const auto mix = [&seed](double value) {
        seed ^= std::hash<double>{}(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    };
    mix(vertex.position.x);
    mix(vertex.position.y);
    return seed;
}

} // namespace kestrum::common
