// Reading the service's sequence record into the app's sequence model, and the sequence
// repository's reads against a real HTTP server.

#include "halvane/datasets/sequences/models/lidar_annotation_history_item.h"
#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"
#include "halvane/datasets/sequences/serializers/dataset_sequence_item_serializer.h"

#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_api/models/dataset_sequence_item_retrieve.h"
#include "kestrum_common/annotations/annotation_object.h"
#include "kestrum_common/utils/http_client.h"
#include "platform/console/console_print.h"
#include "testing/http_test_server.h"
#include "testing/task_runner.h"

#include <QNetworkAccessManager>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using halvane::sequences::DatasetSequenceItemSerializer;
using halvane::sequences::DatasetSequenceRepository;
using halvane::sequences::SequenceDetail;
using halvane::sequences::SequenceKnownLabel;
using Json = nlohmann::ordered_json;
using testing_support::HttpResponse;
using testing_support::runTask;

const char *const kSequenceUid = "6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b";

Json sequenceFrame(int index, const char *uid)
{
    return Json{{"uid", uid},
                {"index", index},
                {"key", "frame-" + std::to_string(index)},
                {"asset_url", "https://storage.test/frames/" + std::to_string(index) + ".klp"}};
}

Json sequenceRecord()
{
    Json frames = Json::array({sequenceFrame(4, "00000000-0000-4000-8000-000000000004"),
                               sequenceFrame(7, "00000000-0000-4000-8000-000000000007"),
                               sequenceFrame(5, "00000000-0000-4000-8000-000000000005")});
    frames[0]["total_points"] = 10;
    frames[2]["total_points"] = 5;
    return Json{{"uid", kSequenceUid},
                {"key", "drive/seq-1"},
                {"status", "labeling_4d"},
                {"frames", frames},
                {"predefined_labels",
                 Json::array({Json{{"code", 3}, {"name", "Car"}, {"color", "#00ff00"}},
                              Json{{"code", 0}, {"name", "Ground"}, {"color", "7F0000FF"}},
                              Json{{"code", 254}, {"name", "Reserved"}},
                              Json{{"code", 1}, {"name", "Tree"}}})}};
}

SequenceDetail readRecord(const Json &json, std::optional<QList<qint64>> filter = std::nullopt)
{
    return DatasetSequenceItemSerializer::fromDatasetSequenceItemRetrieve(
        kestrum::api::DatasetSequenceItemRetrieve::fromJson(json), {}, std::nullopt, std::nullopt,
        filter);
}

TEST(DatasetSequenceItemSerializer, ReadsTotalsRangeAndKnownLabels)
{
    const SequenceDetail detail = readRecord(sequenceRecord());
    EXPECT_EQ(detail.fields().totalPoints, 15);
    EXPECT_EQ(detail.indicesRangeInSequence().first, 4);
    EXPECT_EQ(detail.indicesRangeInSequence().last, 7);
    EXPECT_EQ(detail.indicesRangeInSequence().count(), 4);
    EXPECT_EQ(detail.fields().status, kestrum::common::SequenceStatus::labeling4d);

    // 3, 0 ("Ground"), 254, 1 -> Ground first with its own colour, Unknown inserted, 1, 3.
    const auto &labels = detail.knownLabels();
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0].code, 0);
    EXPECT_EQ(labels[0].name, "Ground");
    EXPECT_EQ(labels[0].color, 0xFF0000FFu);
    EXPECT_EQ(labels[1], SequenceKnownLabel::unknown());
    EXPECT_EQ(labels[2].code, 1);
    EXPECT_EQ(labels[3].code, 3);
    EXPECT_EQ(labels[3].color, 0xFF00FF00u);

    const auto objects = DatasetSequenceItemSerializer::availableSegmentationObjects(labels);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].objectName, "Tree");
}

TEST(DatasetSequenceItemSerializer, FrameFilterKeepsTotalsAndFailsWhenNothingMatches)
{
    const SequenceDetail filtered = readRecord(sequenceRecord(), QList<qint64>{4});
    EXPECT_EQ(filtered.frames().size(), 1u);
    EXPECT_EQ(filtered.allFrames().size(), 3u);
    EXPECT_EQ(filtered.fields().totalPoints, 15);

    EXPECT_THROW((void)readRecord(sequenceRecord(), QList<qint64>{99}), std::invalid_argument);
    Json noFrames = sequenceRecord();
    noFrames["frames"] = Json::array();
    EXPECT_THROW((void)readRecord(noFrames), std::invalid_argument);
}

