// The sequence metrics loader against a real HTTP server: loading, errors and reloads, one
// loader per sequence from the app-wide provider, and the reader of the metrics answer.

#include "halvane/datasets/sequences/cubit/metrics_loader_cubit.h"
#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"
#include "halvane/datasets/sequences/serializers/sequence_metrics_serializer.h"

#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_api/runtime/api_read_error.h"
#include "kestrum_common/utils/http_client.h"
#include "testing/http_test_server.h"
#include "testing/task_runner.h"
#include "testing/test_helpers.h"

#include <QNetworkAccessManager>
#include <QTest>

#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using halvane::sequences::DatasetSequenceRepository;
using halvane::sequences::MetricsLoaderCubit;
using halvane::sequences::MetricsLoaderCubitProvider;
using halvane::sequences::MetricsLoaderState;
using halvane::sequences::SequenceId;
using halvane::sequences::SequenceMetrics;
using halvane::sequences::SequenceMetricsSerializer;
using kestrum::common::DatasetId;
using MetricsTestJson = nlohmann::ordered_json;
using testing_support::HttpResponse;
using testing_support::runTask;
using testing_support::waitUntil;

const QString kMetricsSequenceUid = QStringLiteral("0b7a2c4e-5d6f-4a81-9b2c-3d4e5f607182");
const QString kOtherMetricsSequenceUid = QStringLiteral("1c8b3d5f-6e70-4b92-8c3d-4e5f60718293");

MetricsTestJson metricsAnswer()
{
    return MetricsTestJson::parse(R"({
        "start_time": 1700000000.1239,
        "total_work_time": "3600",
        "sequence_metrics": {"annotated_points": 750,
                             "annotated_points_per_label": {"1": 500, "12": 250}},
        "total_points": 1000,
        "relabel_frequency": {"total_annotated_points_across_results": 900},
        "mean_work_time_per_submission": 12.5,
        "mean_work_time_per_point": 0.048
    })");
}

QByteArray metricsAnswerBytes()
{
    return QByteArray::fromStdString(metricsAnswer().dump());
}

std::string metricsReadErrorText(const MetricsTestJson &json)
{
    try {
        (void)SequenceMetricsSerializer::fromJson(json);
    } catch (const kestrum::api::ApiReadError &error) {
        return error.what();
    }
    return "<read>";
}

// Answers by path; a later answer replaces an earlier one.
class MetricsLoaderTest : public ::testing::Test
{
protected:
    MetricsLoaderTest()
    {
        server.setHandler([this](const testing_support::HttpRequest &request) {
            const std::lock_guard lock(m_answersMutex);
            const auto found = m_answers.find(request.path);
            return found == m_answers.end() ? HttpResponse::json(404, "{}") : found->second;
        });
    }

    void answer(const QString &sequenceUid, HttpResponse response)
    {
        const std::lock_guard lock(m_answersMutex);
        m_answers[metricsPath(sequenceUid)] = std::move(response);
    }

    static QByteArray metricsPath(const QString &sequenceUid)
    {
        return "/api/datasets/acme/lidar/sequences/" + sequenceUid.toLatin1() + "/metrics/";
    }

    testing_support::HttpTestServer server;
    QNetworkAccessManager network;
    kestrum::api::Swagger swagger{network, server.url(QStringLiteral("/api")), {}};
    kestrum::common::HttpClient storage;
    DatasetSequenceRepository repository{swagger, storage};
    const DatasetId dataset{QStringLiteral("acme"), QStringLiteral("lidar")};

private:
    std::mutex m_answersMutex;
    std::map<QByteArray, HttpResponse> m_answers;
};

} // namespace

