// Reading the object classification pipelines of a sequence.

#include "annotation_editor/editor/figure_classification_configuration.h"

#include "classification_test_support.h"

#include "kestrum_common/annotations/model_errors.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace classification_test;
using annotation_editor::AnnotationScope;
using kestrum::common::TaskName;
namespace configuration_reader = annotation_editor::figure_classification_configuration_serializer;

TEST(FigureClassificationConfiguration, ReadsPipelinesInOrder)
{
    const auto configurations = configuration_reader::fromJson(configurationJson());
    ASSERT_EQ(configurations.size(), 2u);
    const auto &light = configurations[0];
    EXPECT_EQ(light.object,
              (kestrum::common::AnnotationObject{"light", "light", 0xFFA422E1u, false}));
    EXPECT_EQ(light.tools, (std::vector<TaskName>{TaskName::cuboid3d, TaskName::polyline3d}));
    EXPECT_EQ(configurations[1].object.objectNamePlural, "signs");
    EXPECT_TRUE(configurations[1].tools.empty());

    const LightStations s = lightStations();
    EXPECT_EQ(s.bulb->classification.classificationByName, "Bulb state");
    EXPECT_EQ(s.bulb->classification.labels.size(), 2u);
    EXPECT_EQ(s.occluded->classification.classificationByName, "Occluded");
    EXPECT_EQ(s.blinking->classification.classificationByName, "Blinking");
    EXPECT_EQ(s.level->classification.classificationByName, "Occlusion level");
    // The filter holds the parent's own label record.
    EXPECT_EQ(s.occluded->upstreamLabelsFilter,
              std::vector<FigureClassificationLabel>{labelOf(s.bulb, 0)});
    EXPECT_EQ(s.lane->scope, AnnotationScope::frame);
}

TEST(FigureClassificationConfiguration, UnknownOrMissingScopesReadAsSequence)
{
    const std::pair<Json, AnnotationScope> cases[] = {
        {Json(), AnnotationScope::sequence},           {Json("frame"), AnnotationScope::frame},
        {Json("asset"), AnnotationScope::asset},       {Json("Frame"), AnnotationScope::sequence},
        {Json("sequence"), AnnotationScope::sequence}, {Json(7), AnnotationScope::sequence},
    };
    for (const auto &[scope, expected] : cases) {
        SCOPED_TRACE(scope.dump());
        Json config = configurationJson();
        config["object_configurations"][1]["classification_tree"] =
            Json::array({stationJson(5, {{"scope", scope}})});
        EXPECT_EQ(configuration_reader::fromJson(config)[1].stationConfigurations[0]->scope,
                  expected);
    }
    Json config = configurationJson();
    config["object_configurations"][1]["classification_tree"] = Json::array({stationJson(5)});
    EXPECT_EQ(configuration_reader::fromJson(config)[1].stationConfigurations[0]->scope,
              AnnotationScope::sequence);
    EXPECT_EQ(annotation_editor::toString(AnnotationScope::frame), "AnnotationScope.frame");
}

// Nests `depth` stations of classification 5 under one another.
Json nestedStations(int depth)
{
    Json station = stationJson(5);
    for (int level = 1; level < depth; ++level)
        station = stationJson(5, {{"children", Json::array({station})}});
    return station;
}

TEST(FigureClassificationConfiguration, FailuresAbortTheWholeRead)
{
    struct Case
    {
        const char *name;
        std::function<void(Json &)> change;
        const char *message; // nullptr: only the error type is checked
    };
    const auto tree = [](Json &config) -> Json & {
        return config["object_configurations"][1]["classification_tree"];
    };
    const Case cases[] = {
        {"filter on a root node",
         [&](Json &c) {
             tree(c) = Json::array({stationJson(
                 1, {{"upstream_labels_filter", Json::array({{{"label_uid", uid(11)}}})}})});
         },
         "Upstream classification was not set but upstream labels filter added"},
        {"station of an unknown classification",
         [&](Json &c) { tree(c) = Json::array({stationJson(99)}); }, nullptr},
        {"filter label of another classification",
         [&](Json &c) {
             tree(c) = Json::array({stationJson(
                 1, {{"children", Json::array({stationJson(
                                      2, {{"upstream_labels_filter",
                                           Json::array({{{"label_uid", uid(51)}}})}})})}})});
         },
         nullptr},
        {"unknown tool", [](Json &c) { c["object_configurations"][0]["tools"] = {"cuboid3d"}; },
         "Cannot parse: cuboid3d"},
        {"malformed uuid",
         [&](Json &c) {
             tree(c) = Json::array({{{"classification_by_uid", "not-a-uuid"}}});
         },
         nullptr},
        {"missing classifications", [](Json &c) { c.erase("classifications"); }, nullptr},
        {"name of the wrong type",
         [](Json &c) { c["object_configurations"][0]["object_name"] = 3; }, nullptr},
        {"stations nested 65 deep", [&](Json &c) { tree(c) = Json::array({nestedStations(65)}); },
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Json config = configurationJson();
        c.change(config);
        try {
            (void)configuration_reader::fromJson(config);
            ADD_FAILURE() << "read without error";
        } catch (const std::exception &error) {
            if (c.message) {
                EXPECT_STREQ(error.what(), c.message);
            }
        }
    }
}

TEST(FigureClassificationConfiguration, FailureKinds)
{
    Json unknownStation = configurationJson();
    unknownStation["object_configurations"][1]["classification_tree"] =
        Json::array({stationJson(99)});
    EXPECT_THROW((void)configuration_reader::fromJson(unknownStation), kestrum::common::StateError);
    Json badUuid = configurationJson();
    badUuid["classifications"][0]["classification_by_uid"] = "xyz";
    EXPECT_THROW((void)configuration_reader::fromJson(badUuid), kestrum::common::FormatException);
    Json missingLabels = configurationJson();
    missingLabels["classifications"][0].erase("labels_config");
    EXPECT_THROW((void)configuration_reader::fromJson(missingLabels), kestrum::common::TypeError);
}

TEST(FigureClassificationConfiguration, NestingUpTo64LevelsReads)
{
    Json config = configurationJson();
    config["object_configurations"][1]["classification_tree"] = Json::array({nestedStations(64)});
    const auto configurations = configuration_reader::fromJson(config);
    int depth = 0;
    for (auto station = configurations[1].stationConfigurations.at(0); station;
         station = station->children.empty() ? nullptr : station->children.front())
        ++depth;
    EXPECT_EQ(depth, 64);
}

} // namespace
