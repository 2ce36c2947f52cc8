#include "halvane/services/telemetry/telemetry_listeners.h"

#include "halvane/services/telemetry/telemetry.h"
#include "halvane/users/current_user_bloc.h"

#include "kestrum_telemetry/kestrum_telemetry_singleton.h"

#include <QTimer>

namespace halvane::services {

TelemetryInfoSetter::TelemetryInfoSetter(Telemetry &telemetry, QObject *parent) : QObject(parent)
{
    telemetry.onAppOpened();
}

RouteChangeTelemetryLogger::RouteChangeTelemetryLogger(Telemetry &telemetry, QObject *parent)
    : QObject(parent), m_telemetry(telemetry)
{}

void RouteChangeTelemetryLogger::onRouteScreenChanged(const std::optional<QString> &screenName)
{
    if (m_seenState && screenName == m_lastScreenName)
        return;
    m_seenState = true;
    m_lastScreenName = screenName;
    m_telemetry.setScreen(screenName);
}

UserChangeTelemetryLogger::UserChangeTelemetryLogger(Telemetry &telemetry,
                                                     users::CurrentUserBloc &currentUser,
                                                     QObject *parent)
    : QObject(parent), m_telemetry(telemetry)
{
    // The first report waits for the event loop, as the first frame would.
    QTimer::singleShot(0, this, [this, &currentUser] {
        const auto user = currentUser.state().currentUser();
        report(user ? user->uid : std::nullopt, user ? user->username : std::nullopt);
        m_lastUid = user ? user->uid : std::nullopt;
        m_subscription = currentUser.listen(this, [this](const users::CurrentUserState &state) {
            const auto changed = state.currentUser();
            const std::optional<QString> uid = changed ? changed->uid : std::nullopt;
            if (uid == m_lastUid)
                return;
            m_lastUid = uid;
            report(uid, changed ? changed->username : std::nullopt);
        });
    });
}

void UserChangeTelemetryLogger::report(const std::optional<QString> &uid,
                                       const std::optional<QString> &username)
{
    m_telemetry.setUserInfo(uid);
    kestrum::telemetry::KestrumTelemetry::instance().setUser(uid, username);
}

} // namespace halvane::services
