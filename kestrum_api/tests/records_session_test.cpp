// Work-session records: the three contract forms, listed and held sessions, the claimed
// session with its tasks, their stored copies, spreadsheet tasks, the server clock, the
// work history and stations.

#include "records_case_table.h"

#include "kestrum_api/extensions/stored_record_text.h"
#include "kestrum_api/models/claim_session.h"
#include "kestrum_api/models/claim_session_task.h"
#include "kestrum_api/models/google_sheet_status_update.h"
#include "kestrum_api/models/history.h"
#include "kestrum_api/models/session_definition.h"
#include "kestrum_api/models/session_definition_base.h"
#include "kestrum_api/models/session_definition_list.h"
#include "kestrum_api/models/session_definition_list_task_name.h"
#include "kestrum_api/models/session_definition_list_task_type.h"
#include "kestrum_api/models/session_definitions_get_response.h"
#include "kestrum_api/models/session_general_info.h"
#include "kestrum_api/models/session_plus.h"
#include "kestrum_api/models/spreadsheet_task_get_duration.h"
#include "kestrum_api/models/station.h"
#include "kestrum_api/models/stations_get_response.h"
#include "kestrum_api/models/time_sync_response.h"
#include "kestrum_api/models/user_session.h"
#include "kestrum_api/runtime/api_read_error.h"

#include <gtest/gtest.h>

namespace {

namespace api = kestrum::api;
using api::Json;
using records_cases::json;
using records_cases::ReadCase;
using records_cases::roundTrip;
using records_cases::with;

constexpr const char *kRecordsSessionDefinition =
    R"({"uid": null, "task_name": null, "task_type": null,
    "session_task_count": 5, "is_review_task": null, "priority": 1, "industry": null,
    "subject": null, "classification_by": null, "modifiers": [], "scope": null, "tool": null,
    "tool_config": null, "data_type": null, "has_sessions": null, "session_count": null,
    "ready_session_count": null, "session_duration": null, "learning_modules": [],
    "images": [], "session_task_timeouts": null, "station_uids": [], "learning_enabled": null})";

constexpr const char *kDefinitionBase = R"({"uid": null, "task_name": null, "task_type": null,
    "session_task_count": 5, "is_review_task": null, "priority": 1, "industry": null,
    "subject": null, "classification_by": null, "modifiers": [], "scope": null, "tool": null,
    "tool_config": null, "data_type": null, "projects": [], "station_uids": []})";

constexpr const char *kSessionPlus = R"({"uid": null, "status": null,
    "session_definition": {"session_task_count": 5, "priority": 1},
    "pending_session_estimated_tasks": null, "ready_session_estimated_tasks": null,
    "assigned_session_estimated_tasks": null, "finished_session_estimated_tasks": null,
    "abandoned_session_estimated_tasks": null, "user": null, "datasets": [],
    "assigned_at": null, "updated_at": null, "created_at": null})";

constexpr const char *kTask = R"({"uid": null, "type": null, "name": null,
    "attachment_url": null, "attachments": null, "description": null,
    "short_description": null, "object": "car", "object_plural": null, "extra": null,
    "project": null, "input_data": null, "created_at": null, "updated_at": null, "chunk": null,
    "polygon_config": null, "tool_config": null, "data_type": null, "result": null})";

Json sessionPlusWith(const char *patch)
{
    Json out = with(kSessionPlus, patch);
    out["session_definition"] = json(kDefinitionBase);
    return out;
}