TEST(DatasetSequenceItemSerializer, RefusesBrokenRecords)
{
    struct Case
    {
        const char *name;
        std::function<void(Json &)> change;
        const char *message; // empty: any std::exception
    } cases[] = {
        {"no uid", [](Json &j) { j.erase("uid"); }, "`DatasetSequenceItemList` uid is null"},
        {"item status", [](Json &j) { j["status"] = "pending"; },
         "Unknown status: DatasetSequenceItemRetrieveStatus.pending"},
        {"no status", [](Json &j) { j.erase("status"); }, ""},
        {"label without code", [](Json &j) { j["predefined_labels"][0].erase("code"); },
         "`DatasetSequencePredefinedLabel` code is null for label Car"},
        {"position without heading",
         [](Json &j) {
             j["frames"][0]["sensor_position"] = {{"x", 1}, {"y", 2}, {"z", 3}};
         },
         ""},
        {"pose component not numeric",
         [](Json &j) {
             j["frames"][0]["sensor_position"] = {{"x", "abc"}, {"y", 2}, {"z", 3}};
             j["frames"][0]["sensor_heading"] = {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}};
         },
         ""},
        {"camera calibration not an object",
         [](Json &j) {
             j["frames"][0]["camera_calibration_data"] = {{"front", 3}};
         },
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Json record = sequenceRecord();
        c.change(record);
        try {
            (void)readRecord(record);
            ADD_FAILURE() << "no error";
        } catch (const std::exception &error) {
            if (*c.message) {
                EXPECT_STREQ(error.what(), c.message);
            }
        }
    }
}

TEST(DatasetSequenceItemSerializer, ReadsFrameDetailsLeniently)
{
    Json record = sequenceRecord();
    record["frames"][0]["frame_box"] = {{"min_x", 1},   {"min_y", 0.0}, {"min_z", 0.0},
                                        {"max_x", 2.0}, {"max_y", 2.0}, {"max_z", 2.0}};
    record["frames"][1]["frame_box"] = {{"min_x", 1.0}, {"min_y", 0.0}, {"min_z", 0.0},
                                        {"max_x", 2.0}, {"max_y", 2.0}, {"max_z", 2.0}};
    record["frames"][1]["sensor_position"] = {{"x", "1.5"}, {"y", 2}, {"z", 3.0}};
    record["frames"][1]["sensor_heading"] = {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}};
    record["frames"][2]["sensor_heading"] = {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}};
    record["coc_timeline"] = Json::array();
    const auto previous = platform::setDebugPrintSink([](const QString &) {});
    const SequenceDetail detail = readRecord(record);
    platform::setDebugPrintSink(previous);
    EXPECT_FALSE(detail.allFrames()[0].fields().frameBox) << "an integer corner is refused";
    EXPECT_TRUE(detail.allFrames()[1].fields().frameBox);
    ASSERT_TRUE(detail.allFrames()[1].sensor());
    EXPECT_DOUBLE_EQ(detail.allFrames()[1].sensor()->position.x(), 1.5);
    EXPECT_FALSE(detail.allFrames()[2].sensor()) << "a heading alone gives no sensor";
    EXPECT_FALSE(detail.fields().metadata);
}

TEST(DatasetSequenceItemSerializer, LabelColours)
{
    struct Case
    {
        std::optional<QString> text;
        std::uint32_t color;
    } cases[] = {{std::nullopt, 0xFFA422E1u},
                 {QStringLiteral("zz"), 0xFFA422E1u},
                 {QStringLiteral("#00ff00"), 0xFF00FF00u},
                 {QStringLiteral("7F0000FF"), 0xFF0000FFu},
                 {QStringLiteral("#80FF0000"), 0xFFFF0000u}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.value_or(QStringLiteral("absent")).toStdString());
        EXPECT_EQ(DatasetSequenceItemSerializer::labelColorFromHexString(c.text), c.color);
    }
}

TEST(SequenceDetail, TwoLoadsOfTheSameRecordAreNotEqual)
{
    const SequenceDetail first = readRecord(sequenceRecord());
    const SequenceDetail second = readRecord(sequenceRecord());
    EXPECT_EQ(first, first);
    EXPECT_FALSE(first == second);
    EXPECT_EQ(first.allFrames()[0], second.allFrames()[0]);
}

class DatasetSequenceRepositoryReadTest : public ::testing::Test
{
protected:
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
    DatasetSequenceRepository repository{swagger, storage};
    const QByteArray sequencePath =
        QByteArray("/api/datasets/acme/lidar/sequences/") + kSequenceUid + "/";
};

TEST_F(DatasetSequenceRepositoryReadTest, GroundAndVersionsComeFromTheRawAnswer)
{
    Json record = sequenceRecord();
    record["frames"][0]["asset_version"] = "a1";
    record["frames"][0]["phase_1_labels_version"] = "l1";
    record["frames"][1]["phase_1_ground_url"] = "https://storage.test/ground-b.klg";
    record["frames"][1]["phase_1_ground_version"] = "g2";
    record["frames"][2]["phase_1_ground_url"] = "https://storage.test/ground-c.klg";
    server.route("GET", sequencePath,
                 HttpResponse::json(200, QByteArray::fromStdString(record.dump())));
    auto reading = repository.getSequenceByUid(QStringLiteral("4-5"), kSequenceUid,
                                               {QStringLiteral("acme"), QStringLiteral("lidar")});
    const SequenceDetail detail = runTask(std::move(reading));
    EXPECT_EQ(detail.fields().groundUrl, QStringLiteral("https://storage.test/ground-b.klg"));
    EXPECT_EQ(detail.fields().groundVersion, QStringLiteral("g2"));
    EXPECT_EQ(detail.frames().size(), 2u);
    EXPECT_EQ(detail.allFrames()[0].fields().assetVersion, QStringLiteral("a1"));
    EXPECT_EQ(detail.allFrames()[0].fields().phase1LabelsVersion, QStringLiteral("l1"));
    EXPECT_FALSE(detail.allFrames()[1].fields().assetVersion);
    EXPECT_TRUE(server.requests().front().query.isEmpty()) << "the load text is not sent";
}

