// Project records: the three project forms, the configuration catalogue and the client's own
// reader of it, palettes, drafts, project copies and the project pages.

#include "records_case_table.h"

#include "kestrum_api/extensions/project_config_reader.h"
#include "kestrum_api/models/draft_project.h"
#include "kestrum_api/models/draft_projects_owner_name_get_response.h"
#include "kestrum_api/models/featured_category.h"
#include "kestrum_api/models/organizations_slug_projects_get_response.h"
#include "kestrum_api/models/pricing_config.h"
#include "kestrum_api/models/project.h"
#include "kestrum_api/models/project_color_palette.h"
#include "kestrum_api/models/project_config.h"
#include "kestrum_api/models/project_config_industries_get_response.h"
#include "kestrum_api/models/project_create.h"
#include "kestrum_api/models/project_create_from_existing.h"
#include "kestrum_api/models/project_management_ensure_tasks_available_response.h"
#include "kestrum_api/models/project_retrieve.h"
#include "kestrum_api/models/project_slice.h"
#include "kestrum_api/models/projects_owner_name_get_response.h"
#include "kestrum_api/models/task_definition.h"
#include "kestrum_api/models/task_project.h"
#include "kestrum_api/runtime/api_record_reader.h"

#include <gtest/gtest.h>

namespace {

namespace api = kestrum::api;
using api::Json;
using records_cases::json;
using records_cases::ReadCase;
using records_cases::roundTrip;
using records_cases::with;

// Every key of Project as a record read from {"name": "p"} writes it.
constexpr const char *kProject = R"({"uid": null, "name": "p", "task_type": null, "status": null,
    "is_active": null, "visibility": null, "is_imported": null, "owner_name": null,
    "short_description": null, "industry_icon": null, "task_time_cap_seconds": null,
    "description": null, "task_definitions": null, "industry": null, "industry_uid": null,
    "organization": null, "datasets": [], "dataset_uids": [], "slices": [], "created_at": null,
    "updated_at": null, "finished_at": null, "creation_snapshot": null, "liked": null})";

constexpr const char *kProjectRetrieve = R"({"uid": null, "name": "p", "task_type": null,
    "status": null, "is_active": null, "visibility": null, "is_imported": null,
    "owner_name": null, "short_description": null, "industry_icon": null,
    "task_time_cap_seconds": null, "description": null, "task_definitions": null,
    "industry": null, "industry_uid": null, "organization": null, "datasets": [],
    "dataset_uids": [], "slices": [], "created_at": null, "updated_at": null,
    "finished_at": null, "creation_snapshot": null, "liked": null,
    "reported_annotation_count": null})";

constexpr const char *kTaskDefinition = R"({"type": "crop", "object": "car",
    "object_plural": null, "instructions": null, "extra": null, "children": [], "version": null,
    "name": null, "subject": null, "scope": null, "modifiers": [], "classification_by": null,
    "redundancy_rate": null, "does_require_review": true, "session_definition_uid": null,
    "review_session_definition_uid": null, "station_uid": null, "review_station_uid": null,
    "metrics": null, "review_metrics": null, "tool_config": null})";

constexpr const char *kPricing = R"({"base_fee": null, "review_rate": null,
    "redundancy_rate": null, "task_pricing": []})";

