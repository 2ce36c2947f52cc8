#include "kestrum_api/extensions/user_extension.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

namespace api = kestrum::api;
using api::Json;

api::User sampleUser()
{
    return api::User::fromJson(Json::parse(R"({
        "uid": "u1", "username": "ana", "email": "old@x.y", "first_name": "Ana", "bio": "old",
        "groups": ["g"], "coworker_profile": {"language": "en", "training_results": {"m": 1},
                                              "partner": {"name": "P"}}})"));
}

TEST(ApiUserCopy, GivenFieldsReplaceAndOthersStay)
{
    const api::User user = sampleUser();
    EXPECT_EQ(api::copyWith(user, {}), user);

    const api::User changed = api::copyWith(user, {.bio = QStringLiteral("new")});
    EXPECT_EQ(changed.bio, QStringLiteral("new"));
    EXPECT_EQ(changed.email, QStringLiteral("old@x.y"));
    EXPECT_EQ(changed.groups, user.groups);
    EXPECT_EQ(changed.coworkerProfile.get(), user.coworkerProfile.get());

    const api::User named =
        api::copyWith(user, {.firstName = QStringLiteral("B"), .lastName = QStringLiteral("C")});
    EXPECT_EQ(named.firstName, QStringLiteral("B"));
    EXPECT_EQ(named.lastName, QStringLiteral("C"));
    EXPECT_EQ(named.bio, QStringLiteral("old"));
}

TEST(ApiUserCopy, ProfileCopyReplacesOnlyTrainingResults)
{
    const api::User user = sampleUser();
    const api::CoworkerProfile &profile = *user.coworkerProfile;
    EXPECT_EQ(api::copyWith(profile, std::nullopt), profile);
    EXPECT_EQ(api::copyWith(profile, api::JsonValue()), profile);

    const api::JsonValue results(Json::parse(R"({"m": 2})"));
    const api::CoworkerProfile updated = api::copyWith(profile, results);
    EXPECT_EQ(updated.trainingResults, results);
    EXPECT_EQ(updated.language, profile.language);
    EXPECT_EQ(updated.partner.get(), profile.partner.get());

    const api::User withProfile = api::copyWith(
        user, {.coworkerProfile = std::make_shared<const api::CoworkerProfile>(updated)});
    EXPECT_EQ(withProfile.coworkerProfile->trainingResults, results);
    EXPECT_EQ(withProfile.toJson()["coworker_profile"]["training_results"]["m"], 2);
}

} // namespace
