#include "kestrum_common/polygon/polygon_data_serializer.h"

#include "kestrum_common/annotations/model_errors.h"
#include "polygon_test_support.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace kestrum::common;
using namespace polygon_test;
using Json = nlohmann::ordered_json;
using Pairs = std::vector<std::pair<int, int>>;

namespace {

const Polyline2dEdgeClassificationBy kPolygonJsonOcclusion{"occlusion", {"occluded", "visible"}};

Polyline2d read(const std::string &text, std::optional<QString> imageName = std::nullopt)
{
    return PolygonDataSerializer::fromJson(Json::parse(text), imageName);
}

} // namespace

TEST(PolygonJson, WritesAnOpenLineInTheLegacyForm)
{
    const auto line = Polyline2d::fromVerticesPositionsList(false, {{1.125, 2}, {3, 4}, {5, 6}});
    EXPECT_EQ(
        line.toJson().dump(),
        R"({"vertices":[{"x":1.125,"y":2.0},{"x":3.0,"y":4.0},{"x":5.0,"y":6.0}],"closed":false})");
    const auto back = PolygonDataSerializer::fromJson(line.toJson(), std::nullopt);
    EXPECT_EQ(back.type(), Polyline2dType::singleLineOpen);
    EXPECT_EQ(back.getAllVertices(), line.getAllVertices());
    EXPECT_NE(back.vertices()[0].uid, line.vertices()[0].uid);
}

TEST(PolygonJson, ClosedTriangleWithOneCurvedSideRoundTrips)
{
    auto vertices = makeVertices({{0, 0}, {10, 0}, {5, 8}});
    const Polyline2dEdgeCurve curve{{3, -2}, {7, -2}};
    const Polyline2d triangle({{vertices[0], vertices[1], {}, curve},
                               {vertices[1], vertices[2], {}, std::nullopt},
                               {vertices[2], vertices[0], {}, std::nullopt}},
                              Polyline2dType::singleLineClosed, vertices);
    const Json json = triangle.toJson();
    EXPECT_EQ(json["edges_curves"].dump(),
              R"([{"cp1":{"x":3.0,"y":-2.0},"cp2":{"x":7.0,"y":-2.0}},null,null])");
    const auto back = PolygonDataSerializer::fromJson(json, std::nullopt);
    EXPECT_EQ(back.type(), Polyline2dType::singleLineClosed);
    EXPECT_EQ(sidePairs(back), (Pairs{{0, 1}, {1, 2}, {2, 0}}));
    EXPECT_EQ(back.sidesList()[0].curve, curve);
    EXPECT_FALSE(back.sidesList()[1].curve.has_value());
}

TEST(PolygonJson, SingleLineWritingNeedsOneLine)
{
    const Polyline2d lone({}, Polyline2dType::singleLineOpen, makeVertices({{0, 0}}));
    try {
        (void)lone.toJson();
        FAIL() << "no error";
    } catch (const StateError &error) {
        EXPECT_STREQ(error.what(), "Vertices list must be provided for single line polylines");
    }
}

TEST(PolygonJson, ClosedTwoVertexLineReadsBackClosed)
{
    auto vertices = makeVertices({{0, 0}, {10, 0}});
    const Polyline2d two({{vertices[0], vertices[1], {}, Polyline2dEdgeCurve{{2, 2}, {8, 2}}}},
                         Polyline2dType::singleLineClosed, vertices);
    const Json json = two.toJson();
    EXPECT_EQ(json["closed"], true);
    EXPECT_EQ(json["edges_curves"].size(), 1u);
    const auto back = PolygonDataSerializer::fromJson(json, std::nullopt);
    EXPECT_EQ(back.type(), Polyline2dType::singleLineClosed);
    EXPECT_EQ(sidePairs(back), (Pairs{{0, 1}}));
}

