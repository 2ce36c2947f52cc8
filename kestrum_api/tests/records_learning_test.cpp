// Learning modules and practice tasks, help categories and articles, models and their runs,
// usage events and the work-unit actions.

#include "records_case_table.h"

#include "kestrum_api/models/category.h"
#include "kestrum_api/models/client_event_create.h"
#include "kestrum_api/models/help_categories_get_response.h"
#include "kestrum_api/models/learning_module.h"
#include "kestrum_api/models/lesson_base.h"
#include "kestrum_api/models/model_prediction.h"
#include "kestrum_api/models/model_run.h"
#include "kestrum_api/models/models_get_response.h"
#include "kestrum_api/models/models_model_uid_integrations_get_response.h"
#include "kestrum_api/models/models_runs_get_response.h"
#include "kestrum_api/models/page_session_event_bulk_update.h"
#include "kestrum_api/models/page_session_event_duration_set.h"
#include "kestrum_api/models/practice_task_expand_request.h"
#include "kestrum_api/models/work_unit_claim_success.h"
#include "kestrum_api/models/work_unit_status_action.h"

#include <gtest/gtest.h>

namespace {

namespace api = kestrum::api;
using api::Json;
using records_cases::json;
using records_cases::ReadCase;
using records_cases::roundTrip;
using records_cases::with;

constexpr const char *kPage = R"({"next": null, "previous": null, "results": []})";

constexpr const char *kPractice = R"({"task_name": "cuboid", "dataset_uid": "d",
    "frame_uids": [], "thresholds": null, "title": null, "instructions": null,
    "points_chunk_box": null, "is_qc": false, "article_uid": null,
    "sequence_version_uid": null, "object_uids": [], "sequence_uid": null,
    "position_tolerance": null, "dimension_tolerance": null, "rotation_tolerance": null,
    "tolerance": null, "context_polyline_uids": []})";

const ReadCase kRecordsLearningCases[] = {
    // Learning.
    {"module without estimated time fails", roundTrip<api::LearningModule>(),
     R"({"title": "t", "order": 1})", std::nullopt, "LearningModule.estimated_time"},
    {"module order truncated", roundTrip<api::LearningModule>(),
     R"({"title": "t", "order": 2.7, "estimated_time": 5})",
     json(R"({"uid": null, "title": "t", "description": null, "type": null, "order": 2,
         "enabled": null, "is_required": null, "estimated_time": 5, "lessons": [],
         "article_uid": null})")},
    {"lesson without estimated time reads", roundTrip<api::LessonBase>(),
     R"({"title": "t", "order": 2.7})",
     json(R"({"uid": null, "title": "t", "description": null, "type": null, "lives": null,
         "estimated_time": null, "order": 2, "enabled": null, "summary_id": null})")},
    {"a lesson failing fails its module", roundTrip<api::LearningModule>(),
     R"({"title": "t", "order": 1, "estimated_time": 5, "lessons": [{"title": "l"}]})",
     std::nullopt, "LearningModule.lessons[0] > LessonBase.order"},
    {"practice request with its two required keys", roundTrip<api::PracticeTaskExpandRequest>(),
     R"({"task_name": "cuboid", "dataset_uid": "d"})", json(kPractice)},
    {"practice tolerances given as integers read as numbers",
     roundTrip<api::PracticeTaskExpandRequest>(),
     R"({"task_name": "cuboid", "dataset_uid": "d", "tolerance": 1, "is_qc": true,
         "thresholds": {"iou": 0.5}})",
     with(kPractice, R"({"tolerance": 1.0, "is_qc": true, "thresholds": {"iou": 0.5}})")},
    {"practice request without dataset fails", roundTrip<api::PracticeTaskExpandRequest>(),
     R"({"task_name": "cuboid"})", std::nullopt, "PracticeTaskExpandRequest.dataset_uid"},

    // Help.
    {"subcategory without name fails the tree", roundTrip<api::HelpCategoriesGet_Response>(),
     R"({"results": [{"name": "a", "subcategories": [{"name": "b",
         "subcategories": [{"uid": "c"}]}]}]})",
     std::nullopt,
     "HelpCategoriesGet$Response.results[0] > Category.subcategories[0] > "
     "Category.subcategories[0] > Category.name"},
    {"article without title fails its category", roundTrip<api::Category>(),
     R"({"name": "a", "articles": [{"uid": "x"}]})", std::nullopt,
     "Category.articles[0] > ArticleList.title"},

    // Models.
    {"run status any text", roundTrip<api::ModelRun>(), R"({"run_status": "Whatever Now"})",
     json(R"({"uid": null, "run_status": "Whatever Now", "type": null,
         "integration_uid": null, "dataset": [], "created_at": null, "updated_at": null})")},
    {"run dataset as a single object fails", roundTrip<api::ModelRun>(),
     R"({"dataset": {"dataset_uid": "d"}})", std::nullopt, "ModelRun.dataset"},
    {"prediction without its item fails", roundTrip<api::ModelPrediction>(),
     R"({"dataset_uid": "d"})", std::nullopt, "ModelPrediction.dataset_item_uid"},
    {"prediction without predictions", roundTrip<api::ModelPrediction>(),
     R"({"dataset_uid": "d", "dataset_item_uid": "i"})",
     json(R"({"dataset_uid": "d", "dataset_item_uid": "i", "predictions": null})")},
    {"model page drops a count", roundTrip<api::ModelsGet_Response>(), R"({"count": 2})",
     json(kPage)},
    {"integration page drops a count", roundTrip<api::ModelsModelUidIntegrationsGet_Response>(),
     R"({"count": 2})", json(kPage)},
    {"run page drops a count", roundTrip<api::ModelsRunsGet_Response>(), R"({"count": 2})",
     json(kPage)},
    {"help page drops a count", roundTrip<api::HelpCategoriesGet_Response>(), R"({"count": 2})",
     json(kPage)},

    // Usage events.
    {"event data empty object", roundTrip<api::ClientEventCreate>(),
     R"({"event_type": "open", "data": {}})",
     json(R"({"event_type": "open", "data": {}, "uid": null})")},
    {"event data number", roundTrip<api::ClientEventCreate>(),
     R"({"event_type": "open", "data": 3, "uid": "u"})",
     json(R"({"event_type": "open", "data": 3, "uid": "u"})")},
    {"event data text", roundTrip<api::ClientEventCreate>(),
     R"({"event_type": "open", "data": "x"})",
     json(R"({"event_type": "open", "data": "x", "uid": null})")},
    {"event data null fails", roundTrip<api::ClientEventCreate>(),
     R"({"event_type": "open", "data": null})", std::nullopt, "ClientEventCreate.data"},
    {"duration truncated", roundTrip<api::PageSessionEventDurationSet>(),
     R"({"uid": "u", "duration_ms": 1500.9, "update_time_ms": 2})",
     json(R"({"uid": "u", "duration_ms": 1500, "update_time_ms": 2})")},
    {"duration without update time fails", roundTrip<api::PageSessionEventDurationSet>(),
     R"({"uid": "u", "duration_ms": 1})", std::nullopt,
     "PageSessionEventDurationSet.update_time_ms"},
    {"bulk update with neither list", roundTrip<api::PageSessionEventBulkUpdate>(), "{}",
     json(R"({"new_events": [], "set_duration": []})")},
    {"bulk update element without data fails", roundTrip<api::PageSessionEventBulkUpdate>(),
     R"({"new_events": [{"uid": "u", "event_type": "page"}]})", std::nullopt,
     "PageSessionEventBulkUpdate.new_events[0] > PageSessionEventCreate.data"},

    // Work-unit actions.
    {"abandon without comment", roundTrip<api::WorkUnitStatusAction>(), "{}",
     json(R"({"comment": null})")},
    {"claim answer without url fails", roundTrip<api::WorkUnitClaimSuccess>(),
     R"({"assignee_uid": "a"})", std::nullopt, "WorkUnitClaimSuccess.url"},
    {"claim answer without assignee fails", roundTrip<api::WorkUnitClaimSuccess>(),
     R"({"url": "https://x"})", std::nullopt, "WorkUnitClaimSuccess.assignee_uid"},
};

