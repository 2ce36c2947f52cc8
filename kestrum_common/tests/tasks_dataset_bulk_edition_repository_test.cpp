// The bulk edition of a dataset's annotation objects against a real HTTP server.

#include "kestrum_common/tasks/dataset_bulk_edition_repository.h"

#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_api/models/dataset_object_edition.h"
#include "kestrum_common/cuboid/point_cloud_cuboid.h"
#include "testing/http_test_server.h"
#include "testing/task_runner.h"

#include <QNetworkAccessManager>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using kestrum::common::CuboidDeleteEdition;
using kestrum::common::CuboidUpsertEdition;
using kestrum::common::DatasetBulkEditionRepository;
using kestrum::common::pointcloud::PointCloudCuboid;
using Json = nlohmann::ordered_json;
using testing_support::HttpResponse;
using testing_support::runTask;

std::shared_ptr<const PointCloudCuboid> bulkEditionCuboid(double x)
{
    Json json = Json::parse(R"({"object_id":"0b7f1d2e-3c4a-4b5d-8e6f-7a8b9c0d1e2f","label":"car",
        "position":{"px":1.5,"py":2,"pz":3},"dimensions":{"dx":4,"dy":2,"dz":1.5},
        "rotation":{"qx":0,"qy":0,"qz":0,"qw":1}})");
    json["position"]["px"] = x;
    return std::make_shared<const PointCloudCuboid>(PointCloudCuboid::fromJson(json));
}

class DatasetBulkEditionRepositoryTest : public ::testing::Test
{
protected:
    testing_support::HttpTestServer server;
    QNetworkAccessManager network;
    kestrum::api::Swagger swagger{network, server.url(QStringLiteral("/api")), {}};
    DatasetBulkEditionRepository repository{swagger};
};

TEST_F(DatasetBulkEditionRepositoryTest, CuboidEditionsFollowThePreparedOnes)
{
    server.route("POST", "/api/datasets/acme/lidar/bulk-edition/",
                 HttpResponse::json(200, R"([{"object_uuid":"x","action":"upsert"}])"));
    kestrum::api::DatasetObjectEdition prepared{};
    prepared.objectUuid = QStringLiteral("polyline-1");
    CuboidUpsertEdition upsert{QStringLiteral("item-1"), bulkEditionCuboid(5),
                               kestrum::api::DatasetObjectEditionOrigin::copiedFromFrame,
                               bulkEditionCuboid(1), true};
    CuboidUpsertEdition fresh{QStringLiteral("item-2"), bulkEditionCuboid(7),
                              kestrum::api::DatasetObjectEditionOrigin::manualDraw, nullptr, false};
    CuboidDeleteEdition deletion{
        QStringLiteral("item-3"),
        QUuid::fromString(QStringLiteral("9b7f1d2e-3c4a-4b5d-8e6f-7a8b9c0d1e2f"))};
    auto editing = repository.bulkEditCuboidAnnotations(
        {QStringLiteral("acme"), QStringLiteral("lidar")}, {deletion}, {upsert, fresh}, {prepared});
    const auto answer = runTask(std::move(editing));
    ASSERT_EQ(answer.size(), 1u);

    const Json sent = Json::parse(server.requests().front().body.toStdString());
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0]["object_uuid"], "polyline-1");
    EXPECT_EQ(sent[1]["action"], "upsert");
    EXPECT_EQ(sent[1]["dataset_item_uid"], "item-1");
    EXPECT_EQ(sent[1]["duration"], 0);
    EXPECT_EQ(sent[1]["object_uuid"], "0b7f1d2e-3c4a-4b5d-8e6f-7a8b9c0d1e2f");
    EXPECT_EQ(sent[1]["object_type"], "cuboid");
    EXPECT_EQ(sent[1]["object_name"], "car");
    EXPECT_EQ(sent[1]["object_name_plural"], "car");
    EXPECT_EQ(sent[1]["origin"], "copied_from_frame");
    EXPECT_EQ(sent[1]["object_data"], bulkEditionCuboid(5)->toJson());
    EXPECT_EQ(sent[1]["original_snapshot"], bulkEditionCuboid(1)->toJson());
    EXPECT_EQ(sent[1]["fr_class_changed"], true);
    EXPECT_TRUE(sent[2]["original_snapshot"].is_null());
    EXPECT_EQ(sent[3]["action"], "delete");
    EXPECT_EQ(sent[3]["object_uuid"], "9b7f1d2e-3c4a-4b5d-8e6f-7a8b9c0d1e2f");
    EXPECT_TRUE(sent[3]["object_data"].is_null());
    EXPECT_TRUE(sent[3]["object_name"].is_null());
}

TEST_F(DatasetBulkEditionRepositoryTest, SlicesAndRefusalsFail)
{
    auto slice = repository.bulkEditDatasetAnnotations(
        {}, kestrum::common::SliceId{QStringLiteral("acme"), QStringLiteral("slice")});
    try {
        (void)runTask(std::move(slice));
        ADD_FAILURE() << "no error";
    } catch (const kestrum::common::NotSupportedYetError &error) {
        EXPECT_STREQ(error.what(), "Not supported yet");
    }
    EXPECT_EQ(server.requestCount(), 0);

    server.route("POST", "/api/datasets/acme/lidar/bulk-edition/",
                 HttpResponse::json(400, R"({"detail":"bad"})"));
    auto refused = repository.bulkEditCuboidAnnotations(
        {QStringLiteral("acme"), QStringLiteral("lidar")}, {}, {}, {});
    try {
        (void)runTask(std::move(refused));
        ADD_FAILURE() << "no error";
    } catch (const kestrum::api::ApiHttpException &error) {
        EXPECT_EQ(error.responseCode(), 400);
    }
    EXPECT_EQ(server.requests().front().body, "[]");
}

} // namespace
