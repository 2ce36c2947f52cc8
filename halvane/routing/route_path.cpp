#include "halvane/routing/route_path.h"

#include <QHash>

#include <typeinfo>

namespace halvane {

RouteGlobalKey RoutePath::getGlobalKey() const
{
    if (auto text = globalKeyText())
        return RouteGlobalKey{std::move(text), {}, {}};
    return RouteGlobalKey{std::nullopt, className(), props()};
}

size_t RoutePath::hash() const
{
    // Equal paths have the same class and URL, so these two decide the hash.
    return qHashMulti(0, className(), fullUrl());
}

bool RoutePath::operator==(const RoutePath &other) const
{
    if (this == &other)
        return true;
    return typeid(*this) == typeid(other) && props() == other.props();
}

} // namespace halvane
