#pragma once

#include "halvane/authentication/auth0_social_login.h"

#include <QString>

#include <functional>

namespace kestrum::core {
class Clock;
}
namespace kestrum::common {
class EmailLoginRepository;
class SmsLoginRepository;
} // namespace kestrum::common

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
};

} // namespace halvane::login
