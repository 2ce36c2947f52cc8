// The rules every generated record follows: missing and null keys, kinds, numbers, lists,
// required keys, unknown keys, writing every key back in table order.

#include "kestrum_api/models/api_key.h"
#include "kestrum_api/models/classification_by.h"
#include "kestrum_api/models/coworker_payout.h"
#include "kestrum_api/models/coworker_profile.h"
#include "kestrum_api/models/coworker_profile_create.h"
#include "kestrum_api/models/customer_profile.h"
#include "kestrum_api/models/group.h"
#include "kestrum_api/models/groups_get_response.h"
#include "kestrum_api/models/organization_list.h"
#include "kestrum_api/models/organizations_get_response.h"
#include "kestrum_api/models/project_base.h"
#include "kestrum_api/models/project_config_image.h"
#include "kestrum_api/models/project_config_label.h"
#include "kestrum_api/models/signup_response.h"
#include "kestrum_api/models/user.h"
#include "kestrum_api/models/users_uid_payouts_get_response.h"
#include "kestrum_api/runtime/api_read_error.h"
#include "kestrum_api/runtime/api_record_codec.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using kestrum::api::ApiReadError;
using kestrum::api::Json;
namespace api = kestrum::api;

// Reads with a record's reader and writes the result back.
using RoundTrip = std::function<Json(const Json &)>;

template <typename Record> RoundTrip roundTrip()
{
    return [](const Json &object) { return Record::fromJson(object).toJson(); };
}

struct ReadCase
{
    const char *name;
    RoundTrip read;
    const char *input;
    // The JSON that the read record writes; empty when the read must fail.
    const char *written;
    // For failures: a part of the error text (the record and key path).
    const char *errorPart = "";
    ApiReadError::Kind kind = ApiReadError::Kind::type;
};

