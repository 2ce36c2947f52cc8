#include "halvane/services/page_sessions/page_session_tracker_cubit.h"
#include "halvane/services/server_time/server_time.h"
#include "halvane/services/usage_events/analytics_event_queue.h"
#include "halvane/services/usage_events/hv_analytics_events.h"
#include "halvane/services/usage_events/interaction_tracker.h"

#include "svc_test_support.h"

#include <nlohmann/json.hpp>

#include <QUuid>

using namespace halvane::services;
using kestrum::api::Json;
using kestrum::api::JsonObject;

namespace {

PracticeTaskSubmission submission()
{
    PracticeTaskSubmission s;
    s.lessonUid = QStringLiteral("l1");
    s.lessonStepUid = QStringLiteral("s1");
    s.status = PracticeTaskValidationStatus::passed;
    s.workedTimeSec = 42;
    s.failedAttempts = 2;
    s.pointsChunkBox = kestrum::common::Box3::fromCorners({0, 1.5, 2}, {3, 4, 5.25});
    return s;
}

TEST(HvAnalyticsEvents, PracticeEventsCarryTheBaseThenTheirOwnProperties)
{
    const LidarPracticeSubmitted lidar(submission(), 87.46, {QStringLiteral("car")});
    EXPECT_EQ(lidar.name(), QStringLiteral("semseg_practice_submitted"));
    EXPECT_EQ(
        lidar.properties().json().dump(),
        R"({"module_uid":"","lesson_uid":"l1","lesson_step_uid":"s1","status":"passed","worked_time_sec":42,)"
        R"("failed_attempts":2,"points_chunk_box":"0.0:1.5:2.0:3.0:4.0:5.25","agreement_percentage":87.4,"labels":["car"]})");
    EXPECT_EQ(LidarPracticeSubmitted(submission(), -12.36, {})
                  .properties()
                  .json()["agreement_percentage"],
              -12.3);

    PracticePolylineAnnotation annotation;
    annotation.points = {{1.234, 2.345, 3.0}, {0.005, -1.999, 10}};
    annotation.classifications = {{QStringLiteral("lane"), {{QStringLiteral("dashed"), {}}}}};
    const PointCloudPolylinePracticeSubmitted polyline(submission(), 1, 3, {}, 0.5, {annotation});
    const Json annotations = polyline.properties().json()["annotations"];
    EXPECT_EQ(
        annotations.dump(),
        R"([{"points":[1.23,2.35,3.0,0.01,-2.0,10.0],"object":null,"classifications":)"
        R"([{"label":"lane","downstream_classifications":[{"label":"dashed","downstream_classifications":[]}]}]}])");
}

TEST(HvAnalyticsEvents, PassThroughEventsKeepTheirMaps)
{
    const SequenceLoadPerformanceCompleted load(QStringLiteral("seq"), QStringLiteral("7"),
                                                JsonObject(Json{{"total_ms", 120}, {"frames", 5}}));
    EXPECT_EQ(load.properties().json().dump(),
              R"({"sequence_uid":"seq","dataset_id":"7","total_ms":120,"frames":5})");
    const ConnectionDiagnosticsCompleted diagnostics(3, 1, 900, JsonObject(Json{{"dns", "ok"}}));
    EXPECT_EQ(
        diagnostics.properties().json().dump(),
        R"({"success_count":3,"failure_count":1,"total_duration_ms":900,"checks":{"dns":"ok"}})");
}

class InteractionTrackerTest : public svc_test::ServiceFixture
{
protected:
    InteractionTrackerTest()
    {
        service.route("GET", "/time-sync/", testing_support::HttpResponse::json(503, "{}"));
    }

    ServerTime serverTime{*swagger, clock};
    AnalyticsEventQueue queue{*swagger, serverTime, clock, QStringLiteral("@kestrum.ai")};
};

TEST_F(InteractionTrackerTest, EventsStartFromTheBaseProperties)
{
    InteractionTracker tracker(queue);
    tracker.trackMenuSelection(QStringLiteral("Datasets"));
    tracker.trackFeatureUsed(
        JsonObject(Json{{"feature_name", "dataset_shared"}, {"dataset", "d1"}}));
    tracker.trackFilterApplied(QStringLiteral("lidar"));
    tracker.trackExport(QStringLiteral("coco"));
    CommonAnalyticsHv common(queue);
    kestrum::common::CommonAnalytics &shared = common;
    shared.trackEvent(kestrum::common::lidarCuboidCloneUsed(false));
    shared.trackEvent(kestrum::common::lidarCuboidCloneUsed(true));
    shared.trackEvent({QStringLiteral("SessionsListGoToLearning"), {}}); // accepted, dropped
    common.trackPlatformSpecificEvent(ConnectionDiagnosticsCompleted(1, 0, 5, JsonObject()));
    shared.trackPlatformSpecificEvent(QStringLiteral("app_event"), {{QStringLiteral("count"), 2}});

    const std::string token = PageSessionTrackerCubit::appInstanceToken().toStdString();
    struct Expected
    {
        const char *name;
        Json properties;
    };
    const Expected expected[] = {
        {"hv_menu_selection",
         {{"screen_name", ""},
          {"app_instance_token", token},
          {"menu_id", "left_nav"},
          {"selected_item", "Datasets"}}},
        {"hv_feature_used",
         {{"screen_name", ""},
          {"app_instance_token", token},
          {"feature_name", "dataset_shared"},
          {"dataset", "d1"}}},
        {"hv_filter_applied",
         {{"screen_name", ""},
          {"app_instance_token", token},
          {"filter_name", "dataset_filter"},
          {"filter_value", "lidar"}}},
        {"hv_export_initiated",
         {{"screen_name", ""}, {"app_instance_token", token}, {"export_type", "coco"}}},
        {"lidar_cuboid_clone_used", {{"clone_type", "entireTrack"}}},
        {"lidar_cuboid_clone_used", {{"clone_type", "currentFrame"}}},
        {"connection_diagnostics_completed",
         {{"success_count", 1},
          {"failure_count", 0},
          {"total_duration_ms", 5},
          {"checks", Json::object()}}},
        {"app_event", {{"count", 2}}},
    };
    ASSERT_EQ(queue.queuedCount(), static_cast<int>(std::size(expected)));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(queue.queued()[i].name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(queue.queued()[i].properties.json().dump(), expected[i].properties.dump());
    }
    EXPECT_EQ(QUuid::fromString(PageSessionTrackerCubit::appInstanceToken()).version(),
              QUuid::Random);
}

} // namespace
