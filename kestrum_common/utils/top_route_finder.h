#pragma once

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace kestrum::common {

// The page navigator's route stack as shared code may read it; the app provides it.
class RouteStackReader
{
public:
    static constexpr const char *kProvidedKey = "kestrum.common.RouteStackReader";
    virtual ~RouteStackReader() = default;

    // Route names from the bottom of the stack to the top; a route without a name is none.
    [[nodiscard]] virtual std::vector<std::optional<QString>> routeNames() const = 0;
};

class TopRouteFinder final
{
public:
    // The topmost route's name, or none (no navigator above the context, an empty stack, or a
    // route without a name). Reading removes nothing from the stack.
    [[nodiscard]] static std::optional<QString> getTopRouteName(const QObject *context);
};

} // namespace kestrum::common