const ReadCase kReadCases[] = {
    // Missing, null and unknown keys.
    {"only the required key: every other key written as null", roundTrip<api::ProjectBase>(),
     R"({"name": "p"})",
     R"({"uid": null, "name": "p", "task_type": null, "status": null, "is_active": null,
         "visibility": null, "is_imported": null, "owner_name": null, "short_description": null,
         "industry_icon": null, "task_time_cap_seconds": null})"},
    {"null and missing optional keys read alike, unknown keys ignored", roundTrip<api::Group>(),
     R"({"name": "g", "id": null, "colour": "red", "nested": {"a": 1}})",
     R"({"id": null, "name": "g"})"},
    {"keys written in table order whatever the input order", roundTrip<api::Group>(),
     R"({"name": "g", "id": 3})", R"({"id": 3, "name": "g"})"},
    {"missing required key fails", roundTrip<api::ProjectBase>(), R"({"uid": "u"})", nullptr,
     "ProjectBase.name"},
    {"null required key fails", roundTrip<api::ProjectBase>(), R"({"name": null})", nullptr,
     "ProjectBase.name"},
    {"missing required date-time fails", roundTrip<api::ApiKey>(), R"({"key": "k"})", nullptr,
     "ApiKey.expires_at"},
    {"required JSON value may not be null", roundTrip<api::CoworkerPayout>(),
     R"({"date_from": "2024-01-01T00:00:00Z", "date_to": "2024-01-31T00:00:00Z",
         "worked_time": 1, "worked_time_approved": 1, "worked_time_by_task": {},
         "hourly_rate": "1", "payout_total": "2", "payout_date": "2024-02-01",
         "result_count": null, "exchange_rate": "1"})",
     nullptr, "CoworkerPayout.result_count"},
    {"a reader needs an object", roundTrip<api::Group>(), R"([{"name": "g"}])", nullptr, "Group"},

    // Kinds.
    {"a number where a text is due fails", roundTrip<api::ProjectBase>(),
     R"({"name": "p", "uid": 5})", nullptr, "ProjectBase.uid"},
    {"1 where a flag is due fails", roundTrip<api::ProjectBase>(),
     R"({"name": "p", "is_active": 1})", nullptr, "ProjectBase.is_active"},
    {"a text where an integer is due fails", roundTrip<api::Group>(), R"({"name": "g", "id": "5"})",
     nullptr, "Group.id"},
    {"a list where an object is due fails", roundTrip<api::User>(), R"({"coworker_profile": []})",
     nullptr, "User.coworker_profile"},
    {"an object where a list is due fails", roundTrip<api::User>(), R"({"groups": {}})", nullptr,
     "User.groups"},
    {"a non-text element in a list of texts fails", roundTrip<api::User>(),
     R"({"groups": ["a", 2]})", nullptr, "User.groups[1]"},
    {"a null element fails", roundTrip<api::User>(), R"({"groups": ["a", null]})", nullptr,
     "User.groups[1]"},
    {"a non-object element in a list of records fails", roundTrip<api::GroupsGet_Response>(),
     R"({"results": [{"name": "a"}, "b"]})", nullptr, "GroupsGet$Response.results[1]"},

    // Numbers.
    {"integers truncate toward zero", roundTrip<api::Group>(), R"({"name": "g", "id": 7.9})",
     R"({"id": 7, "name": "g"})"},
    {"negative integers truncate toward zero", roundTrip<api::Group>(),
     R"({"name": "g", "id": -7.9})", R"({"id": -7, "name": "g"})"},
    {"the largest 64-bit integer reads", roundTrip<api::Group>(),
     R"({"name": "g", "id": 9223372036854775807})", R"({"id": 9223372036854775807, "name": "g"})"},
    {"an integer beyond 64 bits fails", roundTrip<api::Group>(),
     R"({"name": "g", "id": 9223372036854775808})", nullptr, "Group.id", ApiReadError::Kind::range},
    {"a fraction beyond 64 bits fails", roundTrip<api::Group>(), R"({"name": "g", "id": 1e300})",
     nullptr, "Group.id", ApiReadError::Kind::range},

    // Lists.
    {"missing and null lists read as empty lists and write as []",
     roundTrip<api::ClassificationBy>(), R"({"name": "c", "labels": null})",
     R"({"uid": null, "name": "c", "coworker_title": null, "industry_uid": null,
         "tool_uid": null, "classification_by_uid": null, "article_uid": null,
         "article_id": null, "labels": [], "icon_name": null, "images": [],
         "annotator_module_id": null, "reviewer_module_id": null})"},
    {"a failure deep inside fails the whole read", roundTrip<api::ClassificationBy>(),
     R"({"name": "c", "labels": [{"name": "l", "images": [{"caption": "x"}]}]})", nullptr,
     "ClassificationBy.labels[0] > ProjectConfigLabel.images[0] > ProjectConfigImage.url"},
    {"a nested record failure names the nesting key", roundTrip<api::SignupResponse>(),
     R"({"id_token": "t", "user": {"groups": [1]}})", nullptr,
     "SignupResponse.user > User.groups[0]"},

    // Reader defaults.
    {"is_countable missing reads false and is written", roundTrip<api::ProjectConfigLabel>(),
     R"({"name": "l", "is_countable": null, "article_id": 7.9, "annotator_module_id": null})",
     R"({"uid": null, "name": "l", "color": null, "icon_name": null,
         "classification_by_uid": null, "article_uid": null, "article_id": 7, "images": [],
         "annotator_module_id": null, "reviewer_module_id": null, "is_countable": false})"},
    {"is_countable of another kind fails", roundTrip<api::ProjectConfigLabel>(),
     R"({"name": "l", "is_countable": "yes"})", nullptr, "ProjectConfigLabel.is_countable"},
    {"an illustration without caption writes null", roundTrip<api::ProjectConfigImage>(),
     R"({"url": "u"})", R"({"url": "u", "caption": null})"},

    // Pages.
    {"counted page with only count", roundTrip<api::OrganizationsGet_Response>(), R"({"count": 0})",
     R"({"count": 0, "next": null, "previous": null, "results": []})"},
    {"counted page without count fails", roundTrip<api::OrganizationsGet_Response>(),
     R"({"results": []})", nullptr, "OrganizationsGet$Response.count"},
    {"cursor page ignores a count", roundTrip<api::GroupsGet_Response>(),
     R"({"count": 4, "results": [{"name": "a", "id": 1}]})",
     R"({"next": null, "previous": null, "results": [{"id": 1, "name": "a"}]})"},

    // Texts kept as sent, date-times in UTC.
    {"joined_at kept as text, created_at written in UTC", roundTrip<api::OrganizationList>(),
     R"({"name": "o", "slug": "s", "created_at": "2024-03-05T16:07:09.12+02:00",
         "joined_at": "2024-03-05T16:07:09+02:00"})",
     R"({"uid": null, "name": "o", "slug": "s", "handle": null, "logo": null,
         "industry": null, "visibility": null, "plan": null, "is_verified": null,
         "is_active": null, "member_count": null, "team_count": null, "role": null,
         "billing_status": null, "created_at": "2024-03-05T14:07:09.120Z",
         "joined_at": "2024-03-05T16:07:09+02:00", "public_slug": null})"},
    {"a date-time that is not ISO 8601 fails with a format error", roundTrip<api::ApiKey>(),
     R"({"expires_at": "next tuesday"})", nullptr, "ApiKey.expires_at", ApiReadError::Kind::format},
    {"a number where a date-time is due fails", roundTrip<api::ApiKey>(),
     R"({"expires_at": 1700000000})", nullptr, "ApiKey.expires_at"},

    // Records without keys.
    {"CoworkerProfileCreate reads any object and writes {}",
     roundTrip<api::CoworkerProfileCreate>(), R"({"language": "en"})", R"({})"},
};

