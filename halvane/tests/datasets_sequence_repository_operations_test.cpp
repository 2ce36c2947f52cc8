// The sequence page's service calls besides the sequence read and the label upload, against a
// real HTTP server: paths, bodies, raw-path calls with the client's credential, the board list,
// the ground upload, auto-calibration and the annotation and pipeline reads.

#include "halvane/datasets/sequences/repository/auto_calibration_repository.h"
#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"
#include "halvane/datasets/sequences/repository/owner_sequence_repository.h"
#include "halvane/datasets/sequences/repository/sequence_annotations_repository.h"

#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_api/models/convert_3d_objects_to_2d_history.h"
#include "kestrum_api/models/convert_3d_objects_to_2d_input_result_type.h"
#include "kestrum_api/models/dataset_sequence_item_sequence_result.h"
#include "kestrum_api/models/lidar_calibration_data.h"
#include "kestrum_api/models/sequence_status_history_item.h"
#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/utils/http_client.h"
#include "testing/http_test_server.h"
#include "testing/task_runner.h"

#include <QNetworkAccessManager>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using halvane::sequences::AutoCalibrationRepository;
using halvane::sequences::DatasetSequenceRepository;
using halvane::sequences::OwnerSequenceRepository;
using halvane::sequences::RefinementModel;
using halvane::sequences::SequenceAnnotationsRepository;
using halvane::sequences::SequenceObjectPipelineRepository;
using kestrum::common::DatasetId;
using kestrum::common::SequenceStatus;
using Json = nlohmann::ordered_json;
using testing_support::HttpRequest;
using testing_support::HttpResponse;
using testing_support::runTask;

const QString kOperationsSequenceUid = QStringLiteral("6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b");

class SequenceRepositoryOperationsTest : public ::testing::Test
{
protected:
    const HttpRequest &onlyRequest() const
    {
        m_requests = server.requests();
        EXPECT_EQ(m_requests.size(), 1);
        return m_requests.front();
    }

    testing_support::HttpTestServer server;
    QNetworkAccessManager network;
    kestrum::api::Swagger swagger{
        network,
        server.url(QStringLiteral("/api")),
        {std::make_shared<kestrum::api::RequestInterceptorAdapter>(
            [](kestrum::api::ApiRequest request) -> QCoro::Task<kestrum::api::ApiRequest> {
                kestrum::api::setHeader(request.headers, "Authorization", "Token secret");
                co_return request;
            })}};
    kestrum::common::HttpClient storage;
    DatasetSequenceRepository sequences{swagger, storage};
    const DatasetId dataset{QStringLiteral("acme"), QStringLiteral("lidar")};
    const QByteArray sequencePath =
        "/api/datasets/acme/lidar/sequences/" + kOperationsSequenceUid.toLatin1() + "/";

private:
    mutable QList<HttpRequest> m_requests;
};

TEST_F(SequenceRepositoryOperationsTest, ListReadsTheFirstPageOfTwoHundred)
{
    server.route("GET", "/api/datasets/acme/lidar/sequences/",
                 HttpResponse::json(200, R"({"next":"http://x/next","results":[
                     {"uid":"11111111-1111-4111-8111-111111111111","key":"a/b","number_of_frames":3,
                      "views":[{"key":"v","load":"0-2"}]}]})"));
    auto listing = sequences.getSequences(dataset);
    const auto metas = runTask(std::move(listing));
    ASSERT_EQ(metas.size(), 1u);
    EXPECT_EQ(metas[0].status, SequenceStatus::backlog);
    EXPECT_EQ(metas[0].numberOfFrames, 3);
    EXPECT_EQ(onlyRequest().query, "limit=200");
}

TEST_F(SequenceRepositoryOperationsTest, StatusCalibrationAndPermissionBodies)
{
    server.route("PATCH", sequencePath, HttpResponse::json(200, "{}"));
    auto updating =
        sequences.updateSequenceStatus(dataset, kOperationsSequenceUid, SequenceStatus::obsolete);
    runTask(std::move(updating));
    EXPECT_EQ(onlyRequest().body, R"({"status":"obsolete"})");

    server.clearRequests();
    server.route("PATCH", sequencePath + "lidar-calibration-permission/",
                 HttpResponse::json(200, R"({"allow_lidar_calibration":true})"));
    auto permitting =
        sequences.updateLidarCalibrationPermission(true, dataset, kOperationsSequenceUid);
    EXPECT_TRUE(runTask(std::move(permitting)));
    EXPECT_EQ(onlyRequest().body, R"({"allow_lidar_calibration":true})");

    server.clearRequests();
    server.route("PATCH",
                 "/api/sequences/" + kOperationsSequenceUid.toLatin1() + "/calibration-data/",
                 HttpResponse::json(200, "[]"));
    kestrum::api::LidarCalibrationData calibration{};
    calibration.dx = 1.5;
    calibration.qw = 1;
    calibration.frameIndex = 4;
    auto calibrating = sequences.updateCalibrationData({calibration}, kOperationsSequenceUid);
    runTask(std::move(calibrating));
    const Json sent = Json::parse(onlyRequest().body.toStdString());
    ASSERT_TRUE(sent.is_array());
    EXPECT_EQ(sent[0]["dx"], 1.5);
    EXPECT_EQ(sent[0]["frame_index"], 4);

    server.route("GET", sequencePath + "available-status-transitions/",
                 HttpResponse::json(200, ""));
    auto transitions = sequences.getAvailableStatuses(dataset, kOperationsSequenceUid);
    EXPECT_TRUE(runTask(std::move(transitions)).empty());

    server.route("GET", sequencePath + "status-history/", HttpResponse::json(500, "boom"));
    auto history = sequences.getSequenceStatusHistory(dataset, kOperationsSequenceUid);
    try {
        (void)runTask(std::move(history));
        ADD_FAILURE() << "no error";
    } catch (const kestrum::api::ApiHttpException &error) {
        EXPECT_EQ(error.responseCode(), 500);
        EXPECT_EQ(error.errorBody(), kestrum::api::ApiErrorBody(QStringLiteral("boom")));
    }
}