const ReadCase kRecordsProjectCases[] = {
    // Project forms.
    {"Project keeps task definitions as decoded", roundTrip<api::Project>(),
     R"({"name": "p", "task_definitions": [{"object": "car", "extra": [1, {"b": 2, "a": 1}]}]})",
     with(kProject,
          R"({"task_definitions": [{"object": "car", "extra": [1, {"b": 2, "a": 1}]}]})")},
    {"Project status wire text pending-approval", roundTrip<api::Project>(),
     R"({"name": "p", "status": "pending-approval", "task_type": "point-cloud-annotation"})",
     with(kProject, R"({"status": "pending-approval", "task_type": "point-cloud-annotation"})")},
    {"Project status pending_approval reads absent", roundTrip<api::Project>(),
     R"({"name": "p", "status": "pending_approval"})", json(kProject)},
    {"Project without name fails", roundTrip<api::Project>(), R"({"uid": "u"})", std::nullopt,
     "Project.name"},
    {"ProjectCreate reads task definitions as records", roundTrip<api::ProjectCreate>(),
     R"({"name": "p", "task_definitions": [{"type": "crop", "object": "car"}]})",
     [] {
         Json out = json(kProject);
         out["task_definitions"] = Json::array({json(kTaskDefinition)});
         return out;
     }()},
    {"ProjectCreate task definition without type fails", roundTrip<api::ProjectCreate>(),
     R"({"name": "p", "task_definitions": [{"object": "car"}]})", std::nullopt,
     "ProjectCreate.task_definitions[0] > TaskDefinition.type"},
    {"ProjectCreate child deep in a task definition fails the whole read",
     roundTrip<api::ProjectCreate>(),
     R"({"name": "p", "task_definitions": [{"type": "a", "object": "b",
         "children": [{"type": "c", "object": "d", "children": [{"type": "e"}]}]}]})",
     std::nullopt,
     "TaskDefinition.children[0] > TaskDefinition.children[0] > TaskDefinition.object"},
    {"ProjectRetrieve holds only name", roundTrip<api::ProjectRetrieve>(), R"({"name": "p"})",
     json(kProjectRetrieve)},
    {"ProjectRetrieve from a Project answer, count truncated", roundTrip<api::ProjectRetrieve>(),
     R"({"name": "p", "task_time_cap_seconds": 90.9, "reported_annotation_count": 12.9})",
     with(kProjectRetrieve, R"({"task_time_cap_seconds": 90, "reported_annotation_count": 12})")},
    {"ProjectRetrieve integer given as text fails", roundTrip<api::ProjectRetrieve>(),
     R"({"name": "p", "task_time_cap_seconds": "90"})", std::nullopt,
     "ProjectRetrieve.task_time_cap_seconds"},
    {"ProjectRetrieve status in other case or a number reads absent",
     roundTrip<api::ProjectRetrieve>(), R"({"name": "p", "status": "Active", "visibility": 1})",
     json(kProjectRetrieve)},
    {"ProjectRetrieve offset date-time written in UTC", roundTrip<api::ProjectRetrieve>(),
     R"({"name": "p", "created_at": "2024-03-05T14:07:09.12+02:00"})",
     with(kProjectRetrieve, R"({"created_at": "2024-03-05T12:07:09.120Z"})")},

    // Configuration catalogue (generated reader).
    {"ProjectConfig generated reader reads tasks", roundTrip<api::ProjectConfig>(),
     R"({"tasks": ["crop", "box"], "pricing_config": {}})",
     [] {
         Json out = json(R"({"industries": [], "tasks": ["crop", "box"], "subjects": [],
             "modifiers": [], "classifications_by": [], "tools": [], "scopes": [],
             "labels": []})");
         out["pricing_config"] = json(kPricing);
         return out;
     }()},
    {"ProjectConfig without pricing fails", roundTrip<api::ProjectConfig>(), R"({"tasks": []})",
     std::nullopt, "ProjectConfig.pricing_config"},
    {"ProjectConfig with null pricing fails", roundTrip<api::ProjectConfig>(),
     R"({"pricing_config": null})", std::nullopt, "ProjectConfig.pricing_config"},
    {"ProjectConfigIndustriesGet ignores count",
     roundTrip<api::ProjectConfigIndustriesGet_Response>(), R"({"count": 4})",
     json(R"({"next": null, "previous": null, "results": []})")},

    // Palettes and drafts.
    {"ProjectColorPalette with empty colors", roundTrip<api::ProjectColorPalette>(),
     R"({"colors": {}})", json(R"({"version": null, "colors": {}})")},
    {"ProjectColorPalette with a list for colors fails", roundTrip<api::ProjectColorPalette>(),
     R"({"colors": []})", std::nullopt, "ProjectColorPalette.colors"},
    {"ProjectColorPalette without colors fails", roundTrip<api::ProjectColorPalette>(),
     R"({"version": "1"})", std::nullopt, "ProjectColorPalette.colors"},
    {"DraftProject data 0", roundTrip<api::DraftProject>(), R"({"name": "d", "data": 0})",
     json(R"({"uid": null, "name": "d", "data": 0, "visibility": null, "owner_name": null})")},
    {"DraftProject data empty text", roundTrip<api::DraftProject>(),
     R"({"name": "d", "data": "", "visibility": "private"})",
     json(
         R"({"uid": null, "name": "d", "data": "", "visibility": "private", "owner_name": null})")},
    {"DraftProject data null fails", roundTrip<api::DraftProject>(),
     R"({"name": "d", "data": null})", std::nullopt, "DraftProject.data"},
    {"DraftProject without data fails", roundTrip<api::DraftProject>(), R"({"name": "d"})",
     std::nullopt, "DraftProject.data"},

    // Pages.
    {"counted organization page", roundTrip<api::OrganizationsSlugProjectsGet_Response>(),
     R"({"count": 3, "results": []})",
     json(R"({"count": 3, "next": null, "previous": null, "results": []})")},
    {"counted organization page without count fails",
     roundTrip<api::OrganizationsSlugProjectsGet_Response>(), R"({"results": []})", std::nullopt,
     "OrganizationsSlugProjectsGet$Response.count"},
    {"owner page drops a count", roundTrip<api::ProjectsOwnerNameGet_Response>(),
     R"({"count": 3, "next": "n", "results": [{"name": "p"}]})",
     json(R"({"next": "n", "previous": null, "results": [{"uid": null, "name": "p",
         "task_type": null, "status": null, "is_active": null, "visibility": null,
         "is_imported": null, "owner_name": null, "short_description": null,
         "industry_icon": null, "task_time_cap_seconds": null}]})")},
    {"draft page element without name fails", roundTrip<api::DraftProjectsOwnerNameGet_Response>(),
     R"({"results": [{"uid": "u"}]})", std::nullopt,
     "DraftProjectsOwnerNameGet$Response.results[0] > DraftProjectList.name"},

    // Small project records.
    {"TaskProject three optional texts", roundTrip<api::TaskProject>(), R"({"uid": "u"})",
     json(R"({"uid": "u", "description": null, "short_description": null})")},
    {"ProjectCreateFromExisting copies collaborators by default",
     roundTrip<api::ProjectCreateFromExisting>(), R"({"source_project_uid": "s", "name": "n"})",
     json(R"({"source_project_uid": "s", "image_dataset_uid": null, "slice_uid": null,
         "lidar_dataset_uid": null, "name": "n", "copy_collaborators": true})")},
    {"ProjectCreateFromExisting keeps false", roundTrip<api::ProjectCreateFromExisting>(),
     R"({"source_project_uid": "s", "name": "n", "copy_collaborators": false})",
     json(R"({"source_project_uid": "s", "image_dataset_uid": null, "slice_uid": null,
         "lidar_dataset_uid": null, "name": "n", "copy_collaborators": false})")},
    {"ProjectCreateFromExisting without name fails", roundTrip<api::ProjectCreateFromExisting>(),
     R"({"source_project_uid": "s"})", std::nullopt, "ProjectCreateFromExisting.name"},
    {"ensure-tasks answer needs both counts",
     roundTrip<api::ProjectManagementEnsureTasksAvailableResponse>(), R"({"tasks_pushed": 3})",
     std::nullopt, "ProjectManagementEnsureTasksAvailableResponse.results_pushed"},
    {"ensure-tasks answer written as integers",
     roundTrip<api::ProjectManagementEnsureTasksAvailableResponse>(),
     R"({"tasks_pushed": 3.0, "results_pushed": 4})",
     json(R"({"tasks_pushed": 3, "results_pushed": 4})")},
    {"FeaturedCategory needs its name", roundTrip<api::FeaturedCategory>(), R"({"datasets": []})",
     std::nullopt, "FeaturedCategory.category_name"},
};

