#include "kestrum_common/segmentation/cuboids_loader_cubit.h"
#include "frame_download_test_support.h"
#include "platform/console/console_print.h"
#include "testing/http_test_server.h"
#include "testing/test_helpers.h"

#include <QStringList>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace kestrum::common;
using testing_support::HttpResponse;
using testing_support::HttpTestServer;

namespace {

// The cuboid record of lidar frames (the point-cloud editor has a cuboid class of the same name).
using CuboidJson = kestrum::common::PointCloudCuboidJson;

using frame_download_test::keyAt;

CuboidJson cuboid(const char *objectId, double x = 0)
{
    return CuboidJson::fromJson(nlohmann::ordered_json{{"objectId", objectId}, {"x", x}});
}

std::vector<QString> objectIds(const std::vector<CuboidJson> &cuboids)
{
    std::vector<QString> ids;
    for (const auto &c : cuboids)
        ids.push_back(c.objectId);
    return ids;
}

} // namespace

TEST(CuboidsLoader, SkipsMissingAndMalformedFilesAndReportsOnlyParseFailures)
{
    QStringList printed;
    const auto previous =
        platform::setDebugPrintSink([&](const QString &line) { printed.append(line); });
    HttpTestServer server;
    server.route("GET", "/0.json", HttpResponse::json(200, R"([{"objectId":"a"},{"objectId":7}])"));
    server.route(
        "GET", "/1.json",
        HttpResponse::text(
            404,
            "<?xml version=\"1.0\"?>\n<Error> <Code>NoSuchKey</Code><Message>x</Message></Error>",
            "application/xml"));
    server.route("GET", "/2.json", HttpResponse::json(200, "{}"));
    server.route("GET", "/3.json", HttpResponse::json(200, R"([{"objectId":"b"},{"no":"id"}])"));
    server.route("GET", "/4.json", HttpResponse::json(200, "[{"));
    CuboidsLoaderCubit cubit(true,
                             {{keyAt(0), server.url("/0.json")},
                              {keyAt(1), server.url("/1.json")},
                              {keyAt(2), server.url("/2.json")},
                              {keyAt(3), server.url("/3.json")},
                              {keyAt(4), server.url("/4.json")},
                              {keyAt(5), server.url("/0.json")}},
                             CuboidsLoaderCubit::Options{});
    EXPECT_TRUE(cubit.state().cuboidsByFrameKey.inProgress);
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return cubit.state().cuboidsByFrameKey.hasData(); }));
    platform::setDebugPrintSink(previous);
    const auto &loaded = *cubit.state().cuboidsByFrameKey.data;
    EXPECT_FALSE(cubit.state().cuboidsByFrameKey.inProgress);
    EXPECT_EQ(loaded.size(), 2u);
    EXPECT_EQ(objectIds(loaded.at(keyAt(0))), (std::vector<QString>{"a", "7"}));
    EXPECT_EQ(objectIds(loaded.at(keyAt(5))), (std::vector<QString>{"a", "7"}));
    const auto reports = std::count_if(printed.begin(), printed.end(), [](const QString &line) {
        return line.contains("objectId") || line.contains("Invalid JSON at byte");
    });
    EXPECT_EQ(reports, 2);
    EXPECT_FALSE(std::any_of(printed.begin(), printed.end(),
                             [](const QString &line) { return line.contains("NoSuchKey"); }));
}

TEST(CuboidsLoader, StaysIdleWithoutStorageLoadingAndMergesSequenceCuboidsFirst)
{
    CuboidsLoaderCubit cubit(false, {{keyAt(0), QUrl("http://127.0.0.1:1/0.json")}},
                             CuboidsLoaderCubit::Options{});
    EXPECT_TRUE(cubit.state().cuboidsByFrameKey.isIdle());
    cubit.onKestrumCuboidsLoaded({{keyAt(0), {cuboid("a", 1)}}}, true);
    EXPECT_TRUE(cubit.state().sensorDataComplete);

    CuboidsLoaderState state = cubit.state();
    state.cuboidsByFrameKey = kestrum::core::AsyncResource<CuboidsByFrameKey>::value(
        {{keyAt(0), {cuboid("a", 2), cuboid("b")}}, {keyAt(1), {cuboid("c")}}});
    const auto merged = state.kestrumAndS3FileCuboids();
    EXPECT_EQ(objectIds(merged.at(keyAt(0))), (std::vector<QString>{"a", "b"}));
    EXPECT_EQ((*merged.at(keyAt(0))[0].json)["x"], 1);
    EXPECT_EQ(objectIds(merged.at(keyAt(1))), (std::vector<QString>{"c"}));
}
