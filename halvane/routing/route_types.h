#pragma once

#include <QString>

#include <typeindex>
#include <vector>

namespace halvane {

// One path class of the route table: its type and its name.
struct RouteType
{
    std::type_index type;
    QString name;
};

// Every path class of the route table, in table order (generated: route_types.cpp).
[[nodiscard]] const std::vector<RouteType> &routeTypes();

} // namespace halvane
