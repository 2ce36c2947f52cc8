#include "halvane/routing/route_printing.h"

namespace halvane {

QueryMap routeQueryOrEmpty(const std::optional<QueryMap> &held)
{
    return held.value_or(QueryMap{});
}

QueryMap routeQueryAsText(const std::optional<QueryMap> &held)
{
    QueryMap map;
    if (!held)
        return map;
    for (const auto &[key, value] : held->entries())
        map.set(key, queryValueText(value));
    return map;
}

} // namespace halvane
