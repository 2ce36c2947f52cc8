#pragma once

// Work sessions, task results and reviews, payouts, work batches and units, and spreadsheet tasks.
// One row per operation: method, path template, query keys in wire order (key=value: sent
// with that value unless the caller gives another), operation id; the answer and body types
// are the template arguments.

#include "kestrum_api/extensions/api_response.h"
#include "kestrum_api/operations/service_operation.h"

#include <vector>

namespace kestrum::api {

struct ClaimSession;
struct CompleteSequenceTask;
struct GoogleSheetStatusUpdate;
struct History;
struct SessionGeneralInfo;
struct SpreadsheetTaskGetDuration;
struct SpreadsheetTaskSubmitDuration;
struct UsersUidPayoutsGet_Response;
struct UsersUserUidAvailableWorkBatchesGet_Response;
struct UsersUserUidInProgressWorkUnitsGet_Response;
struct UsersUserUidSessionsGet_Response;
struct UsersUserUidWorkBatchesWorkBatchUidAvailableWorkUnitsGet_Response;
struct WorkUnitClaimSuccess;
struct WorkUnitListItem;
struct WorkUnitStatusAction;

namespace operations {

inline constexpr ServiceOperation<ClaimSession, JsonObject>
    sessionDefinitionsSessionDefinitionUidClaimPost{
        {"sessionDefinitionsSessionDefinitionUidClaimPost", "POST",
         "/session-definitions/{sessionDefinitionUid}/claim/", "", "session-definitions_claim"}};
inline constexpr ServiceOperation<SessionGeneralInfo> sessionsSessionUidGet{
    {"sessionsSessionUidGet", "GET", "/sessions/{sessionUid}/", "", "sessions_read"}};
inline constexpr ServiceOperation<UsersUserUidSessionsGet_Response> usersUserUidSessionsGet{
    {"usersUserUidSessionsGet", "GET", "/users/{userUid}/sessions/", "ordering,cursor,limit,date",
     "users_sessions_list"}};
inline constexpr ServiceOperation<JsonValue> usersUserUidSessionsSessionUidFinishPost{
    {"usersUserUidSessionsSessionUidFinishPost", "POST",
     "/users/{userUid}/sessions/{sessionUid}/finish/", "", "users_sessions_finish"}};
inline constexpr ServiceOperation<JsonValue> usersUserUidSessionsSessionUidAbandonPost{
    {"usersUserUidSessionsSessionUidAbandonPost", "POST",
     "/users/{userUid}/sessions/{sessionUid}/abandon/", "", "users_sessions_abandon"}};
inline constexpr ServiceOperation<History> usersUserUidHistoryGet{
    {"usersUserUidHistoryGet", "GET", "/users/{userUid}/history/", "date_from,date_to",
     "users_history_list"}};
inline constexpr ServiceOperation<History> usersUserUidHistoryAllGet{
    {"usersUserUidHistoryAllGet", "GET", "/users/{userUid}/history-all/", "before",
     "users_history-all_list"}};
inline constexpr ServiceOperation<UsersUidPayoutsGet_Response> usersUidPayoutsGet{
    {"usersUidPayoutsGet", "GET", "/users/{uid}/payouts/",
     "ordering,cursor,limit,include_pending=false", "users_payouts_list"}};
inline constexpr ServiceOperation<CompleteSequenceTask, CompleteSequenceTask>
    sequencesSequenceUidTasksTaskUidCompletePost{
        {"sequencesSequenceUidTasksTaskUidCompletePost", "POST",
         "/sequences/{sequenceUid}/tasks/{taskUid}/complete/", "",
         "sequences_tasks_complete_create"}};
inline constexpr ServiceOperation<CompleteSequenceTask, CompleteSequenceTask>
    sequencesSequenceUidResultsResultUidCompleteReviewPost{
        {"sequencesSequenceUidResultsResultUidCompleteReviewPost", "POST",
         "/sequences/{sequenceUid}/results/{resultUid}/complete-review/", "",
         "sequences_results_complete-review_create"}};
inline constexpr ServiceOperation<UsersUserUidAvailableWorkBatchesGet_Response>
    usersUserUidAvailableWorkBatchesGet{
        {"usersUserUidAvailableWorkBatchesGet", "GET", "/users/{userUid}/available-work-batches/",
         "ordering,cursor,limit", "users_available-work-batches_list"}};
inline constexpr ServiceOperation<UsersUserUidWorkBatchesWorkBatchUidAvailableWorkUnitsGet_Response>
    usersUserUidWorkBatchesWorkBatchUidAvailableWorkUnitsGet{
        {"usersUserUidWorkBatchesWorkBatchUidAvailableWorkUnitsGet", "GET",
         "/users/{userUid}/work-batches/{workBatchUid}/available-work-units/",
         "ordering,cursor,limit", "users_work-batches_available-work-units_list"}};
inline constexpr ServiceOperation<UsersUserUidInProgressWorkUnitsGet_Response>
    usersUserUidInProgressWorkUnitsGet{
        {"usersUserUidInProgressWorkUnitsGet", "GET", "/users/{userUid}/in-progress-work-units/",
         "ordering,cursor,limit", "users_in-progress-work-units_list"}};
inline constexpr ServiceOperation<WorkUnitListItem> usersMeAssignedWorkUnitsWorkUnitUidGet{
    {"usersMeAssignedWorkUnitsWorkUnitUidGet", "GET",
     "/users/me/assigned-work-units/{workUnitUid}/", "", "users_me_assigned-work-units_read"}};
inline constexpr ServiceOperation<WorkUnitClaimSuccess> workUnitsUidClaimPost{
    {"workUnitsUidClaimPost", "POST", "/work-units/{uid}/claim/", "", "work_unit_claim",
     "Work Batch - Coworker", "Bearer,API-Key"}};
inline constexpr ServiceOperation<WorkUnitListItem> workUnitsUidCompletePost{
    {"workUnitsUidCompletePost", "POST", "/work-units/{uid}/complete/", "", "work_unit_complete",
     "Work Batch - Coworker", "Bearer,API-Key"}};
inline constexpr ServiceOperation<WorkUnitListItem, WorkUnitStatusAction> workUnitsUidAbandonPost{
    {"workUnitsUidAbandonPost", "POST", "/work-units/{uid}/abandon/", "", "work_unit_abandon",
     "Work Batch - Coworker", "Bearer,API-Key"}};
inline constexpr ServiceOperation<WorkUnitListItem, WorkUnitStatusAction> workUnitsUidReportPost{
    {"workUnitsUidReportPost", "POST", "/work-units/{uid}/report/", "", "work_unit_report",
     "Work Batch - Coworker", "Bearer,API-Key"}};
inline constexpr ServiceOperation<SpreadsheetTaskSubmitDuration, SpreadsheetTaskSubmitDuration>
    durationSubmitDurationPost{{"durationSubmitDurationPost", "POST", "/duration/submit-duration/",
                                "", "duration_submit_duration"}};
inline constexpr ServiceOperation<SpreadsheetTaskGetDuration>
    durationSpreadsheetTaskUidGetDurationGet{{"durationSpreadsheetTaskUidGetDurationGet", "GET",
                                              "/duration/{spreadsheetTaskUid}/get-duration/",
                                              "ordering,cursor,limit",
                                              "duration_get_submitted_duration"}};
inline constexpr ServiceOperation<JsonValue> coworkersGoogleSheetsAvailableTasksGet{
    {"coworkersGoogleSheetsAvailableTasksGet", "GET", "/coworkers/google-sheets-available-tasks/",
     "ordering,cursor,limit", "coworkers_google-sheets-available-tasks_list"}};
inline constexpr ServiceOperation<GoogleSheetStatusUpdate, GoogleSheetStatusUpdate>
    coworkersUpdateGoogleSheetTaskStatusPost{{"coworkersUpdateGoogleSheetTaskStatusPost", "POST",
                                              "/coworkers/update-google-sheet-task-status/", "",
                                              "coworkers_update_task_status"}};

// Calls visit(operation) for every operation above, in table order.
template <typename Visit> void forEachWorkOperation(Visit &&visit)
{
    visit(sessionDefinitionsSessionDefinitionUidClaimPost);
    visit(sessionsSessionUidGet);
    visit(usersUserUidSessionsGet);
    visit(usersUserUidSessionsSessionUidFinishPost);
    visit(usersUserUidSessionsSessionUidAbandonPost);
    visit(usersUserUidHistoryGet);
    visit(usersUserUidHistoryAllGet);
    visit(usersUidPayoutsGet);
    visit(sequencesSequenceUidTasksTaskUidCompletePost);
    visit(sequencesSequenceUidResultsResultUidCompleteReviewPost);
    visit(usersUserUidAvailableWorkBatchesGet);
    visit(usersUserUidWorkBatchesWorkBatchUidAvailableWorkUnitsGet);
    visit(usersUserUidInProgressWorkUnitsGet);
    visit(usersMeAssignedWorkUnitsWorkUnitUidGet);
    visit(workUnitsUidClaimPost);
    visit(workUnitsUidCompletePost);
    visit(workUnitsUidAbandonPost);
    visit(workUnitsUidReportPost);
    visit(durationSubmitDurationPost);
    visit(durationSpreadsheetTaskUidGetDurationGet);
    visit(coworkersGoogleSheetsAvailableTasksGet);
    visit(coworkersUpdateGoogleSheetTaskStatusPost);
}

} // namespace operations
} // namespace kestrum::api