TEST_F(SequenceRepositoryOperationsTest, GroundUploadPostsTheFormWithGzipHeaders)
{
    server.route(
        "POST", "/api/datasets/acme/lidar/phase_1_files_upload",
        HttpResponse::json(
            200, QByteArray(R"({"method":"POST","url":")") + server.baseUrl().toLatin1() +
                     R"(/bucket","fields":{"key":"k/ground.klg","policy":"p","x-amz-meta":7}})"));
    bool refuseStorage = false;
    server.setHandler([&refuseStorage](const HttpRequest &request) {
        if (request.path != "/bucket")
            return HttpResponse::text(404, "unknown");
        return refuseStorage ? HttpResponse::text(403, "denied") : HttpResponse::text(204, {});
    });
    auto uploading =
        sequences.uploadGroundSurface(dataset, QStringLiteral("frame-1"),
                                      QByteArray("\x1f\x8b\x08zz", 5), QStringLiteral("seq-key"));
    runTask(std::move(uploading));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(
        Json::parse(requests[0].body.toStdString()),
        Json::parse(R"({"frame_key":"frame-1","sequence_key":"seq-key","filename":"ground.klg"})"));
    const HttpRequest &post = requests[1];
    EXPECT_FALSE(post.hasHeader("Authorization"));
    EXPECT_EQ(post.header("Content-Encoding"), "gzip");
    EXPECT_EQ(post.header("Cache-Control"), "private, immutable, max-age=2592000");
    EXPECT_TRUE(post.header("Content-Type").startsWith("multipart/form-data; boundary="));
    EXPECT_EQ(post.header("Content-Length").toLongLong(), post.body.size());
    const qsizetype key = post.body.indexOf("name=\"key\"\r\n\r\nk/ground.klg\r\n");
    const qsizetype policy = post.body.indexOf("name=\"policy\"\r\n\r\np\r\n");
    const qsizetype meta = post.body.indexOf("name=\"x-amz-meta\"\r\n\r\n7\r\n");
    const qsizetype file = post.body.indexOf("name=\"file\"; filename=\"ground.klg\"");
    EXPECT_TRUE(key >= 0 && key < policy && policy < meta && meta < file);
    EXPECT_TRUE(post.body.contains(QByteArray("\r\n\r\n\x1f\x8b\x08zz\r\n--", 11)));

    refuseStorage = true;
    auto refused = sequences.uploadGroundSurface(dataset, QStringLiteral("frame-1"), "x",
                                                 QStringLiteral("seq-key"));
    try {
        runTask(std::move(refused));
        ADD_FAILURE() << "no error";
    } catch (const kestrum::api::ApiHttpException &error) {
        EXPECT_EQ(error.responseCode(), 403);
    }
}

TEST_F(SequenceRepositoryOperationsTest, BoardListUsesTheRawPathWithTheCredential)
{
    OwnerSequenceRepository owners(swagger);
    server.route("GET", "/api/datasets/acme/sequences/kanban/",
                 HttpResponse::json(200, R"([{"uid":"11111111-1111-4111-8111-111111111111",
                     "key":"a/b","status":"READY_FOR_KESTRUM_QC","dataset":{"slug":"s1","name":"Set 1"}}])"));
    auto listing = owners.listAllSequencesForKanban(QStringLiteral("acme"));
    const auto entries = runTask(std::move(listing));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].sequenceMeta.status, SequenceStatus::readyForKestrumQc);
    EXPECT_EQ(entries[0].datasetName, "Set 1");
    EXPECT_EQ(entries[0].datasetId, (DatasetId{QStringLiteral("acme"), QStringLiteral("s1")}));
    EXPECT_EQ(onlyRequest().header("Authorization"), "Token secret");

    server.enqueue(

        HttpResponse::json(200, R"([{"uid":"11111111-1111-4111-8111-111111111111","key":3}])"));
    auto mistyped = owners.listAllSequencesForKanban(QStringLiteral("acme"));
    EXPECT_THROW((void)runTask(std::move(mistyped)), std::invalid_argument);
}