TEST_F(MetricsLoaderTest, LoadsOnCreationAndReadsEveryField)
{
    answer(kMetricsSequenceUid, HttpResponse::json(200, metricsAnswerBytes()));
    MetricsLoaderCubit loader({dataset, kMetricsSequenceUid}, repository);
    EXPECT_TRUE(loader.state().metrics.inProgress);
    ASSERT_TRUE(waitUntil([&] { return !loader.state().metrics.inProgress; }));

    ASSERT_TRUE(loader.state().metrics.hasData()) << "no metrics";
    const SequenceMetrics &metrics = *loader.state().metrics.data;
    EXPECT_EQ(metrics.startTime.toMSecsSinceEpoch(), 1700000000123);
    EXPECT_EQ(metrics.startTime.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(metrics.totalWorkTime, 3600);
    EXPECT_EQ(metrics.annotatedPoints, 750);
    EXPECT_EQ(metrics.totalPoints, 1000);
    EXPECT_EQ(metrics.totalAnnotatedPointsAcrossResults, 900);
    EXPECT_DOUBLE_EQ(metrics.meanWorkTimePerSubmission, 12.5);
    EXPECT_DOUBLE_EQ(metrics.meanWorkTimePerPoint, 0.048);
    const std::map<QString, std::int64_t> perLabel{{"1", 500}, {"12", 250}};
    EXPECT_EQ(metrics.annotatedPointsPerLabel, perLabel);
    EXPECT_EQ(server.requests().last().method, "GET");
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(MetricsLoaderTest, KeepsTheErrorAndAReloadDropsTheOldValueWhileItRuns)
{
    answer(kMetricsSequenceUid, HttpResponse::json(500, R"({"detail":"down"})"));
    MetricsLoaderCubit loader({dataset, kMetricsSequenceUid}, repository);
    ASSERT_TRUE(waitUntil([&] { return !loader.state().metrics.inProgress; }));
    ASSERT_TRUE(loader.state().metrics.hasError());
    EXPECT_FALSE(loader.state().metrics.hasData());
    try {
        std::rethrow_exception(loader.state().metrics.error);
    } catch (const kestrum::api::ApiHttpException &error) {
        EXPECT_EQ(error.responseCode(), 500);
    } catch (...) {
        ADD_FAILURE() << "not an ApiHttpException";
    }

    // An answer the reader refuses is an error too, not empty metrics.
    MetricsTestJson broken = metricsAnswer();
    broken.erase("sequence_metrics");
    answer(kMetricsSequenceUid, HttpResponse::json(200, QByteArray::fromStdString(broken.dump())));
    runTask(loader.loadMetrics());
    ASSERT_TRUE(loader.state().metrics.hasError());
    try {
        std::rethrow_exception(loader.state().metrics.error);
    } catch (const kestrum::api::ApiReadError &error) {
        EXPECT_NE(std::string(error.what()).find("sequence_metrics"), std::string::npos);
    } catch (...) {
        ADD_FAILURE() << "not an ApiReadError";
    }

    answer(kMetricsSequenceUid, HttpResponse::json(200, metricsAnswerBytes()));
    std::vector<MetricsLoaderState> published;
    loader.listen(&network, [&](const MetricsLoaderState &state) { published.push_back(state); });
    runTask(loader.loadMetrics());
    ASSERT_TRUE(waitUntil([&] { return published.size() == 2; }));
    EXPECT_TRUE(published[0].metrics.inProgress);
    EXPECT_FALSE(published[0].metrics.hasData());
    EXPECT_FALSE(published[0].metrics.hasError());
    ASSERT_TRUE(published[1].metrics.hasData());
    EXPECT_EQ(published[1].metrics.data->totalPoints, 1000);
    EXPECT_EQ(server.requestCount(), 3);
}

TEST_F(MetricsLoaderTest, OnlyTheLatestOfOverlappingLoadsPublishes)
{
    HttpResponse slow = HttpResponse::json(500, R"({"detail":"late"})");
    slow.delayMs = 300;
    answer(kMetricsSequenceUid, slow);
    MetricsLoaderCubit loader({dataset, kMetricsSequenceUid}, repository);
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 1; }));
    answer(kMetricsSequenceUid, HttpResponse::json(200, metricsAnswerBytes()));
    runTask(loader.loadMetrics());
    ASSERT_TRUE(loader.state().metrics.hasData());
    // The first, slower load ends after the second and changes nothing.
    QTest::qWait(500);
    EXPECT_TRUE(loader.state().metrics.hasData());
    EXPECT_FALSE(loader.state().metrics.hasError());
}