const ReadCase kRecordsSessionCases[] = {
    // Contracts.
    {"definition with only its two required keys", roundTrip<api::SessionDefinition>(),
     R"({"session_task_count": 5, "priority": 1})", json(kRecordsSessionDefinition)},
    {"definition without priority fails", roundTrip<api::SessionDefinition>(),
     R"({"session_task_count": 5})", std::nullopt, "SessionDefinition.priority"},
    {"definition with null priority fails", roundTrip<api::SessionDefinition>(),
     R"({"session_task_count": 5, "priority": null})", std::nullopt, "SessionDefinition.priority"},
    {"base definition without priority fails", roundTrip<api::SessionDefinitionBase>(),
     R"({"session_task_count": 5})", std::nullopt, "SessionDefinitionBase.priority"},
    {"list definition without priority fails", roundTrip<api::SessionDefinitionList>(),
     R"({"session_task_count": 5})", std::nullopt, "SessionDefinitionList.priority"},
    {"timeouts missing a key fail the definition and its page",
     roundTrip<api::SessionDefinitionsGet_Response>(),
     R"({"results": [{"session_task_count": 5, "priority": 1, "session_task_timeouts":
         {"soft_warning_timeout_ms": 1, "hard_warning_timeout_ms": 2,
          "session_abandon_timeout_ms": 3}}]})",
     std::nullopt,
     "SessionDefinitionsGet$Response.results[0] > SessionDefinition.session_task_timeouts > "
     "SessionTaskTimeouts.task_earning_time_ms"},
    {"a learning module without estimated time fails the definition",
     roundTrip<api::SessionDefinition>(),
     R"({"session_task_count": 5, "priority": 1,
         "learning_modules": [{"title": "t", "order": 1}]})",
     std::nullopt, "SessionDefinition.learning_modules[0] > LearningModule.estimated_time"},

    // Listed and held sessions.
    {"an unknown session status reads pending", roundTrip<api::SessionPlus>(),
     R"({"status": "Pending!", "session_definition": {"session_task_count": 5, "priority": 1}})",
     sessionPlusWith(R"({"status": "pending"})")},
    {"a null session status reads absent", roundTrip<api::SessionPlus>(),
     R"({"status": null, "session_definition": {"session_task_count": 5, "priority": 1}})",
     sessionPlusWith("{}")},
    {"a known session status", roundTrip<api::SessionPlus>(),
     R"({"status": "abandoned", "session_definition": {"session_task_count": 5, "priority": 1}})",
     sessionPlusWith(R"({"status": "abandoned"})")},
    {"a listed session without its definition fails", roundTrip<api::SessionPlus>(),
     R"({"uid": "s"})", std::nullopt, "SessionPlus.session_definition"},
    {"a user session without its definition fails", roundTrip<api::UserSession>(),
     R"({"uid": "s", "status": "ready"})", std::nullopt, "UserSession.session_definition"},
    {"an unknown user-session status reads absent", roundTrip<api::UserSession>(),
     R"({"status": "Ready", "session_definition": {"session_task_count": 5, "priority": 1}})",
     json(R"({"uid": null, "status": null, "session_definition": {"uid": null,
         "task_name": null, "task_type": null, "session_task_count": 5,
         "is_review_task": null, "priority": 1, "industry": null, "subject": null,
         "classification_by": null, "modifiers": [], "scope": null, "tool": null,
         "tool_config": null, "data_type": null}, "finished_session_estimated_tasks": null,
         "abandoned_session_estimated_tasks": null})")},
    {"general info: a status in other case reads pending", roundTrip<api::SessionGeneralInfo>(),
     R"({"status": "Assigned", "session_definition": {"session_task_count": 5, "priority": 1}})",
     [] {
         Json out = json(R"({"uid": null, "assigned_at": null, "status": "pending"})");
         out["session_definition"] = json(kRecordsSessionDefinition);
         out["user"] = nullptr;
         return out;
     }()},
    {"general info without its definition fails", roundTrip<api::SessionGeneralInfo>(),
     R"({"status": "ready"})", std::nullopt, "SessionGeneralInfo.session_definition"},

    // The claimed session.
    {"claim with only its uid", roundTrip<api::ClaimSession>(), R"({"session_uid": "s"})",
     json(R"({"session_uid": "s", "tasks": []})")},
    {"claim without its uid fails", roundTrip<api::ClaimSession>(), R"({"tasks": []})",
     std::nullopt, "ClaimSession.session_uid"},
    {"claim with a task without object fails", roundTrip<api::ClaimSession>(),
     R"({"session_uid": "s", "tasks": [{"uid": "t"}]})", std::nullopt,
     "ClaimSession.tasks[0] > ClaimSessionTask.object"},
    {"task without polygon configuration", roundTrip<api::ClaimSessionTask>(),
     R"({"object": "car"})", json(kTask)},
    {"task polygon configuration given a list fails", roundTrip<api::ClaimSessionTask>(),
     R"({"object": "car", "polygon_config": []})", std::nullopt, "ClaimSessionTask.polygon_config"},
    {"task attachments given a list fails", roundTrip<api::ClaimSessionTask>(),
     R"({"object": "car", "attachments": ["a"]})", std::nullopt, "ClaimSessionTask.attachments"},
    {"task enumerations by wire text, unknown ones absent", roundTrip<api::ClaimSessionTask>(),
     R"({"object": "car", "type": "image-annotation", "name": "Box",
         "polygon_config": {"b": 1, "a": 2}, "input_data": [1]})",
     with(kTask, R"({"type": "image-annotation", "polygon_config": {"b": 1, "a": 2},
         "input_data": [1]})")},
    {"task result without duration fails", roundTrip<api::ClaimSessionTask>(),
     R"({"object": "car", "result": {"data": {}}})", std::nullopt,
     "ClaimSessionTask.result > Result.duration"},

    // Spreadsheet tasks and the clock.
    {"sheet status unknown reads as unknown, written null",
     roundTrip<api::GoogleSheetStatusUpdate>(), R"({"uid": "u", "status": "someday"})",
     json(R"({"uid": "u", "status": null})")},
    {"sheet status without uid fails", roundTrip<api::GoogleSheetStatusUpdate>(),
     R"({"status": "done"})", std::nullopt, "GoogleSheetStatusUpdate.uid"},
    {"duration written as its two keys", roundTrip<api::SpreadsheetTaskGetDuration>(),
     R"({"duration": 12.8, "uid": "u", "extra": 1})", json(R"({"uid": "u", "duration": 12})")},
    {"empty clock reading", roundTrip<api::TimeSyncResponse>(), "{}",
     json(R"({"server_unix_ms": null, "iso_time": null})")},
    {"clock reading truncated", roundTrip<api::TimeSyncResponse>(),
     R"({"server_unix_ms": 1700000000123.9, "iso_time": "not parsed"})",
     json(R"({"server_unix_ms": 1700000000123, "iso_time": "not parsed"})")},

    // Work history.
    {"history dates written as dates, items empty", roundTrip<api::History>(),
     R"({"total_task_count": 3, "total_session_count": 1, "date_from": "2024-11-07",
         "date_to": "2024-12-01"})",
     json(R"({"total_task_count": 3, "total_session_count": 1, "items": [],
         "date_from": "2024-11-07", "date_to": "2024-12-01"})")},
    {"history without a date fails", roundTrip<api::History>(),
     R"({"total_task_count": 3, "total_session_count": 1, "date_from": "2024-11-07"})",
     std::nullopt, "History.date_to"},

    // Stations.
    {"station without project fails", roundTrip<api::Station>(),
     R"({"session_definition": {"session_task_count": 5, "priority": 1}})", std::nullopt,
     "Station.project"},
    {"station with a null definition fails", roundTrip<api::StationsGet_Response>(),
     R"({"results": [{"session_definition": null, "project": {"name": "p"}}]})", std::nullopt,
     "StationsGet$Response.results[0] > Station.session_definition"},
    {"station page without results", roundTrip<api::StationsGet_Response>(), "{}",
     json(R"({"next": null, "previous": null, "results": []})")},
};