TEST_F(SequenceRepositoryOperationsTest, AutoCalibrationStartsLearnedJobsAndReadsThem)
{
    AutoCalibrationRepository calibration(swagger);
    server.route("POST", "/api/sequences/" + kOperationsSequenceUid.toLatin1() + "/auto-calibrate/",
                 HttpResponse::json(200, R"({"uid":"job-1","status":"queued","algorithm":"odd"})"));
    auto starting = calibration.triggerAutoCalibration(kOperationsSequenceUid);
    const auto started = runTask(std::move(starting));
    EXPECT_EQ(started.uid, "job-1");
    EXPECT_EQ(started.totalFrames, 0);
    EXPECT_FALSE(started.isFinished());
    const HttpRequest &request = onlyRequest();
    EXPECT_EQ(request.body, R"({"algorithm":"learned"})");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.header("Authorization"), "Token secret");

    server.route("GET", "/api/auto-calibration-jobs/job-1/",
                 HttpResponse::json(200, R"({"uid":"job-1","status":"completed","total_frames":4,
                     "processed_frames":4,"calibration_results":[{"dx":1}]})"));
    auto polling = calibration.getJobStatus(QStringLiteral("job-1"));
    const auto finished = runTask(std::move(polling));
    EXPECT_TRUE(finished.isFinished());
    EXPECT_EQ(finished.calibrationResults.size(), 1u);
}

TEST_F(SequenceRepositoryOperationsTest, AnnotationsConversionsAndPipeline)
{
    SequenceAnnotationsRepository annotations(swagger);
    auto slice = annotations.getSequenceAnnotations(
        kestrum::common::SliceId{QStringLiteral("acme"), QStringLiteral("slice")},
        kOperationsSequenceUid);
    EXPECT_THROW((void)runTask(std::move(slice)), kestrum::common::NotSupportedYetError);
    EXPECT_EQ(server.requestCount(), 0);

    server.route(
        "GET", sequencePath + "annotations/",
        HttpResponse::json(
            200, R"([{"data":{"a":1},"task_name":"point_cloud_polyline","duration":3.7}])"));
    auto reading = annotations.getSequenceAnnotations(dataset, kOperationsSequenceUid);
    const auto results = runTask(std::move(reading));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].duration, 3);

    server.clearRequests();
    server.route("POST", sequencePath + "convert-3d-objects-to-2d/", HttpResponse::json(201, "{}"));
    auto generating = annotations.generate2dAnnotationsForObject(
        {QStringLiteral("front.jpg")}, dataset, true, {1, 2}, true, RefinementModel::sam3,
        kestrum::api::Convert3DObjectsTo2DInputResultType::sequenceResult, kOperationsSequenceUid,
        QStringLiteral("track-1"));
    runTask(std::move(generating));
    EXPECT_EQ(Json::parse(onlyRequest().body.toStdString()),
              Json::parse(R"({"result_type":"sequence_result","frame_numbers":[1,2],
                  "object_tracking_uid":"track-1","camera_images":["front.jpg"],
                  "recreate_if_deleted":true,"force_creation_if_not_projected":true,
                  "force_box_creation_if_not_projected":null,"refinement_model":"sam3"})"));

    SequenceObjectPipelineRepository pipelines(swagger);
    const QByteArray pipelinePath =
        "/api/sequences/" + kOperationsSequenceUid.toLatin1() + "/object-pipeline/";
    server.route("GET", pipelinePath, HttpResponse::text(204, {}));
    auto none = pipelines.getSequenceObjectPipeline(kOperationsSequenceUid);
    EXPECT_TRUE(runTask(std::move(none)).empty());
    server.enqueue(HttpResponse::json(200, R"({"uid":"p","name":"n","config":{
        "classifications":[],"object_configurations":[
            {"classification_tree":[],"object_name":"car","tools":["cuboid 3d"]}]}})"));
    auto some = pipelines.getSequenceObjectPipeline(kOperationsSequenceUid);
    const auto configurations = runTask(std::move(some));
    ASSERT_EQ(configurations.size(), 1u);
    EXPECT_EQ(configurations[0].object.objectName, "car");
    EXPECT_EQ(configurations[0].tools, std::vector{kestrum::common::TaskName::cuboid3d});
    server.enqueue(HttpResponse::json(200, R"({"uid":"p","name":"n","config":{"objects":[]}})"));
    auto malformed = pipelines.getSequenceObjectPipeline(kOperationsSequenceUid);
    EXPECT_THROW((void)runTask(std::move(malformed)), kestrum::common::TypeError);
}

} // namespace
