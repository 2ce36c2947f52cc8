// Metrics records: project and station metrics, session counters, session-definition metrics,
// the work-tracking blocks and the station metrics of the project-builder graph.

#include "records_test_support.h"

#include "kestrum_api/models/project_metrics.h"
#include "kestrum_api/models/session_definition_metrics_classification_by.h"
#include "kestrum_api/models/session_definition_metrics_industry.h"
#include "kestrum_api/models/session_definitions_metrics_get_response.h"
#include "kestrum_api/models/work_tracking_v_1metrics.h"
#include "kestrum_api/models/work_tracking_v_1new_annotations_duration.h"
#include "kestrum_api/records/station_metrics_serializer.h"

namespace {

namespace api = kestrum::api;
using api::Json;
using records_test::expectRoundTrip;
using records_test::readError;
using records_test::rewrite;

std::string sessionCounters(int base)
{
    std::string out = "{";
    const char *const states[] = {"pending", "ready", "assigned", "finished", "abandoned"};
    int n = base;
    for (const char *state : states) {
        for (const char *what : {"session", "task", "item"}) {
            if (out.size() > 1)
                out += ", ";
            out += std::string("\"") + state + "_" + what + "_count\": " + std::to_string(n++);
        }
    }
    return out + "}";
}

TEST(RecordsMetrics, ProjectMetricsRoundTrip)
{
    const auto metrics = expectRoundTrip<api::ProjectMetrics>(R"({
      "total": {"total_assets": 1840, "completed_assets": 920, "annotators_worked_time_sec": 360000,
                "reviewers_worked_time_sec": 72000, "eta": "2024-07-01T00:00:00.000Z"},
      "stations": [{"uid": "st-1", "task_name": "cuboid 3d", "subject": "vessel",
                    "accepted_results_count": 900, "pending_results_count": 20, "rejected_result_count": 5,
                    "processed_items_with_accepted_result_count": 880,
                    "known_labels": {"1": {"name": "vessel"}}},
                   {"uid": null, "task_name": "review", "subject": null, "accepted_results_count": 0,
                    "pending_results_count": 0, "rejected_result_count": 0,
                    "processed_items_with_accepted_result_count": 0, "known_labels": {}}]})");
    ASSERT_EQ(metrics.stations.size(), 2U);
    EXPECT_TRUE(metrics.stations[1].knownLabels.has_value());

    EXPECT_EQ(rewrite<api::ProjectMetrics>("{}"),
              Json::parse(R"({"total": null, "stations": []})"));
    const Json nullLabels = rewrite<api::ProjectMetrics>(R"({"stations": [{"task_name": "t",
        "accepted_results_count": 0, "pending_results_count": 0, "rejected_result_count": 0,
        "processed_items_with_accepted_result_count": 0, "known_labels": null}]})");
    EXPECT_TRUE(nullLabels.at("stations").at(0).at("known_labels").is_null());
    EXPECT_NE(readError<api::ProjectMetrics>(R"({"stations": [{"task_name": "t",
        "accepted_results_count": 0, "pending_results_count": 0, "rejected_result_count": 0,
        "processed_items_with_accepted_result_count": 0, "known_labels": []}]})")
                  .find("known_labels"),
              std::string::npos);
    EXPECT_NE(readError<api::ProjectMetrics>(R"({"total": {"total_assets": 1, "completed_assets": 1,
        "annotators_worked_time_sec": 1}})")
                  .find("ProjectMetricsTotal.reviewers_worked_time_sec"),
              std::string::npos);
}

std::string definitionMetrics(const std::string &taskName)
{
    return R"({"uid": "sd-1", "task_name": )" + taskName + R"(, "is_review_task": false,
      "has_sessions": true, "session_task_count": 20, "session_duration": 3600, "can_be_matched": true,
      "can_be_assigned": null, "session_count": 12, "pending_sessions": 1, "ready_sessions": 2,
      "assigned_sessions": 3, "finished_sessions": 5, "abandoned_sessions": 1,
      "pending_session_estimated_tasks": 20, "ready_session_estimated_tasks": 40,
      "assigned_session_estimated_tasks": 60, "finished_session_estimated_tasks": 100,
      "abandoned_session_estimated_tasks": 20,
      "projects": [{"uid": "p-1", "name": "Harbour boxes", "task_type": "point-cloud-objects", "status": "paused",
                    "is_active": false, "visibility": "public", "is_imported": null, "owner_name": "seaport",
                    "short_description": null, "industry_icon": null, "task_time_cap_seconds": null}],
      "modifiers": [{"name": "night", "include": true}, {"name": "rain", "include": null}],
      "scope": "frame", "classification_by": {"name": "Vehicle type", "icon_name": "car"},
      "industry": {"name": "Maritime", "icon_name": null},
      "subject": {"name": "vessel", "name_plural": "vessels", "icon_name": "ship"}})";
}

