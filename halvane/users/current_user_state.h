#pragma once

#include "kestrum_api/models/user.h"

#include <optional>
#include <variant>

namespace halvane::users {

// The state before anything was published.
struct CurrentUserStateInitial
{
    bool operator==(const CurrentUserStateInitial &) const = default;
};

struct CurrentUserAvailable
{
    kestrum::api::User user;
    bool operator==(const CurrentUserAvailable &) const = default;
};

// The user is known to be absent: never signed in, failed fetch, or signed out.
struct CurrentUserUnavailable
{
    bool operator==(const CurrentUserUnavailable &) const = default;
};

struct CurrentUserState
{
    std::variant<CurrentUserStateInitial, CurrentUserAvailable, CurrentUserUnavailable> value;

    [[nodiscard]] std::optional<kestrum::api::User> currentUser() const
    {
        if (const auto *available = std::get_if<CurrentUserAvailable>(&value))
            return available->user;
        return std::nullopt;
    }
    bool operator==(const CurrentUserState &) const = default;
};

struct CurrentUserUpdated
{
    std::optional<kestrum::api::User> user;
    bool operator==(const CurrentUserUpdated &) const = default;
};

using CurrentUserEvent = std::variant<CurrentUserUpdated>;

} // namespace halvane::users