TEST(RecordsProject, ReadAndWriteByTheTable)
{
    records_cases::runReadCases(kRecordsProjectCases);
}

TEST(RecordsProject, ListsACallerLeftUnsetAreWrittenAsTheirFieldsSay)
{
    // A Project built in code without slices writes null there; read back it holds an empty
    // list, so the two records differ.
    const api::Project built{.name = QStringLiteral("p")};
    const Json written = built.toJson();
    EXPECT_TRUE(written.at("slices").is_null());
    EXPECT_EQ(written.at("datasets"), Json::array());
    EXPECT_EQ(written.at("dataset_uids"), Json::array());
    const api::Project read = api::Project::fromJson(written);
    ASSERT_TRUE(read.slices.has_value());
    EXPECT_TRUE(read.slices->empty());
    EXPECT_FALSE(read == built);

    // A ProjectCreate built in code writes all 24 keys, absent ones as null, and its task
    // definitions through their writer.
    const api::ProjectCreate create{
        .name = QStringLiteral("p"),
        .taskDefinitions = {
            api::TaskDefinition{.type = QStringLiteral("crop"), .object = QStringLiteral("car")}}};
    Json expected = json(kProject);
    Json definition = json(kTaskDefinition);
    definition["modifiers"] = nullptr; // built in code without modifiers
    expected["task_definitions"] = Json::array({definition});
    EXPECT_EQ(create.toJson(), expected) << create.toJson().dump();

    // A copy request built without the collaborator choice sends null; read, it means true.
    const api::ProjectCreateFromExisting copyRequest{.sourceProjectUid = QStringLiteral("s"),
                                                     .name = QStringLiteral("n")};
    EXPECT_TRUE(copyRequest.toJson().at("copy_collaborators").is_null());
    EXPECT_EQ(api::ProjectCreateFromExisting::fromJson(copyRequest.toJson()).copyCollaborators,
              true);

    // The project detail keeps its list of texts absent when a caller leaves it unset.
    const api::ProjectRetrieve retrieve{.name = QStringLiteral("p")};
    EXPECT_EQ(retrieve.toJson(), with(kProjectRetrieve, R"({"dataset_uids": null})"));
}