TEST(RecordsMetrics, SessionDefinitionMetricsPage)
{
    const auto page = expectRoundTrip<api::SessionDefinitionsMetricsGet_Response>(
        R"({"next": null, "previous": "https://api.example.com/session-definitions/metrics/?cursor=a",
            "results": [)" +
        definitionMetrics(R"("cuboid 3d")") + "]}");
    EXPECT_EQ(page.results.at(0).taskName, api::SessionDefinitionMetricsTaskName::cuboid3d);

    const Json unknownTask =
        rewrite<api::SessionDefinitionMetrics>(definitionMetrics(R"("lasso")"));
    EXPECT_TRUE(unknownTask.at("task_name").is_null());

    const Json counted = rewrite<api::SessionDefinitionsMetricsGet_Response>(R"({"count": 3})");
    EXPECT_FALSE(counted.contains("count"));
    EXPECT_EQ(counted, Json::parse(R"({"next": null, "previous": null, "results": []})"));

    Json missing = Json::parse(definitionMetrics("null"));
    missing.erase("has_sessions");
    EXPECT_NE(readError<api::SessionDefinitionMetrics>(missing.dump()).find("has_sessions"),
              std::string::npos);
}

TEST(RecordsMetrics, IndustryAndClassificationWriteAlikeButDiffer)
{
    const api::SessionDefinitionMetricsIndustry industry{.name = QStringLiteral("Maritime")};
    const api::SessionDefinitionMetricsClassificationBy kind{.name = QStringLiteral("Maritime")};
    const Json written = industry.toJson();
    ASSERT_EQ(written.size(), 2U);
    EXPECT_EQ(written.begin().key(), "name");
    EXPECT_EQ((++written.begin()).key(), "icon_name");
    EXPECT_EQ(written, kind.toJson());
    EXPECT_NE(industry.hashCode(), kind.hashCode());
}

TEST(RecordsMetrics, WorkTrackingBlocks)
{
    expectRoundTrip<api::WorkTrackingV1Metrics>(R"({"version": 1, "total_points": 240000,
        "annotated_points": 1200, "pending_points": 0, "annotated_points_per_label": {}})");
    for (const char *labels : {"", R"(, "annotated_points_per_label": null)",
                               R"(, "annotated_points_per_label": [1])"}) {
        SCOPED_TRACE(labels);
        EXPECT_NE(readError<api::WorkTrackingV1Metrics>(
                      std::string(R"({"version": 1, "total_points": 1, "annotated_points": 1,
                                      "pending_points": 0)") +
                      labels + "}")
                      .find("annotated_points_per_label"),
                  std::string::npos);
    }
    const Json duration = rewrite<api::WorkTrackingV1NewAnnotationsDuration>(
        R"({"unit": "ms", "total": 100, "per_result": 2.75, "per_frame": 9})");
    EXPECT_EQ(duration, Json::parse(R"({"unit": "ms", "total": 100, "per_result": 2})"));
}

TEST(RecordsMetrics, StationMetricsFromTheBuilderGraph)
{
    const api::StationMetrics empty = api::StationMetricsSerializer::fromJson(Json::object());
    EXPECT_EQ(empty, api::StationMetrics{});

    const api::StationMetrics station = api::StationMetricsSerializer::fromJson(Json::parse(
        R"({"label": "Boxes", "sessionDefinitionUid": "sd-1", "reviewSessionDefinitionUid": null,
            "metrics": )" +
        sessionCounters(1) + R"(, "reviewMetrics": )" + sessionCounters(100) +
        R"(, "session_definition_uid": "ignored"})"));
    EXPECT_EQ(station.sessionDefinitionUid, QStringLiteral("sd-1"));
    EXPECT_FALSE(station.reviewSessionDefinitionUid);
    ASSERT_TRUE(station.metrics);
    EXPECT_EQ(station.metrics->pendingSessionCount, 1);
    EXPECT_EQ(station.metrics->abandonedItemCount, 15);
    ASSERT_TRUE(station.reviewMetrics);
    EXPECT_EQ(station.reviewMetrics->readyTaskCount, 104);

    const api::StationMetrics snake = api::StationMetricsSerializer::fromJson(
        Json::parse(R"({"session_definition_uid": "sd-1", "review_metrics": {}})"));
    EXPECT_EQ(snake, api::StationMetrics{});

    struct Case
    {
        const char *input;
        const char *errorPart;
    };
    const Case failures[] = {
        {R"({"metrics": {}})", "StationMetrics.metrics > SessionMetrics.pending_session_count"},
        {R"({"reviewMetrics": [1]})", "StationMetrics.reviewMetrics"},
        {R"({"sessionDefinitionUid": 7})", "StationMetrics.sessionDefinitionUid"},
        {R"([])", "StationMetrics"},
    };
    for (const Case &c : failures) {
        SCOPED_TRACE(c.input);
        try {
            (void)api::StationMetricsSerializer::fromJson(Json::parse(c.input));
            ADD_FAILURE() << "read did not fail";
        } catch (const api::ApiReadError &error) {
            EXPECT_NE(std::string(error.what()).find(c.errorPart), std::string::npos)
                << error.what();
        }
    }
}

} // namespace
