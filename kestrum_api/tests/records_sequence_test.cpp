// Sequence records: the detail with its frames, the list page, results, status transitions,
// metrics and the update answer; chunks, status history, versions and the small bodies of
// sequence result operations.

#include "records_test_support.h"

#include "kestrum_api/models/complete_sequence_task.h"
#include "kestrum_api/models/dataset_sequence_item_available_status_transitions.h"
#include "kestrum_api/models/dataset_sequence_item_retrieve.h"
#include "kestrum_api/models/dataset_sequence_item_sequence_result.h"
#include "kestrum_api/models/datasets_owner_name_dataset_slug_sequences_get_response.h"
#include "kestrum_api/models/datasets_owner_name_dataset_slug_sequences_uid_metrics_get_response.h"
#include "kestrum_api/models/datasets_owner_name_dataset_slug_sequences_uid_patch_response.h"
#include "kestrum_api/models/history_item.h"
#include "kestrum_api/models/lidar_sequence_chunk.h"
#include "kestrum_api/models/result_update_object_uid.h"
#include "kestrum_api/models/sequence_status_history_item.h"
#include "kestrum_api/models/sequences_sequence_uid_versions_get_response.h"
#include "kestrum_api/models/update_result_qc_status.h"

namespace {

namespace api = kestrum::api;
using api::Json;
using records_test::expectRoundTrip;
using records_test::readError;
using records_test::rewrite;

std::string frame(int index)
{
    const std::string i = std::to_string(index);
    return R"({"uid": "fr-)" + i + R"(", "index": )" + i + R"(, "key": "000)" + i +
           R"(", "asset_url": "https://cdn.example.com/seq-12/000)" + i + R"(.pcd",
      "image_urls": ["https://cdn.example.com/seq-12/cam_front/000)" +
           i + R"(.jpg"],
      "gpu_texture_urls": [], "phase_1_labels_url": null, "phase_1_colors_url": null,
      "phase_1_intensities_url": "https://cdn.example.com/seq-12/i/000)" +
           i + R"(.bin",
      "phase_1_cuboids_url": null, "total_points": 120000,
      "frame_box": {"min_x": -50.0, "min_y": -50.0, "min_z": -3.0, "max_x": 50.0, "max_y": 50.0, "max_z": 8.0},
      "export_snippet": {},
      "calibration_data": {"dx": 0.0, "dy": 0.0, "dz": 0.0, "qx": 0.0, "qy": 0.0, "qz": 0.0, "qw": 1.0,
                           "frame_index": )" +
           i + R"(, "reference_figures": []},
      "camera_calibration_data": {"cam_front": {"dx": 1.2, "dy": 0.0, "dz": 1.6, "qx": 0.0, "qy": 0.0,
                                                "qz": 0.0, "qw": 1.0, "sensor_id": "cam_front"},
                                  "cam_odd": [1, 2, 3]},
      "sensor_position": {"x": 10.5, "y": -2.0, "z": 0.3},
      "sensor_heading": {"x": 0.0, "y": 0.0, "z": 0.0, "w": 1.0}})";
}

const char *const kLabel = R"({"uid": "lb-1", "code": 3, "name": "vessel", "color": "#00ff00",
    "icon_name": "ship", "article_uid": null, "locked": false, "is_countable": true})";

std::string detailFixture()
{
    return R"({"uid": "seq-12", "key": "harbour/run-003", "status": "pending_approval",
      "predefined_labels": [)" +
           std::string(kLabel) + R"(], "frames": [)" + frame(0) + "," + frame(1) + R"(],
      "metrics": {"completion": 0.4}, "dataset_uid": "ds-7f3a", "allow_lidar_calibration": true,
      "lidar_calibration_enabled": false, "camera_calibration_enabled": null,
      "crop_data": null, "coc_timeline": [3, "handover", {"by": "ana"}]})";
}

TEST(RecordsSequence, DetailWithFramesRoundTrips)
{
    const api::DatasetSequenceItemRetrieve detail =
        expectRoundTrip<api::DatasetSequenceItemRetrieve>(detailFixture());
    EXPECT_EQ(detail.status, api::DatasetSequenceItemRetrieveStatus::pendingApproval);
    ASSERT_EQ(detail.frames.size(), 2U);
    ASSERT_TRUE(detail.frames[1].calibrationData);
    EXPECT_EQ(detail.frames[1].calibrationData->frameIndex, 1);
    ASSERT_EQ(detail.predefinedLabels.size(), 1U);
    EXPECT_EQ(detail.predefinedLabels[0].code, 3);
}

TEST(RecordsSequence, FrameIgnoresVersionAndGroundKeys)
{
    Json withExtras = Json::parse(frame(4));
    const api::DatasetSequenceFrame plain = api::DatasetSequenceFrame::fromJson(withExtras);
    withExtras["asset_version"] = 3;
    withExtras["phase_1_labels_version"] = 2;
    withExtras["phase_1_intensities_version"] = 1;
    withExtras["phase_1_ground_url"] = "https://cdn.example.com/g.bin";
    withExtras["phase_1_ground_version"] = 1;
    const api::DatasetSequenceFrame extended = api::DatasetSequenceFrame::fromJson(withExtras);
    EXPECT_TRUE(extended == plain);
    EXPECT_FALSE(extended.toJson().contains("asset_version"));
    EXPECT_EQ(extended.toJson(), Json::parse(frame(4)));
}