TEST(RecordsSession, ReadAndWriteByTheTable)
{
    records_cases::runReadCases(kRecordsSessionCases);
}

TEST(RecordsSession, StationWithoutMetricsWritesNull)
{
    const api::Station station = api::Station::fromJson(json(
        R"({"uid": "st", "session_definition": {"session_task_count": 5, "priority": 1},
            "project": {"name": "p", "slices": null}})"));
    EXPECT_EQ(station.metrics, nullptr);
    const Json written = station.toJson();
    EXPECT_TRUE(written.at("metrics").is_null());
    EXPECT_EQ(written.at("project").at("slices"), Json::array());
    EXPECT_EQ(written.at("session_definition"), json(kDefinitionBase));
}

TEST(RecordsSession, ContractEnumerationsMapOntoTheListEntry)
{
    // The list entry looks a contract's wire texts up again; what it lacks, or null, becomes
    // the unknown member and is never an error.
    const api::SessionDefinition definition = api::SessionDefinition::fromJson(
        json(R"({"session_task_count": 1, "priority": 1, "task_name": "object mask",
                 "task_type": "data-collection"})"));
    const Json written = definition.toJson();
    EXPECT_EQ(api::sessionDefinitionListTaskNameFromJson(written.at("task_name")),
              api::SessionDefinitionListTaskName::objectMask);
    EXPECT_EQ(api::sessionDefinitionListTaskTypeFromJson(written.at("task_type")),
              api::SessionDefinitionListTaskType::dataCollection);
    EXPECT_EQ(api::sessionDefinitionListTaskTypeFromJson(Json()),
              api::SessionDefinitionListTaskType::swaggerGeneratedUnknown);
    EXPECT_EQ(api::sessionDefinitionListTaskNameFromJson(Json("object_mask")),
              api::SessionDefinitionListTaskName::swaggerGeneratedUnknown);
}