TEST(RecordsProject, ClientReaderOfTheConfigurationIgnoresTasks)
{
    const Json body = json(R"({"tasks": [{"name": "crop"}, 3],
        "industries": [{"name": "Robotics"}],
        "pricing_config": {"base_fee": "10.00", "review_rate": 1}})");

    // The generated reader reads "tasks" as texts, so this body fails it.
    EXPECT_THROW((void)api::ProjectConfig::fromJson(body), api::ApiReadError);

    const api::ProjectConfig config = api::readApiRecord<api::ProjectConfig>(body);
    ASSERT_TRUE(config.tasks.has_value());
    EXPECT_TRUE(config.tasks->empty());
    ASSERT_EQ(config.industries.size(), 1u);
    EXPECT_EQ(config.industries[0].name, QStringLiteral("Robotics"));
    ASSERT_NE(config.pricingConfig, nullptr);
    EXPECT_EQ(config.pricingConfig->reviewRate, 1.0);
    const Json written = config.toJson();
    EXPECT_EQ(written.at("tasks"), Json::array());
    EXPECT_EQ(written.at("pricing_config").at("base_fee"), "10.00");

    // The same answer without pricing fails through the client's reader too, naming the key.
    Json noPricing = body;
    noPricing.erase("pricing_config");
    try {
        (void)api::readApiRecord<api::ProjectConfig>(noPricing);
        ADD_FAILURE() << "read did not fail";
    } catch (const api::ApiReadError &error) {
        EXPECT_NE(std::string(error.what()).find("ProjectConfig.pricing_config"), std::string::npos)
            << error.what();
    }
    EXPECT_THROW((void)api::readApiRecord<api::ProjectConfig>(json("[]")), api::ApiReadError);
}

} // namespace