TEST(ApiRecordRules, ReadAndWriteByTheTable)
{
    for (const ReadCase &c : kReadCases) {
        SCOPED_TRACE(c.name);
        const Json input = Json::parse(c.input);
        if (c.written) {
            Json written;
            ASSERT_NO_THROW(written = c.read(input));
            // Compared as dumped text so that key order counts.
            EXPECT_EQ(written.dump(), Json::parse(c.written).dump());
        } else {
            try {
                c.read(input);
                ADD_FAILURE() << "read did not fail";
            } catch (const ApiReadError &error) {
                EXPECT_NE(std::string(error.what()).find(c.errorPart), std::string::npos)
                    << error.what();
                EXPECT_EQ(error.kind(), c.kind) << error.what();
            }
        }
    }
}

TEST(ApiRecordRules, IntegerFieldsKeepWholeNumbersOnTheWire)
{
    // 7 read into an integer field is written back as the integer 7, not 7.0.
    const auto group = api::Group::fromJson(Json::parse(R"({"name": "g", "id": 7})"));
    ASSERT_TRUE(group.id.has_value());
    EXPECT_EQ(*group.id, 7);
    EXPECT_TRUE(group.toJson()["id"].is_number_integer());
}

TEST(ApiRecordRules, ErrorTextsNeverQuoteValues)
{
    // An API key value of the wrong kind: the error names the record and key only.
    const char *const secret = "sk-live-0123456789abcdef";
    const Json bodies[] = {
        Json{{"expires_at", secret}},
        Json{{"expires_at", "2030-01-01T00:00:00Z"}, {"key", Json::array({secret})}},
        Json{{"expires_at", "2030-01-01T00:00:00Z"}, {"scopes", secret}},
    };
    for (const Json &body : bodies) {
        try {
            (void)api::ApiKey::fromJson(body);
            ADD_FAILURE() << "read did not fail";
        } catch (const ApiReadError &error) {
            EXPECT_EQ(std::string(error.what()).find(secret), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("ApiKey."), std::string::npos);
        }
    }
}

TEST(ApiRecordRules, RecordsSurviveAWriteAndARead)
{
    const Json user = Json::parse(R"({
        "uid": "u1", "username": "ana", "type": "coworker", "email": "a@b.c",
        "first_name": "Ana", "last_name": "B", "picture": null, "in_waitlist": false,
        "is_staff": true, "date_joined": "2023-01-02T03:04:05.678901Z",
        "last_login": "2024-05-06T07:08:09.000Z", "groups": ["HV-a", "HV-b"],
        "coworker_profile": {"language": "sw-ke", "gender": "non-binary", "country": "ke",
            "id_number": null, "hourly_rate": "2.5", "hourly_rate_currency": "USD",
            "training_results": {"m1": [1, 2.5, "x"], "m2": null}, "acknowledgments": [true],
            "partner": {"uid": "p", "name": "Partner"}},
        "customer_profile": null, "followed": false, "bio": "hi", "handle": "ana",
        "handle_edit_count": 2, "public_handle": "ana"})");
    const api::User first = api::User::fromJson(user);
    const Json written = first.toJson();
    EXPECT_EQ(written.dump(), user.dump());
    EXPECT_EQ(api::User::fromJson(written), first);
}

