#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/polyline/point_cloud_polyline_serializer.h"
#include "polyline_test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace kestrum::common;
using namespace kestrum::common::pointcloud;
using polyline_test::flat;
using polyline_test::make;
using Json = nlohmann::ordered_json;
namespace serializer = point_cloud_polyline_serializer;

TEST(PolylineJson, EdgeCompressionTable)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<int, int>> stored;
        std::vector<std::int64_t> written;
        std::vector<std::int64_t> readBack;
    };
    const Case cases[] = {
        {"run and branch",
         {{0, 1}, {1, 2}, {2, 3}, {1, 4}},
         {0, -3, 1, 4},
         flat({{0, 1}, {1, 2}, {2, 3}, {1, 4}})},
        {"two runs",
         {{0, 1}, {1, 2}, {5, 6}, {6, 7}},
         {0, -2, 5, -7},
         flat({{0, 1}, {1, 2}, {5, 6}, {6, 7}})},
        {"lone pair", {{3, 4}}, {3, 4}, flat({{3, 4}})},
        {"reversed pair", {{5, 4}}, {5, 4}, flat({{4, 5}})},
        {"first not consecutive", {{1, 0}, {1, 2}}, {1, 0, 1, 2}, flat({{0, 1}, {1, 2}})},
        {"empty", {}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PointCloudPolyline::Fields f;
        f.object = AnnotationObject{QStringLiteral("lane"), QStringLiteral("lanes")};
        for (int i = 0; i < 8; ++i)
            f.points->emplace_back(i, i, 0, 0);
        for (const auto &[a, b] : c.stored)
            f.connections->insert(f.connections->end(), {a, b});
        const Json json = serializer::toDataJson(PointCloudPolyline(f));
        EXPECT_EQ(json["edges"].get<std::vector<std::int64_t>>(), c.written);
        EXPECT_EQ(serializer::fromJson(json).connections(), c.readBack);
    }
}

TEST(PolylineJson, WritesKeysAndReadsLeniently)
{
    const auto p = make({{12.3456, -1.005, 0}}, {});
    const Json json = serializer::toDataJson(p);
    std::vector<std::string> keys;
    for (const auto &item : json.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"trackingUid", "sequenceUid", "closed", "points",
                                              "edges", "objectName", "objectNamePlural"}));
    EXPECT_EQ(json["closed"], "false");
    EXPECT_DOUBLE_EQ(json["points"][0].get<double>(), 12.35);

    Json input = json;
    input["points"] = Json::parse(R"([1, "2.5", 3.25])");
    input["edges"] = Json::parse("[5, -3]");
    const auto read = serializer::fromJson(input);
    ASSERT_EQ(read.points().size(), 1u);
    EXPECT_EQ(read.points()[0].y(), 2.5);
    EXPECT_NE(read.points()[0].uid(), p.points()[0].uid());
    EXPECT_TRUE(read.connections().empty());
    EXPECT_EQ(read.modelVersion(), 0);
    EXPECT_FALSE(read.frameIndex().has_value());
    EXPECT_EQ(read.qcStatus(), ResultQcStatus::inProgress);
    EXPECT_EQ(read.object()->color, 0xFFA422E1u);
    EXPECT_EQ(read.trackingUid(), p.trackingUid());

    input["qc_status"] = "inReview";
    EXPECT_EQ(serializer::fromJson(input).qcStatus(), ResultQcStatus::inReview);

    PointCloudPolyline::Fields noObject;
    EXPECT_THROW((void)serializer::toDataJson(PointCloudPolyline(noObject)), StateError);
}

TEST(PolylineJson, BadInputFailsClearly)
{
    const Json good = serializer::toDataJson(make({{0, 0, 0}, {1, 1, 1}}, {{0, 1}}));
    struct Case
    {
        const char *name;
        const char *key;
        Json value;
    };
    const Case cases[] = {
        {"points not array", "points", "x"},
        {"points length", "points", Json::parse("[1, 2]")},
        {"null point", "points", Json::parse("[null, 1, 2]")},
        {"bool point", "points", Json::parse("[true, 1, 2]")},
        {"text point", "points", Json::parse(R"(["abc", 1, 2])")},
        {"odd edges", "edges", Json::parse("[0]")},
        {"fractional edge", "edges", Json::parse("[0, 1.5]")},
        {"edge past points", "edges", Json::parse("[0, 7]")},
        {"run past points", "edges", Json::parse("[0, -1000000000000]")},
        {"the same run twice", "edges", Json::parse("[0, -1, 0, -1]")},
        {"bad uuid", "trackingUid", "not-a-uuid"},
        {"missing name", "objectName", nullptr},
        {"qc number", "qc_status", 3},
        {"qc unknown", "qc_status", "weird"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Json json = good;
        json[c.key] = c.value;
        EXPECT_ANY_THROW((void)serializer::fromJson(json));
    }
    try {
        Json json = good;
        json["points"] = Json::parse("[true, 1, 2]");
        (void)serializer::fromJson(json);
    } catch (const std::exception &error) {
        EXPECT_EQ(std::string(error.what()).rfind("Can't convert to double: ", 0), 0u);
    }
}