TEST_F(DatasetSequenceRepositoryReadTest, RejectedLoadTextKeepsEveryFrameAndErrorsThrow)
{
    server.route("GET", sequencePath,
                 HttpResponse::json(200, QByteArray::fromStdString(sequenceRecord().dump())));
    auto reading = repository.getSequenceByUid(QStringLiteral("not a range"), kSequenceUid,
                                               {QStringLiteral("acme"), QStringLiteral("lidar")});
    EXPECT_EQ(runTask(std::move(reading)).frames().size(), 3u);

    server.enqueue(HttpResponse::json(404, R"({"detail":"gone"})"));
    auto failing = repository.getSequenceByUid(std::nullopt, kSequenceUid,
                                               {QStringLiteral("acme"), QStringLiteral("lidar")});
    try {
        (void)runTask(std::move(failing));
        ADD_FAILURE() << "no error";
    } catch (const kestrum::api::ApiHttpException &error) {
        EXPECT_EQ(error.responseCode(), 404);
    }
}

TEST_F(DatasetSequenceRepositoryReadTest, RawExtractionsSkipOddElements)
{
    const QByteArray raw =
        R"({"frames":["text",3,{"uid":"u1","asset_version":"v"},{"phase_1_ground_url":"g","phase_1_ground_version":"1"}]})";
    const auto versions = DatasetSequenceRepository::extractFrameCacheVersions(raw);
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions.at(QStringLiteral("u1")).asset, QStringLiteral("v"));
    EXPECT_EQ(DatasetSequenceRepository::extractGroundArtifact(raw).first, QStringLiteral("g"));
    EXPECT_TRUE(DatasetSequenceRepository::extractFrameCacheVersions({}).empty());
    EXPECT_FALSE(DatasetSequenceRepository::extractGroundArtifact({}).first);
}

TEST_F(DatasetSequenceRepositoryReadTest, Phase1FileIsAPlainCappedGet)
{
    QStringList printed;
    const auto previous =
        platform::setDebugPrintSink([&printed](const QString &line) { printed.append(line); });
    server.route("GET", "/files/ground.klg", HttpResponse::text(200, "bytes"));
    server.route("GET", "/files/missing.klg", HttpResponse::text(404, "no"));
    auto found = repository.fetchPhase1FileBytes(
        server.url(QStringLiteral("/files/ground.klg?X-Amz-Signature=secret")).toString());
    EXPECT_EQ(runTask(std::move(found)), QByteArray("bytes"));
    EXPECT_FALSE(server.requests().front().hasHeader("Authorization"));
    auto missing = repository.fetchPhase1FileBytes(
        server.url(QStringLiteral("/files/missing.klg?X-Amz-Signature=secret")).toString());
    EXPECT_FALSE(runTask(std::move(missing)));
    auto unparsable = repository.fetchPhase1FileBytes(QStringLiteral("::"));
    EXPECT_FALSE(runTask(std::move(unparsable)));
    platform::setDebugPrintSink(previous);
    EXPECT_TRUE(printed.contains(
        QStringLiteral("fetchPhase1FileBytes: non-2xx 404 for /files/missing.klg")));
    EXPECT_FALSE(printed.join(QLatin1Char('\n')).contains(QStringLiteral("secret")));
}

TEST_F(DatasetSequenceRepositoryReadTest, HistoryReadsTheFirstPageOnly)
{
    const QByteArray page = R"({"next":"http://127.0.0.1/api/next","results":[
        {"uid":"11111111-1111-4111-8111-111111111111","created_at":"2024-03-05T10:00:00Z",
         "user":{"uid":"22222222-2222-4222-8222-222222222222","full_name":"Ann","username":"ann"},
         "duration":{"unit":"milliseconds","total":90,"per_result":22500.0},
         "diff":{"frames":[{"frame_key":"frame-4"}]}}]})";
    server.route("GET", QByteArray("/api/sequences/") + kSequenceUid + "/versions/",
                 HttpResponse::json(200, page));
    auto reading = repository.getAnnotationHistory(kSequenceUid);
    const auto items = runTask(std::move(reading));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].user.fullName, "Ann");
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(server.requests().front().query.isEmpty());
}

} // namespace
