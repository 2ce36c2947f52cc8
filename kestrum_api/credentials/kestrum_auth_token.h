#pragma once

#include <QString>

#include <variant>

namespace kestrum::api {

// The signed-in user's identity token. Never print or log it.
struct UserTokenKestrumAuthToken
{
    QString token;
    bool operator==(const UserTokenKestrumAuthToken &) const = default;
};

// An API key, sent instead of a user token. Never print or log it.
struct ApiKeyKestrumAuthToken
{
    QString xKestrumApiKey;
    bool operator==(const ApiKeyKestrumAuthToken &) const = default;
};

// One stored credential of either kind.
using KestrumAuthToken = std::variant<UserTokenKestrumAuthToken, ApiKeyKestrumAuthToken>;

} // namespace kestrum::api