TEST(RecordsLearning, ReadAndWriteByTheTable)
{
    records_cases::runReadCases(kRecordsLearningCases);
}

TEST(RecordsLearning, CategoriesNestToAnyDepthAndWriteBackInTheSameShape)
{
    const Json input = json(R"({"name": "root", "id": 1, "articles": [{"title": "a1", "id": 3}],
        "subcategories": [{"name": "c1", "subcategories": [{"name": "c2",
            "subcategories": [{"name": "c3", "articles": [{"title": "deep"}]}]}]},
        {"name": "c4"}]})");
    const api::Category root = api::Category::fromJson(input);
    ASSERT_EQ(root.subcategories.size(), 2u);
    const api::Category &c3 = root.subcategories[0].subcategories[0].subcategories[0];
    EXPECT_EQ(c3.name, QStringLiteral("c3"));
    ASSERT_EQ(c3.articles.size(), 1u);
    EXPECT_EQ(c3.articles[0].title, QStringLiteral("deep"));

    const Json written = root.toJson();
    const Json &deep =
        written.at("subcategories").at(0).at("subcategories").at(0).at("subcategories").at(0);
    EXPECT_EQ(deep, json(R"({"id": null, "uid": null, "name": "c3", "icon_name": null,
        "articles": [{"id": null, "uid": null, "title": "deep"}], "subcategories": []})"));
    const api::Category again = api::Category::fromJson(written);
    EXPECT_TRUE(again == root);
    EXPECT_EQ(again.hashCode(), root.hashCode());
    EXPECT_EQ(again.toJson(), written);

    // Changing one leaf changes equality of the whole tree.
    Json changed = written;
    changed["subcategories"][0]["subcategories"][0]["subcategories"][0]["name"] = "other";
    EXPECT_FALSE(api::Category::fromJson(changed) == root);
}

TEST(RecordsLearning, PracticeRequestBuiltInCodeWritesUnsetListsAsNull)
{
    // The learning repository fills the first fields and leaves the last seven unset.
    const api::PracticeTaskExpandRequest request{.taskName = QStringLiteral("cuboid"),
                                                 .datasetUid = QStringLiteral("d"),
                                                 .frameUids = std::vector<QString>{"f1"}};
    const Json written = request.toJson();
    EXPECT_EQ(written.at("frame_uids"), Json::array({"f1"}));
    EXPECT_TRUE(written.at("object_uids").is_null());
    EXPECT_TRUE(written.at("context_polyline_uids").is_null());
    EXPECT_TRUE(written.at("tolerance").is_null());
    EXPECT_EQ(written.size(), 17u);

    // "is_qc" reads as false when missing or null, yet a request built without it sends null.
    EXPECT_FALSE(request.isQc.has_value());
    EXPECT_TRUE(written.at("is_qc").is_null());
    const api::PracticeTaskExpandRequest read = api::PracticeTaskExpandRequest::fromJson(written);
    ASSERT_TRUE(read.isQc.has_value());
    EXPECT_FALSE(*read.isQc);
    EXPECT_FALSE(read == request);
}

} // namespace
