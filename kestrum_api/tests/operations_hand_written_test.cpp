#include "client_test_support.h"
#include "task_runner.h"

#include "kestrum_api/models/dataset.h"
#include "kestrum_api/models/industry.h"
#include "kestrum_api/operations/hand_written_calls.h"

#include <nlohmann/json.hpp>

#include <QSysInfo>

#include <functional>

namespace kestrum::api::test {
namespace {

using testing_support::HttpResponse;

class OperationsHandWrittenTest : public ClientTest
{
};

// Each call against the real server: method, exact path (owner and slug with "/" and "?" stay
// one segment), query in order and JSON body. Untyped answers come back as parsed JSON.
TEST_F(OperationsHandWrittenTest, EveryCallSendsItsRequest)
{
    const QString owner = QStringLiteral("ow/n?er");
    const QString slug = QStringLiteral("sl#ug");
    const QByteArray datasets = "/api/datasets/ow%2Fn%3Fer/sl%23ug/";
    Industry industry;
    industry.id = 7;
    industry.uid = QStringLiteral("ind-1");
    struct Case
    {
        const char *name;
        std::function<void()> call;
        QByteArray method;
        QByteArray path;
        QByteArray query;
        QByteArray body; // JSON, compared parsed; empty: no body
    };
    const QByteArray platform = QUrl::toPercentEncoding(QSysInfo::productType());
    Swagger &c = *client;
    const Case cases[] = {
        {"color palettes",
         [&] { runTask(HandWrittenCalls::getDatasetColorPalettes(c, owner, slug)); }, "GET",
         datasets + "color_palettes/", "_v=1.9.9", ""},
        {"aggregated metrics",
         [&] {
             runTask(HandWrittenCalls::getDatasetAggregatedMetrics(c, owner, slug,
                                                                   {{"b", "2"}, {"a", "x y"}}));
         },
         "GET", datasets + "aggregated-metrics/", "_v=1.9.9&b=2&a=x%20y", ""},
        {"session definitions",
         [&] {
             runTask(HandWrittenCalls::getSessionDefinitionsWithLidarFilter(
                 c, QStringLiteral("Cars"), false));
         },
         "GET", "/api/session-definitions/",
         "_v=1.9.9&task_name=Cars&has_lidar=false&platform=" + platform, ""},
        {"item options",
         [&] {
             runTask(HandWrittenCalls::getDatasetItemManagementOptions(c, QStringLiteral("i/1")));
         },
         "GET", "/api/dataset-items/i%2F1/manage/options", "_v=1.9.9", ""},
        {"archive dataset", [&] { runTask(HandWrittenCalls::archiveDataset(c, owner, slug)); },
         "POST", datasets + "archive/", "_v=1.9.9", ""},
        {"archive slice", [&] { runTask(HandWrittenCalls::archiveSlice(c, owner, slug)); }, "POST",
         "/api/slices/ow%2Fn%3Fer/sl%23ug/archive/", "_v=1.9.9", ""},
        {"industry",
         [&] { runTask(HandWrittenCalls::updateDatasetIndustry(c, owner, slug, &industry)); },
         "PATCH", datasets, "_v=1.9.9", R"({"industry_uid":"ind-1","industry":7})"},
        {"no industry sends nulls",
         [&] { runTask(HandWrittenCalls::updateDatasetIndustry(c, owner, slug, nullptr)); },
         "PATCH", datasets, "_v=1.9.9", R"({"industry_uid":null,"industry":null})"},
        {"remove object",
         [&] { runTask(HandWrittenCalls::postDatasetItemManagementRemoveObject(c, "r1")); }, "POST",
         "/api/dataset-items/manage/remove-object-annotation", "_v=1.9.9",
         R"({"result_uid":"r1"})"},
        {"reject annotation",
         [&] { runTask(HandWrittenCalls::postDatasetItemManagementRejectAnnotation(c, "r2")); },
         "POST", "/api/dataset-items/manage/reject-annotation", "_v=1.9.9",
         R"({"result_uid":"r2"})"},
        {"re-annotate skipped",
         [&] { runTask(HandWrittenCalls::postDatasetItemManagementReAnnotateSkipped(c, "t1")); },
         "POST", "/api/dataset-items/manage/re-annotate-skipped", "_v=1.9.9",
         R"({"task_uid":"t1"})"},
        {"annotate more",
         [&] { runTask(HandWrittenCalls::postDatasetItemManagementAnnotateMore(c, "t2")); }, "POST",
         "/api/dataset-items/manage/annotate-more", "_v=1.9.9", R"({"task_uid":"t2"})"},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.name);
        server.clearRequests();
        server.enqueue(HttpResponse::json(200, R"({"name":"D","slug":"d"})"));
        item.call();
        const auto sent = onlyRequest();
        EXPECT_EQ(sent.method, item.method);
        EXPECT_EQ(sent.path, item.path);
        EXPECT_EQ(sent.query, item.query);
        if (item.body.isEmpty())
            EXPECT_TRUE(sent.body.isEmpty());
        else
            EXPECT_EQ(Json::parse(sent.body.toStdString()), Json::parse(item.body.toStdString()));
    }
}

TEST_F(OperationsHandWrittenTest, AnswersAreDecodedAndStatusesLeftToTheCaller)
{
    server.enqueue(HttpResponse::json(200, R"({"name":"Roads","slug":"roads"})"));
    const auto updated = runTask(HandWrittenCalls::updateDatasetIndustry(
        *client, QStringLiteral("o"), QStringLiteral("s"), nullptr));
    ASSERT_TRUE(updated.body);
    EXPECT_EQ(updated.body->name, QStringLiteral("Roads"));

    server.enqueue(HttpResponse::json(200, R"({"palettes":[1,2]})"));
    const auto palettes = runTask(HandWrittenCalls::getDatasetColorPalettes(
        *client, QStringLiteral("o"), QStringLiteral("s")));
    ASSERT_TRUE(palettes.body);
    EXPECT_EQ(palettes.body->json(), Json::parse(R"({"palettes":[1,2]})"));

    server.enqueue(HttpResponse::json(403, R"({"detail":"no"})"));
    const auto archived = runTask(
        HandWrittenCalls::archiveDataset(*client, QStringLiteral("o"), QStringLiteral("s")));
    EXPECT_EQ(archived.statusCode, 403);
    EXPECT_EQ(archived.error, QStringLiteral(R"({"detail":"no"})"));
}

// An empty or dot-only owner, slug or uid would address another resource after the address is
// normalised: refused before anything is sent.
TEST_F(OperationsHandWrittenTest, DotOnlyPathValuesAreRefused)
{
    Swagger &c = *client;
    const QString good = QStringLiteral("ok");
    for (const QString &bad : {QString(), QStringLiteral("."), QStringLiteral("..")}) {
        SCOPED_TRACE(bad.toStdString());
        const std::function<void()> calls[] = {
            [&] { runTask(HandWrittenCalls::getDatasetColorPalettes(c, bad, good)); },
            [&] { runTask(HandWrittenCalls::getDatasetAggregatedMetrics(c, good, bad, {})); },
            [&] { runTask(HandWrittenCalls::getDatasetItemManagementOptions(c, bad)); },
            [&] { runTask(HandWrittenCalls::archiveDataset(c, good, bad)); },
            [&] { runTask(HandWrittenCalls::archiveSlice(c, bad, good)); },
            [&] { runTask(HandWrittenCalls::updateDatasetIndustry(c, bad, good, nullptr)); },
        };
        for (const auto &call : calls)
            EXPECT_THROW(call(), std::invalid_argument);
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

} // namespace
} // namespace kestrum::api::test