TEST_F(MetricsLoaderTest, AHolderWithoutASequenceLoadsNothing)
{
    MetricsLoaderCubit loader;
    EXPECT_TRUE(loader.state().metrics.isIdle());
    runTask(loader.loadMetrics());
    EXPECT_TRUE(loader.state().metrics.isIdle());
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(MetricsLoaderTest, TheProviderKeepsOneLoaderPerSequenceForItsLife)
{
    answer(kMetricsSequenceUid, HttpResponse::json(200, metricsAnswerBytes()));
    answer(kOtherMetricsSequenceUid, HttpResponse::json(200, metricsAnswerBytes()));
    MetricsLoaderCubitProvider provider(repository);
    const SequenceId first{dataset, kMetricsSequenceUid};
    MetricsLoaderCubit *kept = nullptr;
    {
        const auto loader = provider.get(first);
        EXPECT_EQ(provider.get(first), loader);
        kept = loader.get();
        ASSERT_TRUE(waitUntil([&] { return loader->state().metrics.hasData(); }));
    }
    // Every lease is gone: the loader and its metrics are still there, and nothing is read
    // again.
    const auto again = provider.get(first);
    EXPECT_EQ(again.get(), kept);
    EXPECT_FALSE(again->isClosed());
    EXPECT_TRUE(again->state().metrics.hasData());
    EXPECT_EQ(server.requestCount(), 1);

    const struct
    {
        const char *name;
        SequenceId id;
    } others[] = {
        {"another sequence", {dataset, kOtherMetricsSequenceUid}},
        {"the same uid in another dataset",
         {DatasetId{QStringLiteral("acme"), QStringLiteral("camera")}, kMetricsSequenceUid}},
    };
    for (const auto &other : others) {
        SCOPED_TRACE(other.name);
        const auto loader = provider.get(other.id);
        EXPECT_NE(loader.get(), kept);
        // Settled before the server and the repository go.
        EXPECT_TRUE(waitUntil([&] { return !loader->state().metrics.inProgress; }));
    }
    EXPECT_EQ(provider.holderCount(), 3u);
}

TEST(SequenceMetricsSerializer, RequiredKeysAndTypes)
{
    using Edit = std::function<void(MetricsTestJson &)>;
    const struct
    {
        const char *name;
        Edit edit;
        // Empty: the answer reads.
        std::string errorPart;
    } cases[] = {
        {"the full answer", [](MetricsTestJson &) {}, ""},
        {"no start_time", [](MetricsTestJson &j) { j.erase("start_time"); },
         "SequenceMetrics.start_time: missing"},
        {"start_time as text", [](MetricsTestJson &j) { j["start_time"] = "1700000000"; },
         "SequenceMetrics.start_time: expected a number"},
        {"start_time beyond any date", [](MetricsTestJson &j) { j["start_time"] = 1e300; },
         "SequenceMetrics.start_time: not a time"},
        {"no total_work_time", [](MetricsTestJson &j) { j.erase("total_work_time"); },
         "SequenceMetrics.total_work_time: missing"},
        {"total_work_time as a fraction", [](MetricsTestJson &j) { j["total_work_time"] = 7.9; },
         ""},
        {"total_work_time as other text",
         [](MetricsTestJson &j) { j["total_work_time"] = "an hour"; },
         "SequenceMetrics.total_work_time: expected a number or numeric text"},
        {"total_work_time null", [](MetricsTestJson &j) { j["total_work_time"] = nullptr; },
         "SequenceMetrics.total_work_time: expected a number or numeric text"},
        {"no sequence_metrics", [](MetricsTestJson &j) { j.erase("sequence_metrics"); },
         "SequenceMetrics.sequence_metrics: missing"},
        {"sequence_metrics a list",
         [](MetricsTestJson &j) { j["sequence_metrics"] = MetricsTestJson::array(); },
         "SequenceMetrics.sequence_metrics: expected an object"},
        {"no annotated_points",
         [](MetricsTestJson &j) { j["sequence_metrics"].erase("annotated_points"); }, ""},
        {"annotated_points as text",
         [](MetricsTestJson &j) { j["sequence_metrics"]["annotated_points"] = "750"; },
         "SequenceMetrics.sequence_metrics.annotated_points: expected an integer"},
        {"no annotated_points_per_label",
         [](MetricsTestJson &j) { j["sequence_metrics"].erase("annotated_points_per_label"); }, ""},
        {"a per-label count as a fraction",
         [](MetricsTestJson &j) {
             j["sequence_metrics"]["annotated_points_per_label"]["12"] = 2.5;
         },
         "SequenceMetrics.sequence_metrics.annotated_points_per_label.12: expected an integer"},
        {"no total_points", [](MetricsTestJson &j) { j.erase("total_points"); },
         "SequenceMetrics.total_points: missing"},
        {"total_points as a fraction", [](MetricsTestJson &j) { j["total_points"] = 1000.5; },
         "SequenceMetrics.total_points: expected an integer"},
        {"no relabel_frequency", [](MetricsTestJson &j) { j.erase("relabel_frequency"); },
         "SequenceMetrics.relabel_frequency: missing"},
        {"no total_annotated_points_across_results",
         [](MetricsTestJson &j) { j["relabel_frequency"] = MetricsTestJson::object(); },
         "SequenceMetrics.relabel_frequency.total_annotated_points_across_results: missing"},
        {"no mean_work_time_per_submission",
         [](MetricsTestJson &j) { j.erase("mean_work_time_per_submission"); },
         "SequenceMetrics.mean_work_time_per_submission: missing"},
        {"mean_work_time_per_point as text",
         [](MetricsTestJson &j) { j["mean_work_time_per_point"] = "0.05"; },
         "SequenceMetrics.mean_work_time_per_point: expected a number"},
        {"mean_work_time_per_point a whole number",
         [](MetricsTestJson &j) { j["mean_work_time_per_point"] = 2; }, ""},
        {"not an object", [](MetricsTestJson &j) { j = MetricsTestJson::array(); },
         "SequenceMetrics: expected an object"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MetricsTestJson json = metricsAnswer();
        c.edit(json);
        const std::string outcome = metricsReadErrorText(json);
        if (c.errorPart.empty())
            EXPECT_EQ(outcome, "<read>");
        else
            EXPECT_NE(outcome.find(c.errorPart), std::string::npos) << outcome;
    }

    MetricsTestJson sparse = metricsAnswer();
    sparse["sequence_metrics"] = MetricsTestJson::object();
    sparse["total_work_time"] = 7.9;
    const SequenceMetrics read = SequenceMetricsSerializer::fromJson(sparse);
    EXPECT_EQ(read.annotatedPoints, 0);
    EXPECT_TRUE(read.annotatedPointsPerLabel.empty());
    EXPECT_EQ(read.totalWorkTime, 7);
}
