// Export and 3D-to-2D conversion records.

#include "records_test_support.h"

#include "kestrum_api/models/convert_3d_objects_to_2d_history.h"
#include "kestrum_api/models/convert_3d_objects_to_2d_input.h"
#include "kestrum_api/models/exports_get_response.h"

namespace {

namespace api = kestrum::api;
using api::Json;
using records_test::expectRoundTrip;
using records_test::readError;
using records_test::rewrite;

const char *const kHistory = R"({
  "user_uid": "u-9", "user_full_name": "Ana Ruiz", "result_type": "sequence_result",
  "object_tracking_uid": "trk-4", "objects_to_delete": ["o-1"], "camera_images": ["cam_front", "cam_left"],
  "recreate_if_deleted": true, "force_creation_if_not_projected": false,
  "force_box_creation_if_not_projected": null, "must_classify_descendants": true,
  "must_unclassify_descendants": false, "must_complete_tasks": null, "refinement_model": "sam3",
  "celery_task_id": "c0ffee", "celery_status": "SUCCESS_WITH_WARNINGS",
  "celery_date_created": "2024-06-01T08:00:00.000Z", "celery_date_done": "2024-06-01T08:03:10.500Z",
  "celery_result": {"frames": 300}, "frame_numbers": [0, 1, 2], "source": "ui",
  "total_frames": 300, "processed_frames": 298, "failed_frames": 1, "skipped_frames": 1,
  "job_errors": ["frame 17: no image"], "job_warnings": [], "job_summary": [1, "two"],
  "job_status": "done-ish"
})";

TEST(RecordsExport, HistoryAndPageRoundTrip)
{
    const auto history = expectRoundTrip<api::Convert3DObjectsTo2DHistory>(kHistory);
    EXPECT_EQ(history.resultType, api::Convert3DObjectsTo2DHistoryResultType::sequenceResult);
    EXPECT_EQ(history.refinementModel, api::Convert3DObjectsTo2DHistoryRefinementModel::sam3);
    EXPECT_FALSE(history.forceBoxCreationIfNotProjected.has_value());

    const auto page = expectRoundTrip<api::ExportsGet_Response>(R"({
      "next": "https://api.example.com/exports/?cursor=c", "previous": null,
      "results": [{"uid": "ex-1", "name": "Harbour June", "format": "kestrum-json-external",
                   "filter_query_string": "status=accepted", "total_task_count": 920,
                   "exported_task_count": 920, "download_url": "https://cdn.example.com/ex/1.zip",
                   "status": "exported", "datasets": ["ds-7f3a"], "slices": [], "projects": ["p-1"],
                   "organization": null, "created_at": "2024-06-30T23:59:59.999Z"}]})");
    EXPECT_EQ(page.results.at(0).format, api::ResultExportFormat::kestrumJsonExternal);
}

TEST(RecordsExport, ExportEdgeCases)
{
    EXPECT_TRUE(
        rewrite<api::ResultExport>(R"({"name": "n", "format": "yolo"})").at("format").is_null());
    EXPECT_EQ(rewrite<api::ResultExport>(R"({"name": "n", "format": "YOLO"})").at("format"),
              "YOLO");
    EXPECT_TRUE(
        rewrite<api::ResultExport>(R"({"name": "n", "status": "queued"})").at("status").is_null());
    const api::ResultExport bare = api::ResultExport::fromJson(Json::parse(R"({"name": "n"})"));
    EXPECT_EQ(bare.format, api::ResultExportFormat::swaggerGeneratedUnknown);
    EXPECT_TRUE(bare.datasets.empty() && bare.slices.empty() && bare.projects.empty());
    EXPECT_FALSE(bare.uid || bare.status || bare.organization || bare.createdAt);
    EXPECT_NE(readError<api::ResultExport>(R"({"format": "YOLO"})").find("ResultExport.name"),
              std::string::npos);
}

TEST(RecordsExport, ConversionRequestDefaults)
{
    EXPECT_EQ(rewrite<api::Convert3DObjectsTo2DInput>("{}"),
              Json::parse(R"({"result_type": null, "frame_numbers": [], "object_tracking_uid": null,
                  "camera_images": [], "recreate_if_deleted": false,
                  "force_creation_if_not_projected": false,
                  "force_box_creation_if_not_projected": false, "refinement_model": null})"));
    const auto input =
        expectRoundTrip<api::Convert3DObjectsTo2DInput>(R"({"result_type": "task_result",
        "frame_numbers": [3, 4], "object_tracking_uid": "trk-4", "camera_images": ["cam_front"],
        "recreate_if_deleted": true, "force_creation_if_not_projected": false,
        "force_box_creation_if_not_projected": true, "refinement_model": "smart"})");
    EXPECT_EQ(input.refinementModel, api::Convert3DObjectsTo2DInputRefinementModel::smart);

    EXPECT_EQ(rewrite<api::Convert3DObjectsTo2DInput>(R"({"frame_numbers": [3, 4.9, -1.5]})")
                  .at("frame_numbers"),
              Json::parse("[3, 4, -1]"));
    for (const char *frames : {"[1, null]", "[\"2\"]", "{}"}) {
        SCOPED_TRACE(frames);
        EXPECT_NE(readError<api::Convert3DObjectsTo2DInput>(std::string(R"({"frame_numbers": )") +
                                                            frames + "}")
                      .find("frame_numbers"),
                  std::string::npos);
    }
}

TEST(RecordsExport, HistoryEdgeCases)
{
    const Json written = rewrite<api::Convert3DObjectsTo2DHistory>(
        R"({"celery_date_created": "2024-06-01T10:00:00+02:00", "result_type": "Sequence_Result"})");
    ASSERT_EQ(written.size(), 28U);
    int lists = 0;
    for (const auto &[key, value] : written.items()) {
        SCOPED_TRACE(key);
        if (key == "celery_date_created")
            EXPECT_EQ(value, "2024-06-01T08:00:00.000Z");
        else if (value.is_array()) {
            EXPECT_TRUE(value.empty());
            ++lists;
        } else
            EXPECT_TRUE(value.is_null());
    }
    EXPECT_EQ(lists, 5);

    for (const char *created : {"", R"("celery_date_created": null,)"}) {
        SCOPED_TRACE(created);
        EXPECT_NE(readError<api::Convert3DObjectsTo2DHistory>(std::string("{") + created +
                                                              R"("user_uid": "u"})")
                      .find("celery_date_created"),
                  std::string::npos);
    }
    std::string bad = std::string("[") + kHistory + ", {}]";
    EXPECT_THROW(
        {
            for (const Json &element : Json::parse(bad))
                (void)api::Convert3DObjectsTo2DHistory::fromJson(element);
        },
        api::ApiReadError);
}

} // namespace
