// Task results: stored results, a user's results with their task, and the results added,
// edited or replaced by force.

#include "records_case_table.h"

#include "kestrum_api/models/project.h"
#include "kestrum_api/models/result.h"
#include "kestrum_api/models/result_force_add.h"
#include "kestrum_api/models/result_force_edit_bulk.h"
#include "kestrum_api/models/result_replace.h"
#include "kestrum_api/models/user_result.h"
#include "kestrum_api/models/user_result_task.h"
#include "kestrum_api/models/users_user_uid_results_get_response.h"

#include <gtest/gtest.h>

namespace {

namespace api = kestrum::api;
using api::Json;
using records_cases::json;
using records_cases::ReadCase;
using records_cases::roundTrip;
using records_cases::with;

constexpr const char *kResult = R"({"uid": null, "object_uuid": null, "data": null,
    "duration": 12, "status": null, "created_at": null, "updated_at": null,
    "was_skipped": null, "skip_reason": null, "session_uid": null})";

constexpr const char *kUserResult = R"({"uid": null, "object_uuid": null, "data": {},
    "duration": 1, "status": null, "created_at": null, "updated_at": null,
    "was_skipped": null, "skip_reason": null, "session_uid": null, "task": null,
    "all_accepted_result_data": [], "worked_time": null, "dataset_item_uid": null})";

constexpr const char *kForceAdd = R"({"task_name": null, "data": {}, "skip_reason": null,
    "duration": 1, "children": [], "object_uuid": null})";

const ReadCase kRecordsResultCases[] = {
    {"result data as text", roundTrip<api::Result>(), R"({"data": "x", "duration": 12.7})",
     with(kResult, R"({"data": "x"})")},
    {"result data as number", roundTrip<api::Result>(), R"({"data": 0, "duration": 12})",
     with(kResult, R"({"data": 0})")},
    {"result data as list", roundTrip<api::Result>(),
     R"({"data": [{"b": 1, "a": [null]}], "duration": 12, "status": "accepted"})",
     with(kResult, R"({"data": [{"b": 1, "a": [null]}], "status": "accepted"})")},
    {"result without data fails", roundTrip<api::Result>(), R"({"duration": 1})", std::nullopt,
     "Result.data"},
    {"result with null data fails", roundTrip<api::Result>(), R"({"data": null, "duration": 1})",
     std::nullopt, "Result.data"},
    {"result without duration fails", roundTrip<api::Result>(), R"({"data": {}})", std::nullopt,
     "Result.duration"},
    {"result status given as number fails", roundTrip<api::Result>(),
     R"({"data": {}, "duration": 1, "status": 2})", std::nullopt, "Result.status"},

    {"accepted result data keeps its elements", roundTrip<api::UserResult>(),
     R"({"data": {}, "duration": 1, "all_accepted_result_data": [1, {}]})",
     with(kUserResult, R"({"all_accepted_result_data": [1, {}]})")},
    {"a null accepted result element fails", roundTrip<api::UserResult>(),
     R"({"data": {}, "duration": 1, "all_accepted_result_data": [null]})", std::nullopt,
     "UserResult.all_accepted_result_data[0]"},
    {"a user result task without project fails", roundTrip<api::UsersUserUidResultsGet_Response>(),
     R"({"results": [{"data": {}, "duration": 1, "task": {"object": "car"}}]})", std::nullopt,
     "UsersUserUidResultsGet$Response.results[0] > UserResult.task > UserResultTask.project"},
    {"a user result task without object fails", roundTrip<api::UserResultTask>(),
     R"({"project": {"name": "p"}})", std::nullopt, "UserResultTask.object"},
    {"a user result task with an unknown name", roundTrip<api::UserResultTask>(),
     R"({"object": "car", "name": "Crop", "project": {"name": "p", "liked": true}})",
     [] {
         Json out = json(R"({"uid": null, "name": null, "object": "car"})");
         out["project"] = api::Project::fromJson(json(R"({"name": "p", "liked": true})")).toJson();
         out["attachment_url"] = nullptr;
         out["attachments"] = nullptr;
         out["input_data"] = nullptr;
         return out;
     }()},

    {"forced result without task name", roundTrip<api::ResultForceAdd>(),
     R"({"data": {}, "duration": 1})", json(kForceAdd)},
    {"forced result with an unknown task name", roundTrip<api::ResultForceAdd>(),
     R"({"data": {}, "duration": 1, "task_name": "BOX"})", json(kForceAdd)},
    {"forced result child without duration fails", roundTrip<api::ResultForceAdd>(),
     R"({"task_name": "box", "data": {}, "duration": 1, "children": [{"data": {}}]})", std::nullopt,
     "ResultForceAdd.children[0] > ResultForceAdd.duration"},
    {"forced edit without uid fails", roundTrip<api::ResultForceEditBulk>(),
     R"({"data": [], "duration": 0})", std::nullopt, "ResultForceEditBulk.uid"},
    {"forced edit keys in table order", roundTrip<api::ResultForceEditBulk>(),
     R"({"uid": "r", "duration": 0, "data": [{"x": 1}]})",
     json(R"({"data": [{"x": 1}], "skip_reason": null, "duration": 0, "uid": "r"})")},
    {"replacement with data alone", roundTrip<api::ResultReplace>(), R"({"data": [1]})",
     json(R"({"uid": null, "data": [1], "skip_reason": null})")},
    {"replacement without data fails", roundTrip<api::ResultReplace>(), R"({"uid": "r"})",
     std::nullopt, "ResultReplace.data"},
};

TEST(RecordsResult, ReadAndWriteByTheTable)
{
    records_cases::runReadCases(kRecordsResultCases);
}

TEST(RecordsResult, ForcedResultTreesWriteBackInTheSameShape)
{
    const Json input = json(R"({"task_name": "box", "data": {"b": 2, "a": 1}, "duration": 3,
        "children": [{"task_name": "classification", "data": [], "duration": 1, "children": [
            {"task_name": "polygon", "data": "p", "duration": 0, "object_uuid": "o3"}]}],
        "object_uuid": "o1"})");
    const api::ResultForceAdd tree = api::ResultForceAdd::fromJson(input);
    const Json written = tree.toJson();
    const Json &leaf = written.at("children").at(0).at("children").at(0);
    EXPECT_EQ(leaf, json(R"({"task_name": "polygon", "data": "p", "skip_reason": null,
        "duration": 0, "children": [], "object_uuid": "o3"})"));
    EXPECT_EQ(written.at("children").at(0).at("task_name"), "classification");
    // Keys in table order at every level.
    std::vector<std::string> keys;
    for (const auto &[key, value] : written.at("children").at(0).items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"task_name", "data", "skip_reason", "duration",
                                              "children", "object_uuid"}));
    EXPECT_TRUE(api::ResultForceAdd::fromJson(written) == tree);

    // A record built in code leaves the reason unset: it goes out as null.
    const api::ResultForceEditBulk edit{
        .data = api::JsonValue(json("[{}]")), .duration = 0, .uid = QStringLiteral("r")};
    EXPECT_TRUE(edit.toJson().at("skip_reason").is_null());
}

} // namespace
