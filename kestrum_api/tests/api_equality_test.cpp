// Value equality and hashing of API records: deep over nested records and lists, JSON
// objects in any key order, numbers by value, the same-object shortcut, derived types.

#include "kestrum_api/models/coworker_profile.h"
#include "kestrum_api/models/coworker_profile_create.h"
#include "kestrum_api/models/partner_organization.h"
#include "kestrum_api/models/project_base.h"
#include "kestrum_api/models/user.h"
#include "kestrum_api/runtime/api_equality.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <QSet>

#include <cmath>
#include <limits>
#include <unordered_set>

namespace {

namespace api = kestrum::api;
using api::Json;
using api::equality::deepEquals;
using api::equality::deepHash;
using api::equality::fieldEquals;

const char *const kUserJson = R"({
    "uid": "u1", "username": "ana", "type": "coworker", "groups": ["HV-a", "HV-b"],
    "date_joined": "2023-01-02T03:04:05Z",
    "coworker_profile": {"language": "en", "training_results": {"a": 1, "b": [1, 2]},
                         "partner": {"uid": "p", "name": "Partner"}}})";

api::User user(const char *text = kUserJson)
{
    return api::User::fromJson(Json::parse(text));
}

TEST(ApiEquality, RecordsReadFromTheSameObjectAreEqualAndHashAlike)
{
    const api::User a = user();
    const api::User b = user();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hashCode(), b.hashCode());
    EXPECT_EQ(a, a);
}

struct DifferenceCase
{
    const char *name;
    const char *other;
};

TEST(ApiEquality, ADifferenceAnywhereMakesRecordsUnequal)
{
    const DifferenceCase cases[] = {
        {"deep in a nested record", R"({
            "uid": "u1", "username": "ana", "type": "coworker", "groups": ["HV-a", "HV-b"],
            "date_joined": "2023-01-02T03:04:05Z",
            "coworker_profile": {"language": "en", "training_results": {"a": 1, "b": [1, 2]},
                                 "partner": {"uid": "p", "name": "Partner!"}}})"},
        {"deep in a JSON value", R"({
            "uid": "u1", "username": "ana", "type": "coworker", "groups": ["HV-a", "HV-b"],
            "date_joined": "2023-01-02T03:04:05Z",
            "coworker_profile": {"language": "en", "training_results": {"a": 1, "b": [2, 1]},
                                 "partner": {"uid": "p", "name": "Partner"}}})"},
        {"list order", R"({
            "uid": "u1", "username": "ana", "type": "coworker", "groups": ["HV-b", "HV-a"],
            "date_joined": "2023-01-02T03:04:05Z",
            "coworker_profile": {"language": "en", "training_results": {"a": 1, "b": [1, 2]},
                                 "partner": {"uid": "p", "name": "Partner"}}})"},
        {"absent against present", R"({
            "uid": "u1", "username": "ana", "type": "coworker", "groups": ["HV-a", "HV-b"],
            "date_joined": "2023-01-02T03:04:05Z",
            "coworker_profile": {"language": "en", "training_results": {"a": 1, "b": [1, 2]}}})"},
        {"the same instant, local against UTC", R"({
            "uid": "u1", "username": "ana", "type": "coworker", "groups": ["HV-a", "HV-b"],
            "date_joined": "2023-01-02T03:04:05",
            "coworker_profile": {"language": "en", "training_results": {"a": 1, "b": [1, 2]},
                                 "partner": {"uid": "p", "name": "Partner"}}})"},
        {"an enumeration member", R"({
            "uid": "u1", "username": "ana", "type": "customer", "groups": ["HV-a", "HV-b"],
            "date_joined": "2023-01-02T03:04:05Z",
            "coworker_profile": {"language": "en", "training_results": {"a": 1, "b": [1, 2]},
                                 "partner": {"uid": "p", "name": "Partner"}}})"},
    };
    const api::User reference = user();
    for (const DifferenceCase &c : cases) {
        SCOPED_TRACE(c.name);
        const api::User other = user(c.other);
        EXPECT_NE(reference, other);
        EXPECT_NE(other, reference);
    }
}

TEST(ApiEquality, JsonObjectsCompareInAnyKeyOrderAndNumbersByValue)
{
    const api::User a = user();
    const api::User b = user(R"({
        "uid": "u1", "username": "ana", "type": "coworker", "groups": ["HV-a", "HV-b"],
        "date_joined": "2023-01-02T04:04:05+01:00",
        "coworker_profile": {"partner": {"name": "Partner", "uid": "p"},
                             "training_results": {"b": [1.0, 2], "a": 1.0}, "language": "en"}})");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hashCode(), b.hashCode());
}

