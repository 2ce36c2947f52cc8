#pragma once

// Learning, help, search, exports, models, licences, the server clock and client events.
// One row per operation: method, path template, query keys in wire order (key=value: sent
// with that value unless the caller gives another), operation id; the answer and body types
// are the template arguments.

#include "kestrum_api/extensions/api_response.h"
#include "kestrum_api/operations/service_operation.h"

#include <vector>

namespace kestrum::api {

struct ArticleRetrieve;
struct ClientEventCreate;
struct ExportsGet_Response;
struct HelpCategoriesGet_Response;
struct LicensesGet_Response;
struct ModelPrediction;
struct ModelRun;
struct ModelRunCreationItem;
struct ModelsGet_Response;
struct ModelsModelUidIntegrationsGet_Response;
struct ModelsRunsGet_Response;
struct PageSessionEventBulkUpdate;
struct PracticeTaskExpandRequest;
struct ResultExport;
struct Search;
struct TimeSyncResponse;

namespace operations {

inline constexpr ServiceOperation<JsonValue, PracticeTaskExpandRequest>
    learningPracticeTasksExpandPost{{"learningPracticeTasksExpandPost", "POST",
                                     "/learning/practice-tasks/expand/", "",
                                     "learning_practice_task_expand"}};
inline constexpr ServiceOperation<ArticleRetrieve> helpArticlesUidGet{
    {"helpArticlesUidGet", "GET", "/help/articles/{uid}/", "", "help_articles_read"}};
inline constexpr ServiceOperation<HelpCategoriesGet_Response> helpCategoriesGet{
    {"helpCategoriesGet", "GET", "/help/categories/", "ordering,cursor,limit",
     "help_categories_list"}};
inline constexpr ServiceOperation<Search> searchGet{
    {"searchGet", "GET", "/search/", "q,dataset_slug,limit", "search_list"}};
inline constexpr ServiceOperation<ExportsGet_Response> exportsGet{
    {"exportsGet", "GET", "/exports/", "ordering,cursor,limit,order,reverse", "exports_list"}};
inline constexpr ServiceOperation<ResultExport, ResultExport> exportsPost{
    {"exportsPost", "POST", "/exports/", "", "exports_create"}};
inline constexpr ServiceOperation<ModelsGet_Response> modelsGet{
    {"modelsGet", "GET", "/models/", "ordering,cursor,limit,order,reverse", "models_list"}};
inline constexpr ServiceOperation<ModelsModelUidIntegrationsGet_Response>
    modelsModelUidIntegrationsGet{
        {"modelsModelUidIntegrationsGet", "GET", "/models/{modelUid}/integrations/",
         "ordering,cursor,limit,order,reverse", "models_integrations_list"}};
inline constexpr ServiceOperation<std::vector<ModelRun>, std::vector<ModelRunCreationItem>>
    modelsIntegrationsIntegrationUidPredictPost{{"modelsIntegrationsIntegrationUidPredictPost",
                                                 "POST",
                                                 "/models/integrations/{integrationUid}/predict/",
                                                 "", "models_integrations_predict_create"}};
inline constexpr ServiceOperation<ModelsRunsGet_Response> modelsRunsGet{
    {"modelsRunsGet", "GET", "/models/runs/",
     "ordering,cursor,limit,integration_uid,dataset_item_uid", "models_runs_list"}};
inline constexpr ServiceOperation<std::vector<ModelPrediction>> modelsRunsUidPredictionsGet{
    {"modelsRunsUidPredictionsGet", "GET", "/models/runs/{uid}/predictions/",
     "ordering,cursor,limit,dataset_uid,dataset_item_uid", "models_runs_predictions_list"}};
inline constexpr ServiceOperation<LicensesGet_Response> licensesGet{
    {"licensesGet", "GET", "/licenses/", "ordering,cursor,limit,order,reverse", "licenses_list"}};
inline constexpr ServiceOperation<TimeSyncResponse> timeSyncGet{
    {"timeSyncGet", "GET", "/time-sync/", "", "time-sync_list", "Time Synchronisation", ""}};
inline constexpr ServiceOperation<std::vector<ClientEventCreate>, std::vector<ClientEventCreate>>
    clientEventsBulkPost{{"clientEventsBulkPost", "POST", "/client-events-bulk/", "",
                          "bulk_create_events", "bulk_create_events", ""}};
inline constexpr ServiceOperation<PageSessionEventBulkUpdate, PageSessionEventBulkUpdate>
    clientEventsPageSessionBulkPost{
        {"clientEventsPageSessionBulkPost", "POST", "/client-events-page-session-bulk/", "",
         "bulk_update_page_session_events", "bulk_update_page_session_events", ""}};

// The maintenance notice; sent through the unauthenticated client.
inline constexpr ServiceOperation<JsonValue> maintenanceStatusGet{
    {"maintenanceStatusGet", "GET", "/maintenance-status/", "", "maintenance-status_list"}};

// Calls visit(operation) for every operation above, in table order.
template <typename Visit> void forEachServiceOperation(Visit &&visit)
{
    visit(learningPracticeTasksExpandPost);
    visit(helpArticlesUidGet);
    visit(helpCategoriesGet);
    visit(searchGet);
    visit(exportsGet);
    visit(exportsPost);
    visit(modelsGet);
    visit(modelsModelUidIntegrationsGet);
    visit(modelsIntegrationsIntegrationUidPredictPost);
    visit(modelsRunsGet);
    visit(modelsRunsUidPredictionsGet);
    visit(licensesGet);
    visit(timeSyncGet);
    visit(maintenanceStatusGet);
    visit(clientEventsBulkPost);
    visit(clientEventsPageSessionBulkPost);
}

} // namespace operations
} // namespace kestrum::api
