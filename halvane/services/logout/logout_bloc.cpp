#include "halvane/services/logout/logout_bloc.h"

#include "halvane/authentication/authentication_repository.h"
#include "halvane/services/page_sessions/page_session_tracker_repository.h"
#include "halvane/services/telemetry/telemetry.h"
#include "halvane/users/current_user_repository.h"

#include "kestrum_api/credentials/api_token_manager.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QPointer>

#include <stdexcept>

namespace halvane::services {
namespace {

// The page-session flush runs on its own; its failure never stops the sign-out.
QCoro::Task<void> flushPageSessions(QPointer<PageSessionTrackerRepository> repository)
{
    if (!repository)
        co_return;
    try {
        auto flushing = repository->submitAllEventsDueToLogout();
        co_await std::move(flushing);
    } catch (...) {
        kestrum::telemetry::debugPrintAndCaptureException(std::current_exception());
    }
}

} // namespace

LogoutBloc::LogoutBloc(kestrum::api::ApiTokenManager &tokens,
                       authentication::AuthenticationRepository &authentication,
                       users::CurrentUserRepository &currentUser,
                       PageSessionTrackerRepository &pageSessions,
                       kestrum::core::PreferencesStore &preferences, Telemetry &telemetry,
                       QObject *parent)
    : Bloc(LogoutState{}, parent), m_tokens(tokens), m_authentication(authentication),
      m_currentUser(currentUser), m_pageSessions(pageSessions), m_preferences(preferences),
      m_telemetry(telemetry)
{
    on<LogoutRequested>(
        [this](const LogoutRequested &event, kestrum::core::Emitter<LogoutState> emit) {
            return onLogoutRequested(event, std::move(emit));
        });
}

QCoro::Task<void> LogoutBloc::onLogoutRequested(const LogoutRequested &,
                                                kestrum::core::Emitter<LogoutState> emit)
{
    QPointer<LogoutBloc> self(this);
    emit(LogoutState{LogoutStatus::inProgress});
    try {
        auto flushing = flushPageSessions(QPointer<PageSessionTrackerRepository>(&m_pageSessions));
        auto loggingOut = m_authentication.logOut();
        co_await std::move(loggingOut);
        if (!self)
            co_return;
        auto invalidating = m_tokens.invalidateCurrentToken();
        co_await std::move(invalidating);
        if (!self)
            co_return;
        m_tokens.removeAuthToken();
        const std::vector<qint64> invalidHashes = m_tokens.getInvalidTokensHashes();
        if (!m_preferences.clear())
            throw std::runtime_error("The preferences could not be cleared");
        auto restoring = m_tokens.setInvalidTokensHashes(invalidHashes);
        co_await std::move(restoring);
        if (!self)
            co_return;
        m_telemetry.setUserInfo(std::nullopt);
        m_currentUser.invalidateCachedUserDueToLogout();
        emit(LogoutState{LogoutStatus::initial});
    } catch (...) {
        kestrum::telemetry::debugPrintAndCaptureException(std::current_exception());
        emit(LogoutState{LogoutStatus::error});
    }
}

} // namespace halvane::services