TEST(ApiRecordRules, CoworkerPayoutKeepsDatesAndUnknownPayoutMethod)
{
    const Json body = Json::parse(R"({"date_from": "2024-01-01T00:00:00Z",
        "date_to": "2024-01-31T23:59:59.5Z", "worked_time": 3600.7,
        "worked_time_approved": 1800, "worked_time_by_task": {"box": 10},
        "hourly_rate": "3.00", "payout_total": "9.00", "payout_method": "PayPal",
        "payout_date": "2024-02-05", "result_count": 0, "exchange_rate": "1.0"})");
    const auto payout = api::CoworkerPayout::fromJson(body);
    EXPECT_EQ(payout.payoutMethod, api::CoworkerPayoutPayoutMethod::swaggerGeneratedUnknown);
    EXPECT_EQ(payout.workedTime, 3600);
    const Json written = payout.toJson();
    EXPECT_TRUE(written["payout_method"].is_null());
    EXPECT_EQ(written["payout_date"], "2024-02-05");
    EXPECT_EQ(written["date_to"], "2024-01-31T23:59:59.500Z");
    EXPECT_EQ(written["result_count"], 0);
}

TEST(ApiRecordRules, EnumerationListsKeepLengthAndOrder)
{
    const auto key = api::ApiKey::fromJson(Json::parse(
        R"({"expires_at": "2030-01-01", "scopes": ["datasets.read", "admin", "mcp.query"]})"));
    using S = api::ApiKeyScopes;
    EXPECT_EQ(key.scopes,
              (std::vector<S>{S::datasetsRead, S::swaggerGeneratedUnknown, S::mcpQuery}));
    // Writing never fails: the unknown member has no wire text and is written as null.
    EXPECT_EQ(key.toJson()["scopes"].dump(), R"(["datasets.read",null,"mcp.query"])");

    const auto profile =
        api::CustomerProfile::fromJson(Json::parse(R"({"dataset_type": ["video", 3, "Video"]})"));
    using T = api::CustomerProfileDatasetType;
    EXPECT_EQ(profile.datasetType,
              (std::vector<T>{T::video, T::swaggerGeneratedUnknown, T::swaggerGeneratedUnknown}));
}

TEST(ApiRecordRules, NullableEnumerationFieldsReadUnknownTextsAsAbsent)
{
    const auto project = api::ProjectBase::fromJson(
        Json::parse(R"({"name": "p", "status": "pending_approval", "task_type": 1,
                       "visibility": "Public"})"));
    EXPECT_FALSE(project.status.has_value());
    EXPECT_FALSE(project.taskType.has_value());
    EXPECT_FALSE(project.visibility.has_value());
    const auto active = api::ProjectBase::fromJson(
        Json::parse(R"({"name": "p", "status": "pending-approval", "visibility": "public"})"));
    EXPECT_EQ(active.status, api::ProjectBaseStatus::pendingApproval);
    EXPECT_EQ(active.visibility, api::ProjectBaseVisibility::public_);
    EXPECT_EQ(active.toJson()["visibility"], "public");
}

} // namespace

namespace {

// A record that holds itself, read the way generated readers read nested records.
struct SelfNesting
{
    std::shared_ptr<const SelfNesting> child;

    static SelfNesting fromJson(const Json &object)
    {
        SelfNesting record;
        const auto it = object.find("child");
        if (it != object.end())
            record.child = api::codec::readRecord<SelfNesting>(*it, {"SelfNesting", "child"});
        return record;
    }
};

// A body nested far deeper than any real answer, built without recursion.
Json deeplyNested(int depth, const Json &leaf)
{
    Json value = leaf;
    for (int i = 0; i < depth; ++i)
        value = Json::array({std::move(value)});
    return value;
}

TEST(ApiRecordRules, HostileNestingFailsInsteadOfExhaustingTheStack)
{
    // A JSON value field holding 100,000 nested lists.
    Json profile = Json::object();
    profile["training_results"] = deeplyNested(100000, 1);
    EXPECT_THROW((void)api::CoworkerProfile::fromJson(profile), ApiReadError);

    // A self-nesting record (as task definitions and annotation nodes are), 100,000 deep.
    Json chain = Json::object();
    for (int i = 0; i < 100000; ++i)
        chain = Json{{"child", std::move(chain)}};
    try {
        (void)SelfNesting::fromJson(chain);
        ADD_FAILURE() << "read did not fail";
    } catch (const ApiReadError &error) {
        EXPECT_NE(std::string(error.what()).find("nested more than"), std::string::npos);
    }
    // The guard is released on the way out: a shallow read still works.
    EXPECT_NO_THROW((void)SelfNesting::fromJson(Json::parse(R"({"child": {"child": {}}})")));

    // A JSON value of moderate depth is kept.
    Json moderate = Json::object();
    moderate["training_results"] = deeplyNested(100, 1);
    EXPECT_NO_THROW((void)api::CoworkerProfile::fromJson(moderate));
}

} // namespace
