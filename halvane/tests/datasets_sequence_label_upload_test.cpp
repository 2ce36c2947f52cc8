// The segmentation label upload against a real HTTP server that plays both the service
// (presigned forms) and the storage (multipart posts).

#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"
#include "halvane/datasets/sequences/repository/segmentation_work_tracking.h"

#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_binary/kestrum_binary.h"
#include "kestrum_common/segmentation/labels_loader_cubit.h"
#include "kestrum_common/utils/http_client.h"
#include "platform/console/console_print.h"
#include "testing/http_test_server.h"
#include "testing/task_runner.h"

#include <QNetworkAccessManager>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <mutex>

namespace {

using halvane::sequences::DatasetSequenceRepository;
using halvane::sequences::SegmentationFigureData;
using halvane::sequences::SegmentationUploadRequest;
using halvane::sequences::SegmentationUploadResult;
using kestrum::common::LidarFrameKey;
using kestrum::common::ListBasedSegmentationData;
using Json = nlohmann::ordered_json;
using testing_support::HttpRequest;
using testing_support::HttpResponse;
using testing_support::runTask;

const QString kUploadSequenceUid = QStringLiteral("6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b");

struct FormPart
{
    QByteArray name;
    QByteArray content;
};

// The parts of a multipart body in order; empty when the body is malformed.
std::vector<FormPart> multipartParts(const HttpRequest &request)
{
    const QByteArray type = request.header("Content-Type");
    const qsizetype at = type.indexOf("boundary=");
    if (!type.startsWith("multipart/form-data") || at < 0)
        return {};
    const QByteArray delimiter = "--" + type.mid(at + 9);
    std::vector<FormPart> parts;
    qsizetype position = request.body.indexOf(delimiter);
    while (position >= 0) {
        position += delimiter.size();
        if (request.body.mid(position, 2) == "--")
            break;
        const qsizetype headerEnd = request.body.indexOf("\r\n\r\n", position);
        const qsizetype next = request.body.indexOf("\r\n" + delimiter, headerEnd);
        if (headerEnd < 0 || next < 0)
            return {};
        const QByteArray headers = request.body.mid(position, headerEnd - position);
        const auto name = QRegularExpression(QStringLiteral("name=\"([^\"]*)\""))
                              .match(QString::fromUtf8(headers));
        parts.push_back(
            {name.captured(1).toUtf8(), request.body.mid(headerEnd + 4, next - headerEnd - 4)});
        position = next + 2;
    }
    return parts;
}

std::shared_ptr<ListBasedSegmentationData::LabelArray>
categoryArray(std::vector<std::uint8_t> values)
{
    return std::make_shared<ListBasedSegmentationData::LabelArray>(std::move(values));
}

class SegmentationLabelUploadTest : public ::testing::Test
{
protected:
    SegmentationLabelUploadTest()
    {
        m_previousSink = platform::setDebugPrintSink([this](const QString &line) {
            std::lock_guard lock(m_mutex);
            printed.append(line);
        });
        server.setHandler([this](const HttpRequest &request) { return answer(request); });
    }
    ~SegmentationLabelUploadTest() override { platform::setDebugPrintSink(m_previousSink); }

    HttpResponse answer(const HttpRequest &request)
    {
        if (request.path.endsWith("/annotation-uploader/")) {
            if (presignAnswer)
                return *presignAnswer;
            const Json body = Json::parse(request.body.toStdString());
            Json forms = Json::array();
            for (const auto &key : body["frame_keys"]) {
                const std::string objectKey = "uploads/abc123/" + key.get<std::string>() +
                                              "/0b9c0a4e-1111-4222-8333-444455556666.kll";
                forms.push_back(
                    {{"method", "POST"},
                     {"url", server.baseUrl().toStdString() + "/storage/" + key.get<std::string>()},
                     {"fields",
                      {{"key", objectKey},
                       {"AWSAccessKeyId", "AKIDSECRET"},
                       {"policy", "cG9saWN5"},
                       {"signature", "c2lnbmF0dXJl"}}}});
            }
            if (breakForms)
                forms[0]["fields"]["policy"] = 7;
            return HttpResponse::json(200, QByteArray::fromStdString(forms.dump()));
        }
        if (request.path.startsWith("/storage/")) {
            const QByteArray frame = request.path.mid(9);
            if (storageAnswers.contains(frame))
                return storageAnswers.value(frame);
            return HttpResponse::text(204, {});
        }
        return HttpResponse::text(404, "unknown");
    }

