#include "kestrum_common/utils/top_route_finder.h"

#include "kestrum_common/utils/tree_provider.h"

namespace kestrum::common {

std::optional<QString> TopRouteFinder::getTopRouteName(const QObject *context)
{
    const RouteStackReader *reader = findProvided<RouteStackReader>(context);
    if (reader == nullptr) {
        return std::nullopt;
    }
    const auto names = reader->routeNames();
    return names.empty() ? std::nullopt : names.back();
}

} // namespace kestrum::common
