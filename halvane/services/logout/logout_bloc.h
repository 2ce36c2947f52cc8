#pragma once

#include "kestrum_core/state/bloc.h"

#include <variant>

namespace kestrum::api {
class ApiTokenManager;
}
namespace kestrum::core {
class PreferencesStore;
}
namespace halvane::authentication {
class AuthenticationRepository;
}
namespace halvane::users {
class CurrentUserRepository;
}

namespace halvane::services {

class PageSessionTrackerRepository;
class Telemetry;

struct LogoutRequested
{
    bool operator==(const LogoutRequested &) const = default;
};
using LogoutEvent = std::variant<LogoutRequested>;

enum class LogoutStatus { initial, inProgress, error };

// LogoutInitial (also after a successful sign-out), LogoutInProgress or LogoutError.
struct LogoutState
{
    LogoutStatus status = LogoutStatus::initial;
    bool operator==(const LogoutState &) const = default;
};

// The one place where a user is signed out: ends the sign-in at the service, then clears the
// stored credentials, every preference except the invalid-token hashes, the analytics user and
// the cached current user. When the service refuses the sign-out nothing local changes and the
// state becomes LogoutError; a failure later leaves the steps already done.
class LogoutBloc final : public kestrum::core::Bloc<LogoutEvent, LogoutState>
{
    Q_OBJECT
public:
    LogoutBloc(kestrum::api::ApiTokenManager &tokens,
               authentication::AuthenticationRepository &authentication,
               users::CurrentUserRepository &currentUser,
               PageSessionTrackerRepository &pageSessions,
               kestrum::core::PreferencesStore &preferences, Telemetry &telemetry,
               QObject *parent = nullptr);

private:
    QCoro::Task<void> onLogoutRequested(const LogoutRequested &event,
                                        kestrum::core::Emitter<LogoutState> emit);

    kestrum::api::ApiTokenManager &m_tokens;
    authentication::AuthenticationRepository &m_authentication;
    users::CurrentUserRepository &m_currentUser;
    PageSessionTrackerRepository &m_pageSessions;
    kestrum::core::PreferencesStore &m_preferences;
    Telemetry &m_telemetry;
};

} // namespace halvane::services