TEST(PolygonJson, GraphFormGolden)
{
    struct Case
    {
        const char *name;
        std::function<Polyline2d()> build;
        const char *expected;
    };
    const Case cases[] = {
        {"chain compressed",
         [] {
             return makeGraph({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{0, 1}, {1, 2}, {2, 3}});
         },
         R"({"type":"complex","objectName":null,"objectNamePlural":null,"trackingUid":null,"sequenceUid":null,)"
         R"("points":[0.0,0.0,1.0,0.0,2.0,0.0,3.0,0.0],"edges":[0,-3],"closed":"false","edges_classifications":[]})"},
        {"one curved side stops compression",
         [] {
             auto v = makeVertices({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
             return Polyline2d({{v[0], v[1], {}, std::nullopt},
                                {v[1], v[2], {}, Polyline2dEdgeCurve{{1.333, 1}, {1.666, 1}}},
                                {v[2], v[3], {}, std::nullopt}},
                               Polyline2dType::complex, v);
         },
         R"({"type":"complex","objectName":null,"objectNamePlural":null,"trackingUid":null,"sequenceUid":null,)"
         R"("points":[0.0,0.0,1.0,0.0,2.0,0.0,3.0,0.0],"edges":[0,1,1,2,2,3],"closed":"false","edges_classifications":[],)"
         R"("edges_curves":[null,{"cp1":{"x":1.333,"y":1.0},"cp2":{"x":1.666,"y":1.0}},null]})"},
        {"classified second side",
         [] {
             auto v = makeVertices({{0, 0}, {1, 0}, {2, 0}});
             return Polyline2d({{v[0], v[1], {}, std::nullopt},
                                {v[1], v[2], {{kPolygonJsonOcclusion, "occluded"}}, std::nullopt}},
                               Polyline2dType::complex, v);
         },
         R"({"type":"complex","objectName":null,"objectNamePlural":null,"trackingUid":null,"sequenceUid":null,)"
         R"("points":[0.0,0.0,1.0,0.0,2.0,0.0],"edges":[0,1,1,2],"closed":"false",)"
         R"("edges_classifications":[{"name":"occlusion","classes":["occluded","visible"],"edges_classes":[-1,0]}]})"},
        {"rounding, object and uids",
         [] {
             auto v = makeVertices({{1.125, -2.0049}, {-1.125, 0.005}});
             Polyline2dAttributes attributes;
             attributes.object = AnnotationObject{"car", "cars"};
             attributes.trackingUid = QUuid(QStringLiteral("123e4567-e89b-12d3-a456-426614174000"));
             return Polyline2d({{v[1], v[0], {}, std::nullopt}}, Polyline2dType::complex, v,
                               attributes);
         },
         R"({"type":"complex","objectName":"car","objectNamePlural":"cars","trackingUid":"123e4567-e89b-12d3-a456-426614174000",)"
         R"("sequenceUid":null,"points":[1.13,-2.0,-1.13,0.01],"edges":[1,0],"closed":"false","edges_classifications":[]})"},
        {"run restarts after a jump",
         [] {
             return makeGraph({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
                              {{0, 1}, {1, 2}, {3, 4}, {4, 0}});
         },
         R"({"type":"complex","objectName":null,"objectNamePlural":null,"trackingUid":null,"sequenceUid":null,)"
         R"("points":[0.0,0.0,1.0,0.0,2.0,0.0,3.0,0.0,4.0,0.0],"edges":[0,-2,3,4,4,0],"closed":"false","edges_classifications":[]})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Polyline2d graph = c.build();
        EXPECT_EQ(graph.toJson().dump(), c.expected);
        // Reading the written form gives the same edges back.
        const auto back = PolygonDataSerializer::fromJson(graph.toJson(), std::nullopt);
        EXPECT_EQ(sidePairs(back), sidePairs(graph));
        EXPECT_EQ(back.object(), graph.object());
        EXPECT_EQ(back.trackingUid(), graph.trackingUid());
    }
}

TEST(PolygonJson, ReadsThreeAxesAndDropsThemOnWrite)
{
    const auto graph = read(R"({"axes":3,"points":[1,2,9,3,4,8],"edges":[0,1]})");
    EXPECT_EQ(graph.getAllVertices(), (std::vector<Point2d>{{1, 2}, {3, 4}}));
    EXPECT_EQ(graph.zValues(), (std::vector<double>{9, 8}));
    EXPECT_EQ(graph.axes(), 3);
    EXPECT_EQ(sidePairs(graph), (Pairs{{0, 1}}));
    const Json written = graph.toJson();
    EXPECT_FALSE(written.contains("axes"));
    EXPECT_EQ(written["points"].dump(), "[1.0,2.0,3.0,4.0]");
}

TEST(PolygonJson, ReaderEdgeCases)
{
    EXPECT_EQ(read(R"({"points":["1.5",2],"edges":[]})").getAllVertices(),
              (std::vector<Point2d>{{1.5, 2}}));
    EXPECT_EQ(read(R"({"points":[],"edges":[]})").type(), Polyline2dType::complex);
    EXPECT_EQ(read(R"({"type":"singleLineOpen","points":[0,0,1,1],"edges":[0,1]})").type(),
              Polyline2dType::singleLineOpen);
    EXPECT_TRUE(read(R"({"points":[0,0,1,1,2,2],"edges":[2,-1]})").sidesList().empty());
    const auto partial = read(R"({"points":[0,0,1,1,2,2],"edges":[0,1,1,2],
        "edges_classifications":[{"name":"occlusion","classes":["occluded"],"edges_classes":[5]}]})");
    for (const auto &side : partial.sidesList())
        EXPECT_TRUE(side.classifications.empty());
    const auto uid = QUuid::createUuid();
    const auto tracked = PolygonDataSerializer::fromJson(
        Json::parse(
            R"({"trackingUid":"123e4567-e89b-12d3-a456-426614174000","points":[],"edges":[]})"),
        std::nullopt, uid);
    EXPECT_EQ(tracked.trackingUid(), uid);
    const auto legacy = read(R"({"vertices":[{"x":0,"y":0},{"x":1,"y":"2"},{"x":3,"y":3}]})");
    EXPECT_EQ(legacy.type(), Polyline2dType::singleLineClosed);
    EXPECT_EQ(sidePairs(legacy), (Pairs{{0, 1}, {1, 2}, {2, 0}}));
}

TEST(PolygonJson, ClassificationPipelineFollowsTheImage)
{
    EXPECT_TRUE(read(R"({"points":[],"edges":[]})", QStringLiteral("plain.jpg"))
                    .classificationPipeline()
                    ->empty());
    const auto pipeline =
        read(R"({"points":[],"edges":[]})", QStringLiteral("batch_7_lane_bev/1.jpg"))
            .classificationPipeline();
    ASSERT_EQ(pipeline->size(), 1u);
    EXPECT_EQ((*pipeline)[0], kPolygonJsonOcclusion);
}

TEST(PolygonJson, MalformedInputGivesAClearErrorAndNoGraph)
{
    struct Case
    {
        const char *name;
        const char *json;
        const char *message; // substring, or empty
    };
    const Case cases[] = {
        {"not an object", R"([1,2])", "JSON object"},
        {"vertices null", R"({"vertices":null})", "`vertices` is missing in JSON"},
        {"vertices not a list", R"({"vertices":{}})", "`vertices` must be a list"},
        {"closed not a boolean", R"({"vertices":[],"closed":"yes"})", "closed"},
        {"point true", R"({"points":[true,1],"edges":[]})", "Can't convert to double: true"},
        {"points missing", R"({"edges":[]})", "points"},
        {"edges missing", R"({"points":[]})", "edges"},
        {"odd edges", R"({"points":[0,0,1,1],"edges":[0]})", "pairs"},
        {"edge past the vertices", R"({"points":[0,0,1,1],"edges":[0,2]})", "outside"},
        {"negative start", R"({"points":[0,0,1,1],"edges":[-1,1]})", "outside"},
        {"run past the vertices", R"({"points":[0,0,1,1],"edges":[0,-9223372036854775807]})",
         "outside"},
        {"fractional edge", R"({"points":[0,0,1,1],"edges":[0,1.5]})", "integers"},
        {"axes zero", R"({"axes":0,"points":[1,2],"edges":[]})", "axes"},
        {"axes one", R"({"axes":1,"points":[1,2],"edges":[]})", "axes"},
        {"axes text", R"({"axes":"3","points":[1,2,3],"edges":[]})", "axes"},
        {"points do not fit", R"({"axes":3,"points":[1,2,3,4],"edges":[]})", "points"},
        {"unknown type", R"({"type":"ring","points":[],"edges":[]})",
         "Unknown polyline type: ring"},
        {"bad uuid", R"({"trackingUid":"nope","points":[],"edges":[]})", "UUID"},
        {"name without plural", R"({"objectName":"car","points":[],"edges":[]})",
         "objectNamePlural"},
        {"classes not a list",
         R"({"points":[],"edges":[],"edges_classifications":[{"name":"a","classes":3,"edges_classes":[]}]})",
         "classes"},
        {"curves not a list", R"({"points":[],"edges":[],"edges_curves":{}})", "edges_curves"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)read(c.json);
            ADD_FAILURE() << "no error";
        } catch (const std::exception &error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}
