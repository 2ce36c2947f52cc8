#include "kestrum_common/segmentation/intensities_loader_cubit.h"
#include "frame_download_test_support.h"
#include "testing/http_test_server.h"

#include <gtest/gtest.h>

using namespace kestrum::common;
using frame_download_test::containerBytes;
using testing_support::HttpResponse;
using testing_support::HttpTestServer;

namespace {

using frame_download_test::keyAt;

QByteArray intensityFile(const QByteArray &statistics, const QByteArray &values)
{
    QByteArray metadata = "{\"_total_points\":" + QByteArray::number(values.size());
    if (!statistics.isEmpty())
        metadata += "," + statistics;
    return containerBytes(1, metadata + "}", values);
}

bool loaded(const IntensitiesLoaderCubit &cubit)
{
    return cubit.state().intensities.hasData() && !cubit.state().intensities.inProgress;
}

} // namespace

TEST(IntensitiesLoader, NoFramesGiveAnEmptyValue)
{
    IntensitiesLoaderCubit cubit({}, {}, {});
    EXPECT_TRUE(loaded(cubit));
    EXPECT_TRUE(cubit.state().intensities.data->empty());
    EXPECT_FALSE(cubit.state().intensityMetadata);
}

TEST(IntensitiesLoader, KeepsTheStatisticsOfTheFirstFileAndLeavesFailedFramesOut)
{
    HttpTestServer server;
    server.route(
        "GET", "/0.kli",
        HttpResponse::text(
            200,
            intensityFile(
                R"("_min_intensity":"1.5","_max_intensity":200,"_intensities_every_10_percent":[0,"10",20])",
                "\x01\x02")));
    auto later = HttpResponse::text(
        200,
        intensityFile(R"("_min_intensity":9,"_max_intensity":9,"_intensities_every_10_percent":[])",
                      "\x03"));
    later.delayMs = 150;
    server.route("GET", "/1.kli", later);
    server.route("GET", "/2.kli", HttpResponse::text(404, "missing"));
    IntensitiesLoaderCubit cubit({},
                                 {{keyAt(0), server.url("/0.kli")},
                                  {keyAt(1), server.url("/1.kli")},
                                  {keyAt(2), server.url("/2.kli")},
                                  {keyAt(3), server.url("/0.kli")}},
                                 {});
    EXPECT_TRUE(cubit.state().intensities.inProgress);
    ASSERT_TRUE(testing_support::waitUntil([&] { return loaded(cubit); }));
    const auto &state = cubit.state();
    EXPECT_EQ(state.intensities.data->size(), 3u);
    EXPECT_FALSE(state.intensities.data->contains(keyAt(2)));
    EXPECT_EQ(state.intensities.data->at(keyAt(3))->length(), 2);
    EXPECT_EQ(state.intensities.data->at(keyAt(1))->as<std::uint8_t>()[0], 3);
    ASSERT_TRUE(state.intensityMetadata);
    EXPECT_EQ(*state.intensityMetadata, (IntensityMetadata{1.5, 200, {0, 10, 20}}));
}

TEST(IntensitiesLoader, UnreadableStatisticsStillEndTheLoad)
{
    HttpTestServer server;
    server.route("GET", "/0.kli",
                 HttpResponse::text(200, intensityFile(R"("_min_intensity":"low")", "\x01")));
    IntensitiesLoaderCubit cubit({}, {{keyAt(0), server.url("/0.kli")}}, {});
    ASSERT_TRUE(testing_support::waitUntil([&] { return loaded(cubit); }));
    EXPECT_EQ(cubit.state().intensities.data->size(), 1u);
    EXPECT_FALSE(cubit.state().intensityMetadata);
}