TEST(RecordsSequence, DetailEdgeCases)
{
    struct Case
    {
        const char *name;
        const char *find;
        const char *replace;
        const char *errorPart; // nullptr: reads
    };
    const Case cases[] = {
        {"null timeline element fails the detail", R"("coc_timeline": [3,)",
         R"("coc_timeline": [null,)", "coc_timeline[0]"},
        {"unknown status reads as absent", R"("status": "pending_approval")",
         R"("status": "Pending_Approval")", nullptr},
        {"one frame without asset url fails the detail",
         R"("asset_url": "https://cdn.example.com/seq-12/0001.pcd",)", "",
         "frames[1] > DatasetSequenceFrame.asset_url"},
        {"frame box must be an object", R"("frame_box": {)", R"("frame_box": "box", "unused": {)",
         "frames[0] > DatasetSequenceFrame.frame_box"},
        {"detail needs a key", R"("key": "harbour/run-003",)", "",
         "DatasetSequenceItemRetrieve.key"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string input = detailFixture();
        const auto at = input.find(c.find);
        ASSERT_NE(at, std::string::npos);
        input.replace(at, std::string(c.find).size(), c.replace);
        if (c.errorPart) {
            EXPECT_NE(readError<api::DatasetSequenceItemRetrieve>(input).find(c.errorPart),
                      std::string::npos);
            continue;
        }
        EXPECT_TRUE(rewrite<api::DatasetSequenceItemRetrieve>(input).at("status").is_null());
    }
}

TEST(RecordsSequence, ListPageResultsTransitionsAndUpdateAnswer)
{
    const auto page = expectRoundTrip<api::DatasetsOwnerNameDatasetSlugSequencesGet_Response>(R"({
      "next": "https://api.example.com/datasets/seaport/harbour/sequences/?cursor=abc", "previous": null,
      "results": [{"uid": "seq-12", "custom_uuid": null, "key": "harbour/run-003", "status": "rework_required",
                   "featured_image": "https://cdn.example.com/f.jpg", "number_of_frames": 300,
                   "views": [{"key": "cam_front", "load": "lazy", "metrics": null}],
                   "crop_data": {"crop_annotations_in_2d": [], "crop_annotations_polygon_mask": [], "where": "sequence"}}]})");
    EXPECT_EQ(page.results.at(0).status, api::DatasetSequenceItemListStatus::reworkRequired);
    EXPECT_NE(readError<api::DatasetsOwnerNameDatasetSlugSequencesGet_Response>(
                  R"({"results": [{"key": "k", "views": [{"key": "v"}]}]})")
                  .find("DatasetSequenceView.load"),
              std::string::npos);

    const Json result = rewrite<api::DatasetSequenceItemSequenceResult>(
        R"({"data": {"box": [1, 2]}, "duration": 12.9, "qc_status": "accepted"})");
    EXPECT_TRUE(result.at("task_name").is_null());
    EXPECT_TRUE(result.at("qc_status").is_null());
    EXPECT_EQ(result.at("duration"), 12);
    expectRoundTrip<api::DatasetSequenceItemSequenceResult>(R"({"id": 9, "data": [], "task_name":
        "cuboid 3d", "duration": 30, "object_uuid": "o", "qc_status": "in_review", "frame_index": 2})");
    for (const char *input :
         {R"({"duration": 1})", R"({"data": null, "duration": 1})", R"({"data": 1})"}) {
        SCOPED_TRACE(input);
        readError<api::DatasetSequenceItemSequenceResult>(input);
    }

    const auto transitions = api::DatasetSequenceItemAvailableStatusTransitions::fromJson(
        Json::parse(R"({"available_status_transitions": ["completed", "done", 4]})"));
    using T = api::DatasetSequenceItemAvailableStatusTransitionsAvailableStatusTransitions;
    EXPECT_EQ(
        transitions.availableStatusTransitions,
        (std::vector<T>{T::completed, T::swaggerGeneratedUnknown, T::swaggerGeneratedUnknown}));

    for (const char *status : {"completed", "archived-by-ops", ""}) {
        SCOPED_TRACE(status);
        const std::string input = std::string(R"({"status": ")") + status + "\"}";
        EXPECT_EQ(rewrite<api::DatasetsOwnerNameDatasetSlugSequencesUidPatch_Response>(input),
                  Json::parse(input));
    }
    readError<api::DatasetsOwnerNameDatasetSlugSequencesUidPatch_Response>("{}");
}

const char *const kMetrics = R"({"start_time": 1717230000, "time_active": 5400.5,
    "submissions_count": 3.9, "total_points": 120000, "mean_work_time_per_submission": 1800,
    "mean_work_time_per_point": 0.045, "contributing_annotator_count": 2, "total_work_time": 5400.5,
    "relabel_frequency": {"vessel": 2}, "annotated_points_percentage_by_coworker": {"ana": 0.6}})";

