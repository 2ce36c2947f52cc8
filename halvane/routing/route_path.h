#pragma once

#include "halvane/routing/page_session_tracker_screen_info.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace halvane {

// The identity under which a page's content is kept: a text for classes that keep their
// content while only query parameters change, else the path itself (class and properties).
struct RouteGlobalKey
{
    std::optional<QString> text;
    QString className;
    QVariantList props;

    bool operator==(const RouteGlobalKey &) const = default;
};

// The typed address of one page: an immutable value that writes its page's URL, title and
// analytics screen information and compares by class and property list.
class RoutePath
{
public:
    virtual ~RoutePath() = default;

    // The class name; also the path's text form.
    [[nodiscard]] virtual QString className() const = 0;
    // The page address, path and query, built from the fields on every call.
    [[nodiscard]] virtual QString fullUrl() const = 0;
    // The page title.
    [[nodiscard]] virtual QString screenName() const = 0;
    [[nodiscard]] virtual PageSessionTrackerScreenInfo screenInfoForAnalytics() const = 0;
    // The values that define equality; starts with the URL.
    [[nodiscard]] virtual QVariantList props() const { return {fullUrl()}; }

    [[nodiscard]] RouteGlobalKey getGlobalKey() const;
    [[nodiscard]] QString toString() const { return className(); }
    [[nodiscard]] size_t hash() const;

    bool operator==(const RoutePath &other) const;

protected:
    RoutePath() = default;
    RoutePath(const RoutePath &) = default;
    RoutePath &operator=(const RoutePath &) = default;

    // A text key for classes whose content survives parameter changes; nothing means the
    // path itself is the key.
    [[nodiscard]] virtual std::optional<QString> globalKeyText() const { return std::nullopt; }
};

using RoutePathPtr = std::shared_ptr<const RoutePath>;
using RouteStack = QList<RoutePathPtr>;

template <typename T, typename... Args> [[nodiscard]] RoutePathPtr makeRoutePath(Args &&...args)
{
    return std::make_shared<const T>(std::forward<Args>(args)...);
}

// Property-list helpers.
template <typename T> [[nodiscard]] QVariant optionalVariant(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace halvane

#define HALVANE_ROUTE_PATH(Name)                                                                   \
public:                                                                                            \
    [[nodiscard]] QString className() const override                                               \
    {                                                                                              \
        return QStringLiteral(#Name);                                                              \
    }                                                                                              \
                                                                                                   \
private:
