#pragma once

#include "kestrum_core/state/state_holder.h"

#include <QObject>
#include <QString>

#include <optional>

namespace halvane::users {
class CurrentUserBloc;
}

namespace halvane::services {

class Telemetry;

// Reports the app start once, when created.
class TelemetryInfoSetter final : public QObject
{
    Q_OBJECT
public:
    explicit TelemetryInfoSetter(Telemetry &telemetry, QObject *parent = nullptr);
};

// Logs a screen view whenever the screen name of the current route changes; the owner of the
// route state calls onRouteScreenChanged with the name of the route at the current index
// (nothing when the route is not known).
class RouteChangeTelemetryLogger final : public QObject
{
    Q_OBJECT
public:
    explicit RouteChangeTelemetryLogger(Telemetry &telemetry, QObject *parent = nullptr);

    void onRouteScreenChanged(const std::optional<QString> &screenName);

private:
    Telemetry &m_telemetry;
    std::optional<QString> m_lastScreenName;
    bool m_seenState = false;
};

// Tells the analytics sink and the crash reporter who is signed in: once at start, then
// whenever the user id changes (details of the same user report nothing).
class UserChangeTelemetryLogger final : public QObject
{
    Q_OBJECT
public:
    UserChangeTelemetryLogger(Telemetry &telemetry, users::CurrentUserBloc &currentUser,
                              QObject *parent = nullptr);

private:
    void report(const std::optional<QString> &uid, const std::optional<QString> &username);

    Telemetry &m_telemetry;
    std::optional<QString> m_lastUid;
    kestrum::core::Subscription m_subscription;
};

} // namespace halvane::services