    SegmentationUploadRequest baseRequest(std::vector<SegmentationFigureData> figures,
                                          std::vector<LidarFrameKey> keys)
    {
        SegmentationUploadRequest request;
        request.annotatorUid = QStringLiteral("annotator-1");
        request.sequenceUid = kUploadSequenceUid;
        request.figureDataList = std::move(figures);
        request.updatedFrameKeys = std::move(keys);
        request.durationSeconds = 90;
        request.startTime = QDateTime::fromMSecsSinceEpoch(1'700'000'000'123);
        request.batchUid =
            QUuid::fromString(QStringLiteral("11111111-2222-4333-8444-555555555555"));
        request.onFileCountCalculated = [this](int count) { fileCounts.push_back(count); };
        request.onFileUploadSuccess = [this] { ++successes; };
        request.onFileUploadError = [this] { ++failures; };
        return request;
    }

    SegmentationUploadResult upload(SegmentationUploadRequest request)
    {
        auto uploading = repository.uploadAnnotations(std::move(request), labels);
        return runTask(std::move(uploading));
    }

    std::vector<HttpRequest> storagePosts() const
    {
        std::vector<HttpRequest> posts;
        for (const auto &request : server.requests()) {
            if (request.path.startsWith("/storage/"))
                posts.push_back(request);
        }
        return posts;
    }

