#pragma once

#include "halvane/authentication/authentication_status.h"

#include "kestrum_api/models/user.h"
#include "kestrum_api/models/user_type.h"
#include "kestrum_core/async/shared_operation.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <exception>
#include <optional>

namespace kestrum::api {
class Swagger;
class ApiTokenManager;
} // namespace kestrum::api

namespace halvane::users {
class CurrentUserRepository;
}

namespace halvane::authentication {

// The app's signed-in state and the operations that change it. Every change is published
// through statusChanged, which only AuthenticationBloc follows.
//
// Sign-in and sign-up completion share one pending slot: while one runs, every further call
// shares its outcome and its own arguments are ignored. The sign-in request goes through the
// unauthenticated API client (no credential header, no app version) and fails after the
// time-out when the service does not answer, so a hung request cannot block later sign-ins.
class AuthenticationRepository : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultLoginTimeout{std::chrono::seconds(30)};

    // `swagger` signs out with the stored credential; `unauthenticatedApi` signs in.
    AuthenticationRepository(kestrum::api::Swagger &swagger,
                             kestrum::api::Swagger &unauthenticatedApi,
                             kestrum::api::ApiTokenManager &tokens,
                             users::CurrentUserRepository &currentUser,
                             std::chrono::milliseconds loginTimeout = kDefaultLoginTimeout,
                             QObject *parent = nullptr);

    // Throws PhoneRequiredException, LoginException, std::runtime_error for an accepted
    // answer without a token, and the client's ApiHttpException for transport failures.
    QCoro::Task<void> loginWithIdToken(QString idToken, kestrum::api::UserType type,
                                       std::optional<QString> phoneNumber = std::nullopt,
                                       std::optional<QString> phoneCountry = std::nullopt);
    // Never talks to the service.
    QCoro::Task<void> completeSignupLogin(QString idToken, kestrum::api::User user);
    // Throws std::runtime_error("Unable to logout") when the service refuses; then no status
    // is published.
    QCoro::Task<void> logOut();
    void ensureAuthIndicatorCookie();

    [[nodiscard]] bool isSignInPending() const { return m_pending.isRunning(); }

    // The error of a refused sign-in, built from the answer's status and body.
    [[nodiscard]] static std::exception_ptr loginException(int statusCode, const QByteArray &body);

Q_SIGNALS:
    void statusChanged(halvane::authentication::AuthenticationStatus status);

private:
    QCoro::Task<void> doLoginWithIdToken(QString idToken, std::optional<QString> phoneCountry,
                                         std::optional<QString> phoneNumber,
                                         kestrum::api::UserType type);
    void doCompleteSignupLogin(const QString &idToken, const kestrum::api::User &user);

    kestrum::api::Swagger &m_swagger;
    kestrum::api::Swagger &m_unauthenticatedApi;
    kestrum::api::ApiTokenManager &m_tokens;
    users::CurrentUserRepository &m_currentUser;
    std::chrono::milliseconds m_loginTimeout;
    kestrum::core::SharedOperation<void> m_pending;
};

} // namespace halvane::authentication