TEST(RecordsSequence, MetricsEntriesAreStrict)
{
    const Json page = rewrite<api::DatasetsOwnerNameDatasetSlugSequencesUidMetricsGet_Response>(
        std::string(R"({"results": [)") + kMetrics + "]}");
    const Json &entry = page.at("results").at(0);
    EXPECT_TRUE(entry.at("start_time").is_number_float());
    EXPECT_EQ(entry.at("start_time").get<double>(), 1717230000.0);
    EXPECT_EQ(entry.at("submissions_count"), 3);

    Json missing = Json::parse(kMetrics);
    missing.erase("relabel_frequency");
    const std::string message =
        readError<api::DatasetsOwnerNameDatasetSlugSequencesUidMetricsGet_Response>(
            R"({"results": [)" + missing.dump() + "]}");
    EXPECT_NE(message.find("DatasetSequenceItemMetricsRetrieve.relabel_frequency"),
              std::string::npos);
}

TEST(RecordsSequence, ChunkStatusHistoryAndVersions)
{
    const auto chunk = expectRoundTrip<api::LidarSequenceChunk>(
        R"({"sequence_uid": "seq-12", "predefined_labels": [)" + std::string(kLabel) +
        R"(], "chunk_box": "{\"min_x\": -50}", "frame_count": 1, "total_points": 120000,
            "frames": [)" +
        frame(0) + "]}");
    EXPECT_EQ(chunk.frames.size(), 1U);
    readError<api::LidarSequenceChunk>(R"({"sequence_uid": "s"})");
    readError<api::LidarSequenceChunk>(R"({"chunk_box": {"min_x": 1}})");

    expectRoundTrip<api::SequenceStatusHistoryItem>(R"({"from_status": "on_hold_by_ops",
        "to_status": "completed", "user": {"uid": "u-1", "display_name": "Ana"},
        "timestamp": "2024-06-01T08:00:00.000Z"})");
    EXPECT_NE(readError<api::SequenceStatusHistoryItem>(R"({"from_status": "a", "to_status": "b",
        "user": null, "timestamp": "2024-06-01T08:00:00Z"})")
                  .find("SequenceStatusHistoryItem.user"),
              std::string::npos);

    const auto versions = expectRoundTrip<api::SequencesSequenceUidVersionsGet_Response>(R"({
      "next": null, "previous": null,
      "results": [{"uid": "v-3", "user": {"uid": "u-9", "full_name": "Ana Ruiz", "username": "ana", "picture": null},
                   "duration": {"unit": "ms", "total": 360000, "per_result": 1200},
                   "diff": {"metrics": {"version": 1, "total_points": 240000, "annotated_points": 1200,
                                        "pending_points": 0, "annotated_points_per_label": {"3": 1200}},
                            "frames": [{"frame_key": "0001", "labels_file_url": "https://cdn.example.com/l/1.bin",
                                        "metrics": null}]},
                   "merged": null, "created_at": "2024-06-01T08:00:00.000Z"}]})");
    EXPECT_EQ(versions.results.at(0).diff->frames.at(0).frameKey, QStringLiteral("0001"));
    EXPECT_NE(readError<api::SequencesSequenceUidVersionsGet_Response>(
                  R"({"results": [{"uid": "v", "diff": null}]})")
                  .find("SequenceVersion.user"),
              std::string::npos);
    EXPECT_NE(readError<api::SequencesSequenceUidVersionsGet_Response>(
                  R"({"results": [{"user": {"username": "a"}, "merged": {"metrics":
                      {"version": 1, "total_points": 1, "annotated_points": 1, "pending_points": 0}}}]})")
                  .find("FrameGroup.metrics > WorkTrackingV1Metrics.annotated_points_per_label"),
              std::string::npos);
}

TEST(RecordsSequence, SmallBodiesAndWorkHistory)
{
    EXPECT_EQ(rewrite<api::ResultUpdateObjectUid>(R"({"object_uuid": "o"})"),
              Json::parse(R"({"object_uuid": "o", "apply_to_all": false})"));
    EXPECT_EQ(rewrite<api::UpdateResultQcStatus>("{}"), Json::parse(R"({"qc_status": null})"));
    expectRoundTrip<api::UpdateResultQcStatus>(R"({"qc_status": "customer_accepted"})");
    expectRoundTrip<api::CompleteSequenceTask>(R"({"duration_in_ms": 81234})");
    readError<api::CompleteSequenceTask>(R"({"duration_in_ms": null})");

    const char *const day = R"({"date": "2024-11-07", "worked_time": 3600, "session_count": 2,
        "total_task_count": 10, "pending_task_count": 1, "accepted_task_count": 8,
        "rejected_task_count": 1, "overlooked_task_count": 0})";
    expectRoundTrip<api::HistoryItem>(day);
    Json withoutCount = Json::parse(day);
    withoutCount.erase("overlooked_task_count");
    EXPECT_NE(readError<api::HistoryItem>(withoutCount.dump()).find("overlooked_task_count"),
              std::string::npos);
}

} // namespace