    testing_support::HttpTestServer server;
    QNetworkAccessManager network;
    kestrum::api::Swagger swagger{network, server.url(QStringLiteral("/api")), {}};
    kestrum::common::HttpClient storage;
    DatasetSequenceRepository repository{swagger, storage};
    kestrum::common::LabelsLoaderCubit labels{kestrum::common::LabelsLoaderCubit::Options{}};
    std::optional<HttpResponse> presignAnswer;
    bool breakForms = false;
    QHash<QByteArray, HttpResponse> storageAnswers;
    std::vector<int> fileCounts;
    int successes = 0;
    int failures = 0;
    QStringList printed;

private:
    platform::PrintSink m_previousSink;
    std::mutex m_mutex;
};

SegmentationFigureData
figureOf(const std::vector<std::pair<LidarFrameKey, std::vector<std::uint8_t>>> &frames)
{
    SegmentationFigureData figure;
    for (const auto &[key, values] : frames)
        figure.frames.emplace_back(key, ListBasedSegmentationData(categoryArray(values)));
    return figure;
}

TEST_F(SegmentationLabelUploadTest, PostsOneFormPerChangedFrameWithWorkTracking)
{
    const LidarFrameKey f1{QStringLiteral("f1"), 1}, f2{QStringLiteral("f2"), 2},
        f3{QStringLiteral("f3"), 3}, f4{QStringLiteral("f4"), 4}, f5{QStringLiteral("f5"), 5};
    // f1 has loaded labels equal to the edit: skipped.
    labels.storeSavedLabels(f1, {1, 1}, nullptr);
    auto request = baseRequest({figureOf({{f1, {1, 1}}, {f2, {2, 2}}, {f3, {0, 0, 3, 3, 5}}}),
                                figureOf({{f4, {4}}, {f5, {5}}})},
                               {f1, f2, f3, f4, f5});
    const SegmentationUploadResult result = upload(std::move(request));
    EXPECT_FALSE(result.error);
    EXPECT_EQ(fileCounts, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(successes, 4);
    EXPECT_TRUE(printed.contains(
        QStringLiteral("[SegUpload] Frame f1: no category diff, skipping (non-panoptic)")));

    const HttpRequest presign = server.requests().front();
    EXPECT_EQ(presign.path,
              "/api/sequences/" + kUploadSequenceUid.toLatin1() + "/annotation-uploader/");
    EXPECT_EQ(presign.body, R"({"frame_keys":["f1","f2","f3","f4","f5"]})");
    const auto posts = storagePosts();
    ASSERT_EQ(posts.size(), 4u);
    for (const HttpRequest &post : posts) {
        SCOPED_TRACE(post.path.toStdString());
        EXPECT_EQ(post.header("Content-Length").toLongLong(), post.body.size());
        const auto parts = multipartParts(post);
        ASSERT_EQ(parts.size(), 7u);
        std::vector<QByteArray> names;
        for (const auto &part : parts)
            names.push_back(part.name);
        EXPECT_EQ(names, (std::vector<QByteArray>{"key", "AWSAccessKeyId", "policy", "signature",
                                                  "Cache-Control", "Content-Type", "file"}));
        EXPECT_EQ(parts[4].content, "private, immutable, max-age=2592000");
        EXPECT_EQ(parts[5].content, "application/octet-stream");
        const auto container = kestrum::binary::KestrumBinary::fromBytes(
            parts[6].content, kestrum::binary::KestrumBinaryExtension::kll,
            kestrum::binary::KestrumBinaryType::uint8Array);
        const Json metadata = *container->metadata().result();
        const Json &record = metadata["_work_tracking"];
        EXPECT_EQ(record["sequence_uid"], kUploadSequenceUid.toStdString());
        EXPECT_EQ(record["new_annotations"]["started_ts"], 1'700'000'000'123'000LL);
        EXPECT_EQ(record["base_annotations"]["s3_bucket_name"], "127");
        if (post.path == "/storage/f3") {
            EXPECT_EQ(record["batch"]["size"], 2);
            EXPECT_EQ(record["new_annotations"]["duration"]["per_result"].dump(), "45000.0");
            EXPECT_EQ(record["base_annotations"]["s3_object_key"], "f3.kll.gz");
            EXPECT_EQ(record["metrics"].dump(),
                      R"({"version":1,"total_points":5,"annotated_points":3,"pending_points":2,)"
                      R"("annotated_points_per_label":{"0":2,"3":2,"5":1}})");
            EXPECT_EQ(metadata["_total_points"], 5);
        }
        if (post.path == "/storage/f4") {
            EXPECT_EQ(record["batch"]["size"], 2);
        }
    }
    ASSERT_TRUE(labels.state().labels.data);
    EXPECT_EQ(*labels.state().labels.data->at(f3).labels().array,
              (std::vector<std::uint8_t>{0, 0, 3, 3, 5}));
    const QString log = printed.join(QLatin1Char('\n'));
    EXPECT_FALSE(log.contains(QStringLiteral("AKIDSECRET")));
    EXPECT_FALSE(log.contains(QStringLiteral("cG9saWN5")));
}

TEST_F(SegmentationLabelUploadTest, FailuresComeBackAsValues)
{
    const LidarFrameKey f1{QStringLiteral("f1"), 1}, f2{QStringLiteral("f2"), 2};
    struct Case
    {
        const char *name;
        std::optional<HttpResponse> presign;
        bool breakForms;
        std::optional<HttpResponse> storageF2;
        QString code;
        int posts;
    } cases[] = {
        {"presign refused", HttpResponse::json(403, R"({"detail":"no"})"), false, std::nullopt,
         QStringLiteral("HV-PRESIGN-403"), 0},
        {"presign without answer",
         [] {
             HttpResponse dropped;
             dropped.drop = HttpResponse::Drop::BeforeResponse;
             return dropped;
         }(),
         false, std::nullopt, QStringLiteral("HV-PRESIGN-NET"), 0},
        {"form field not text", std::nullopt, true, std::nullopt, QStringLiteral("HV-PRESIGN-FORM"),
         0},
        {"storage refuses one", std::nullopt, false,
         HttpResponse::text(403, "denied").withHeader("X-Reason", "x"), QStringLiteral("HV-S3-403"),
         2},
        {"storage drops one", std::nullopt, false,
         [] {
             HttpResponse dropped;
             dropped.drop = HttpResponse::Drop::BeforeResponse;
             return dropped;
         }(),
         QStringLiteral("HV-S3-999"), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        successes = failures = 0;
        presignAnswer = c.presign;
        breakForms = c.breakForms;
        storageAnswers.clear();
        if (c.storageF2)
            storageAnswers.insert("f2", *c.storageF2);
        kestrum::common::LabelsLoaderCubit fresh{kestrum::common::LabelsLoaderCubit::Options{}};
        auto request = baseRequest({figureOf({{f1, {1, 2}}, {f2, {3, 4}}})}, {f1, f2});
        auto uploading = repository.uploadAnnotations(std::move(request), fresh);
        const SegmentationUploadResult result = runTask(std::move(uploading));
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->clientErrorCode(), c.code);
        // A connection dropped before any answer may be retried once by the network layer.
        if (c.posts == 0 || c.code != QStringLiteral("HV-S3-999")) {
            EXPECT_EQ(static_cast<int>(storagePosts().size()), c.posts);
        } else {
            EXPECT_GE(static_cast<int>(storagePosts().size()), c.posts);
        }
        if (c.posts > 0) {
            EXPECT_EQ(successes, 1);
            EXPECT_EQ(failures, 1);
            ASSERT_TRUE(fresh.state().labels.data);
            EXPECT_TRUE(fresh.state().labels.data->contains(f1));
            EXPECT_FALSE(fresh.state().labels.data->contains(f2)) << "a failed frame is not saved";
        }
        if (c.code == QStringLiteral("HV-S3-999")) {
            EXPECT_EQ(result.error->errorBody(),
                      kestrum::api::ApiErrorBody(QStringLiteral("Unknown error")));
        }
    }
}

TEST_F(SegmentationLabelUploadTest, PointsClearedToZeroAreNotCountedAsSaved)
{
    const LidarFrameKey f1{QStringLiteral("f1"), 1};
    labels.storeSavedLabels(f1, {4, 4, 4}, nullptr);
    const auto result = upload(baseRequest({figureOf({{f1, {0, 4, 6}}})}, {f1}));
    EXPECT_FALSE(result.error);
    EXPECT_EQ(result.unsavedClearedPoints, 1);
    EXPECT_TRUE(result.warning);
    // The wire diff is unchanged: 0 where the point was cleared or kept, 6 where it changed.
    const auto parts = multipartParts(storagePosts().at(0));
    EXPECT_TRUE(parts.back().content.endsWith(QByteArray("\x00\x00\x06", 3)));
    EXPECT_EQ(*labels.state().labels.data->at(f1).labels().array,
              (std::vector<std::uint8_t>{4, 4, 6}));
}

TEST(SegmentationWorkTracking, DurationsMetricsAndDiffs)
{
    const auto duration = halvane::sequences::workTrackingDuration(90, 4);
    EXPECT_EQ(duration.toJson().dump(),
              R"({"total":90,"per_result":22500.0,"unit":"milliseconds"})");
    const std::vector<std::uint8_t> categories{0, 0, 3, 3, 5};
    const std::vector<std::uint16_t> ids{0, 7, 7, 8, 9};
    const auto metrics = halvane::sequences::calculateMetrics(categories, &ids);
    EXPECT_EQ(metrics.toJson().dump(),
              R"({"version":1,"total_points":5,"annotated_points":3,"pending_points":2,)"
              R"("annotated_points_per_label":{"0":2,"3":2,"5":1},"instance_count":3,)"
              R"("instances_per_category":{"0":1,"3":2,"5":1}})");
    EXPECT_EQ(
        halvane::sequences::calculateMetrics({}, nullptr).toJson()["annotated_points_per_label"],
        Json::object());
    const std::vector<std::uint8_t> base{1, 2, 3};
    EXPECT_FALSE(halvane::sequences::calculateDiffCategories(&base, base));
    EXPECT_EQ(*halvane::sequences::calculateDiffCategories(nullptr, {0, 0}),
              (std::vector<std::uint8_t>{0, 0}));
}

} // namespace
