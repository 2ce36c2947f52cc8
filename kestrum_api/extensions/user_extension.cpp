#include "kestrum_api/extensions/user_extension.h"

#include <nlohmann/json.hpp>

namespace kestrum::api {

User copyWith(const User &user, const UserCopyArgs &args)
{
    // Slices a derived signed-in user down to the record, as the copy is a plain User.
    User copy = user;
    if (args.bio)
        copy.bio = args.bio;
    if (args.coworkerProfile)
        copy.coworkerProfile = args.coworkerProfile;
    if (args.email)
        copy.email = args.email;
    if (args.firstName)
        copy.firstName = args.firstName;
    if (args.lastName)
        copy.lastName = args.lastName;
    if (args.picture)
        copy.picture = args.picture;
    return copy;
}

CoworkerProfile copyWith(const CoworkerProfile &profile,
                         const std::optional<JsonValue> &trainingResults)
{
    CoworkerProfile copy = profile;
    // A JSON null counts as no argument, like an omitted one.
    if (trainingResults && !trainingResults->json().is_null())
        copy.trainingResults = trainingResults;
    return copy;
}

} // namespace kestrum::api
