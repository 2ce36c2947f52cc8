#pragma once

#include "halvane/authentication/authentication_status.h"

#include <variant>

namespace halvane::authentication {

struct AuthenticationUnknown
{
    bool operator==(const AuthenticationUnknown &) const = default;
};
struct AuthenticationAuthenticated
{
    bool operator==(const AuthenticationAuthenticated &) const = default;
};
struct AuthenticationUnauthenticated
{
    bool operator==(const AuthenticationUnauthenticated &) const = default;
};

using AuthenticationState =
    std::variant<AuthenticationUnknown, AuthenticationAuthenticated, AuthenticationUnauthenticated>;

struct AuthenticationCheckRequested
{
    bool operator==(const AuthenticationCheckRequested &) const = default;
};
struct AuthenticationStatusChanged
{
    AuthenticationStatus status = AuthenticationStatus::unauthenticated;
    bool operator==(const AuthenticationStatusChanged &) const = default;
};

using AuthenticationEvent = std::variant<AuthenticationCheckRequested, AuthenticationStatusChanged>;

} // namespace halvane::authentication