// A session contract and a claimed session as the service sends them: nested records, lists,
// JSON values and date-times with and without a zone.
constexpr const char *kStoredDefinition = R"({"uid": "sd1", "task_name": "cuboid 3d",
    "task_type": "point-cloud-annotation", "session_task_count": 10, "is_review_task": false,
    "priority": 3, "industry": {"name": "Robotics", "images": [{"url": "https://i/1.png"}]},
    "subject": {"name": "car", "name_plural": "cars"},
    "modifiers": [{"name": "m", "name_plural": "ms", "include": true}],
    "tool": {"name": "t", "name_plural": "ts", "task_name": "cuboid 3d"},
    "tool_config": {"snap": [1, 2.5, null]}, "session_duration": 45,
    "learning_modules": [{"title": "Intro", "order": 1, "estimated_time": 5,
        "lessons": [{"title": "L1", "order": 1}]}],
    "session_task_timeouts": {"soft_warning_timeout_ms": 60000,
        "hard_warning_timeout_ms": 120000, "session_abandon_timeout_ms": 300000,
        "task_earning_time_ms": 90000},
    "station_uids": ["a", "b"], "learning_enabled": true})";

constexpr const char *kStoredClaim = R"({"session_uid": "s1", "tasks": [
    {"uid": "t1", "type": "point-cloud-objects", "name": "cuboid 3d", "object": "car",
     "extra": {"label_codes_to_annotate": [3], "categories": [{"label": "car"}]},
     "project": {"uid": "p1", "description": "d"}, "input_data": {"frames": [1, 2]},
     "created_at": "2024-03-05T14:07:09.123456Z", "updated_at": "2024-03-05T16:07:09+02:00",
     "polygon_config": {"closed": true},
     "result": {"data": [{"x": 1}], "duration": 12, "created_at": "2024-03-05T14:07:09Z",
                "was_skipped": false}},
    {"object": "truck", "created_at": "2024-03-05T14:07:09"}]})";

TEST(RecordsSession, StoredCopiesReadBackWithTheSameValues)
{
    const api::SessionDefinition definition =
        api::SessionDefinition::fromJson(json(kStoredDefinition));
    const QString definitionText = api::storedRecordText(definition);
    const api::SessionDefinition definitionBack =
        api::sessionDefinitionFromStoredText(definitionText);
    EXPECT_TRUE(definitionBack == definition);
    EXPECT_EQ(definitionBack.hashCode(), definition.hashCode());
    ASSERT_NE(definitionBack.sessionTaskTimeouts, nullptr);
    EXPECT_EQ(definitionBack.sessionTaskTimeouts->taskEarningTimeMs, 90000);
    EXPECT_EQ(api::storedRecordText(definitionBack), definitionText);

    const api::ClaimSession claim = api::ClaimSession::fromJson(json(kStoredClaim));
    const QString claimText = api::storedRecordText(claim);
    const api::ClaimSession claimBack = api::claimSessionFromStoredText(claimText);
    EXPECT_EQ(api::storedRecordText(claimBack), claimText);
    ASSERT_EQ(claimBack.tasks.size(), 2u);
    // Date-times come back as the same instants; one read without a zone was local time and
    // comes back marked UTC, so that task compares by instant rather than by record equality.
    const auto &first = claim.tasks[0];
    const auto &firstBack = claimBack.tasks[0];
    EXPECT_TRUE(firstBack == first);
    ASSERT_TRUE(firstBack.updatedAt.has_value());
    EXPECT_EQ(firstBack.updatedAt->toUtc(), first.updatedAt->toUtc());
    EXPECT_EQ(firstBack.createdAt->toIso8601(), "2024-03-05T14:07:09.123456Z");
    const auto &second = claim.tasks[1];
    const auto &secondBack = claimBack.tasks[1];
    ASSERT_TRUE(secondBack.createdAt.has_value());
    EXPECT_EQ(secondBack.createdAt->toUtc(), second.createdAt->toUtc());
    EXPECT_EQ(secondBack.toJson(), second.toJson());
}

TEST(RecordsSession, DamagedStoredCopiesFailWithAReadError)
{
    const struct
    {
        const char *name;
        const char *text;
        api::ApiReadError::Kind kind;
    } cases[] = {
        {"empty", "", api::ApiReadError::Kind::format},
        {"cut short", R"({"session_uid": "s", "tasks": [)", api::ApiReadError::Kind::format},
        {"not an object", "[]", api::ApiReadError::Kind::type},
        {"missing uid", R"({"tasks": []})", api::ApiReadError::Kind::type},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)api::claimSessionFromStoredText(QString::fromUtf8(c.text));
            ADD_FAILURE() << "read did not fail";
        } catch (const api::ApiReadError &error) {
            EXPECT_EQ(error.kind(), c.kind) << error.what();
            EXPECT_NE(std::string(error.what()).find("ClaimSession"), std::string::npos);
        }
    }
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    const QString hostile = QString::fromStdString(
        R"({"session_uid": "s", "tasks": [{"object": "o", "input_data": )" + deep + "}]}");
    EXPECT_THROW((void)api::claimSessionFromStoredText(hostile), api::ApiReadError);
}

} // namespace