TEST(ApiEquality, JsonValuesFollowTheNumberRules)
{
    struct Case
    {
        const char *name;
        Json a;
        Json b;
        bool equal;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"1 and 1.0", 1, 1.0, true},
        {"unsigned and signed", Json(std::uint64_t{5}), Json(std::int64_t{5}), true},
        {"0.0 and -0.0", 0.0, -0.0, true},
        {"NaN and NaN", nan, nan, false},
        {"1 and 1.5", 1, 1.5, false},
        {"text and number", "1", 1, false},
        {"null and empty object", Json(), Json::object(), false},
        {"nested key order", Json::parse(R"({"x": {"a": 1, "b": 2}})"),
         Json::parse(R"({"x": {"b": 2, "a": 1}})"), true},
        {"list order", Json::parse("[1, 2]"), Json::parse("[2, 1]"), false},
        {"extra key", Json::parse(R"({"a": 1})"), Json::parse(R"({"a": 1, "b": null})"), false},
        {"large unsigned and double", Json(std::uint64_t{1} << 63), Json(9223372036854775808.0),
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const api::JsonValue a(c.a);
        const api::JsonValue b(c.b);
        EXPECT_EQ(a == b, c.equal);
        EXPECT_EQ(b == a, c.equal);
        if (c.equal) {
            EXPECT_EQ(a.hashCode(), b.hashCode());
        }
    }
    // The same stored tree is the same object, even when it holds a NaN.
    const api::JsonValue shared(Json::array({nan}));
    const api::JsonValue copy = shared;
    EXPECT_EQ(shared, copy);
}

TEST(ApiEquality, FloatingPointFieldsFollowTheSameObjectRule)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The same bits: equal, so a record holding NaN equals an unchanged copy of itself.
    EXPECT_TRUE(fieldEquals(nan, nan));
    EXPECT_TRUE(fieldEquals(std::optional<double>(nan), std::optional<double>(nan)));
    EXPECT_TRUE(fieldEquals(0.0, -0.0));
    EXPECT_EQ(deepHash(0.0), deepHash(-0.0));
    // Inside a list the deep rule holds: NaN equals nothing.
    EXPECT_FALSE(deepEquals(std::vector<double>{nan}, std::vector<double>{nan}));
    // An empty list and an absent one differ.
    EXPECT_FALSE(deepEquals(std::optional<std::vector<QString>>(std::vector<QString>{}),
                            std::optional<std::vector<QString>>()));
}

TEST(ApiEquality, HashIsAnExclusiveOrOfFields)
{
    api::ProjectBase a;
    a.name = QStringLiteral("p");
    a.ownerName = QStringLiteral("x");
    a.shortDescription = QStringLiteral("y");
    api::ProjectBase swapped = a;
    swapped.ownerName = QStringLiteral("y");
    swapped.shortDescription = QStringLiteral("x");
    EXPECT_NE(a, swapped);
    EXPECT_EQ(a.hashCode(), swapped.hashCode());
}

TEST(ApiEquality, NestedRecordsAreSharedAndCompareCheaply)
{
    const api::User a = user();
    api::User b = a;
    EXPECT_EQ(a.coworkerProfile.get(), b.coworkerProfile.get());
    EXPECT_EQ(a, b);
    // A separately built but equal profile still compares deeply.
    b.coworkerProfile = std::make_shared<const api::CoworkerProfile>(*a.coworkerProfile);
    EXPECT_EQ(a, b);
}

TEST(ApiEquality, CoworkerProfileCreateEqualsOnlyItself)
{
    const api::CoworkerProfileCreate a;
    const api::CoworkerProfileCreate b;
    EXPECT_EQ(a, a);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.hashCode(), b.hashCode());
}

// The signed-in user of the app derives from User and keeps its equality and hash.
struct SignedInUser : api::User
{
    QString token;
};

TEST(ApiEquality, ADerivedUserEqualsAndHashesLikeItsBase)
{
    const api::User base = user();
    SignedInUser derived;
    static_cast<api::User &>(derived) = base;
    derived.token = QStringLiteral("secret");
    EXPECT_TRUE(base == derived);
    EXPECT_TRUE(derived == base);
    EXPECT_EQ(base.hashCode(), derived.hashCode());
}

TEST(ApiEquality, RecordsKeyHashedContainers)
{
    const api::User a = user();
    std::unordered_set<api::User> set{a, user()};
    EXPECT_EQ(set.size(), 1U);
    QSet<api::ProjectBase> projects;
    api::ProjectBase p;
    p.name = QStringLiteral("p");
    projects.insert(p);
    projects.insert(p);
    EXPECT_EQ(projects.size(), 1);
}

} // namespace
