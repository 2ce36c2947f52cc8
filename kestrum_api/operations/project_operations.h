#pragma once

// The project configuration catalogue, projects and draft projects.
// One row per operation: method, path template, query keys in wire order (key=value: sent
// with that value unless the caller gives another), operation id; the answer and body types
// are the template arguments.

#include "kestrum_api/extensions/api_response.h"
#include "kestrum_api/operations/service_operation.h"

#include <vector>

namespace kestrum::api {

struct DraftProject;
struct Project;
struct ProjectColorPalette;
struct ProjectConfig;
struct ProjectConfigIndustriesGet_Response;
struct ProjectCreate;
struct ProjectCreateFromExisting;
struct ProjectManagementEnsureTasksAvailableResponse;
struct ProjectMetrics;
struct ProjectRetrieve;
struct ProjectsOwnerNameGet_Response;

namespace operations {

inline constexpr ServiceOperation<ProjectConfig> projectConfigGet{
    {"projectConfigGet", "GET", "/project-config/", "", "project-config_list"}};
inline constexpr ServiceOperation<ProjectConfigIndustriesGet_Response> projectConfigIndustriesGet{
    {"projectConfigIndustriesGet", "GET", "/project-config/industries/",
     "ordering,cursor,limit,order,reverse", "project-config_industries_list"}};
inline constexpr ServiceOperation<ProjectsOwnerNameGet_Response> projectsOwnerNameGet{
    {"projectsOwnerNameGet", "GET", "/projects/{ownerName}/",
     "name,ordering,cursor,limit=20,order,reverse", "projects_list"}};
inline constexpr ServiceOperation<ProjectMetrics> projectsUidMetricsGet{
    {"projectsUidMetricsGet", "GET", "/projects/{uid}/metrics/", "", "projects_metrics_read"}};
inline constexpr ServiceOperation<ProjectColorPalette> projectsUidColorPaletteGet{
    {"projectsUidColorPaletteGet", "GET", "/projects/{uid}/color_palette/", "",
     "projects_color_palette_list"}};
inline constexpr ServiceOperation<Project, ProjectCreateFromExisting>
    projectsCreateFromExistingPost{{"projectsCreateFromExistingPost", "POST",
                                    "/projects/create-from-existing/", "",
                                    "projects_create_from_existing"}};
inline constexpr ServiceOperation<ProjectManagementEnsureTasksAvailableResponse>
    projectsProjectUidManageEnsureTasksAvailablePost{
        {"projectsProjectUidManageEnsureTasksAvailablePost", "POST",
         "/projects/{projectUid}/manage/ensure-tasks-available/", "",
         "projects_manage_ensure_tasks_available"}};
inline constexpr ServiceOperation<DraftProject, DraftProject> draftProjectsPost{
    {"draftProjectsPost", "POST", "/draft-projects/", "", "draft-projects_create"}};
inline constexpr ServiceOperation<DraftProject> draftProjectsOwnerNameNameGet{
    {"draftProjectsOwnerNameNameGet", "GET", "/draft-projects/{ownerName}/{name}/", "",
     "draft-projects_read"}};
inline constexpr ServiceOperation<DraftProject, DraftProject> draftProjectsUidPatch{
    {"draftProjectsUidPatch", "PATCH", "/draft-projects/{uid}/", "",
     "draft-projects_partial_update"}};
inline constexpr ServiceOperation<JsonValue> draftProjectsUidDelete{
    {"draftProjectsUidDelete", "DELETE", "/draft-projects/{uid}/", "", "draft-projects_delete"}};
inline constexpr ServiceOperation<ProjectCreate, ProjectCreate> usersUserUidProjectsPost{
    {"usersUserUidProjectsPost", "POST", "/users/{userUid}/projects/", "",
     "users_projects_create"}};
inline constexpr ServiceOperation<ProjectRetrieve> usersUserUidProjectsUidGet{
    {"usersUserUidProjectsUidGet", "GET", "/users/{userUid}/projects/{uid}/", "",
     "users_projects_read"}};
inline constexpr ServiceOperation<JsonValue> usersUserUidProjectsUidActionPost{
    {"usersUserUidProjectsUidActionPost", "POST", "/users/{userUid}/projects/{uid}/{action}/", "",
     "users_projects_create"}};

// Calls visit(operation) for every operation above, in table order.
template <typename Visit> void forEachProjectOperation(Visit &&visit)
{
    visit(projectConfigGet);
    visit(projectConfigIndustriesGet);
    visit(projectsOwnerNameGet);
    visit(projectsUidMetricsGet);
    visit(projectsUidColorPaletteGet);
    visit(projectsCreateFromExistingPost);
    visit(projectsProjectUidManageEnsureTasksAvailablePost);
    visit(draftProjectsPost);
    visit(draftProjectsOwnerNameNameGet);
    visit(draftProjectsUidPatch);
    visit(draftProjectsUidDelete);
    visit(usersUserUidProjectsPost);
    visit(usersUserUidProjectsUidGet);
    visit(usersUserUidProjectsUidActionPost);
}

} // namespace operations
} // namespace kestrum::api
