#pragma once

#include "halvane/authentication/auth0_social_login.h"

#include <QString>
#include <QUrl>

#include <functional>

namespace kestrum::api {
class Swagger;
}
namespace kestrum::core {
class Clock;
}
namespace kestrum::common {
class EmailLoginRepository;
class SmsLoginRepository;
} // namespace kestrum::common

namespace halvane::i18n {
class I18nBloc;
}
namespace halvane::users {
class CurrentUserRepository;
}
namespace halvane::authentication {
class AuthenticationRepository;
class BrowserSignInGate;
} // namespace halvane::authentication

namespace halvane::login {

// What the login pages use of the app, found at the root; none is owned.
struct LoginServices
{
    authentication::AuthenticationRepository *authentication = nullptr;
    kestrum::common::EmailLoginRepository *emailLogin = nullptr;
    kestrum::common::SmsLoginRepository *smsLogin = nullptr;
    authentication::BrowserSignInGate *browserSignIn = nullptr;
    authentication::Auth0AuthorizeSettings authorize;
    authentication::UrlOpener openUrl;
    kestrum::core::Clock *clock = nullptr;
    // Goes to another address of the app (the switch between the two login pages).
    std::function<void(const QString &address)> go;
    // The customer sign-up: the unauthenticated API client of its verification requests and
    // the API client that creates the account.
    kestrum::api::Swagger *unauthenticatedApi = nullptr;
    kestrum::api::Swagger *api = nullptr;
    // The validate-e-mail page writes the proven address into the signed-in user's record.
    users::CurrentUserRepository *currentUser = nullptr;
    // The UI language of the language selector; when absent the selector looks for the one
    // the app view installed above it.
    i18n::I18nBloc *i18n = nullptr;
    // The maker's public website (the narrow-window logo) and coworker page (the sign-up's
    // link for personal addresses): deployment choices; an empty address opens nothing.
    QUrl makerWebsite;
    QUrl coworkerSignupPage;
};

} // namespace halvane::login
