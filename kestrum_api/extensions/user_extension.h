#pragma once

#include "kestrum_api/models/user.h"

#include <QString>

#include <memory>
#include <optional>

namespace kestrum::api {

// The fields that a profile or account change replaces in a User. An argument left empty
// keeps the current value, so a copy never clears a field.
struct UserCopyArgs
{
    std::optional<QString> bio;
    std::shared_ptr<const CoworkerProfile> coworkerProfile;
    std::optional<QString> email;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> picture;
};

// A copy of the user with the given fields replaced and every other field taken over.
[[nodiscard]] User copyWith(const User &user, const UserCopyArgs &args);

// A copy of the profile whose training results are replaced when given; the other fields are
// taken over. Without a value the copy equals the profile.
[[nodiscard]] CoworkerProfile copyWith(const CoworkerProfile &profile,
                                       const std::optional<JsonValue> &trainingResults);

} // namespace kestrum::api
