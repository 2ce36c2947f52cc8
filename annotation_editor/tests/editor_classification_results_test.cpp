// Classification answers: their JSON form, change flags and forest operations.

#include "annotation_editor/editor/figure_classification_forest_utils.h"
#include "annotation_editor/editor/figure_classification_result.h"

#include "classification_test_support.h"
#include "editor_test_support.h"

#include "kestrum_common/annotations/model_errors.h"

#include <gtest/gtest.h>

namespace {

using namespace classification_test;
using kestrum::common::LidarFrameKey;
namespace results = annotation_editor::figure_classification_result_serializer;
namespace forests = annotation_editor::figure_classification_forest_utils;
namespace lights = annotation_editor::traffic_light_state_color_utils;

std::string expectedText(std::string text)
{
    // The expectations are written with single quotes for readability.
    std::replace(text.begin(), text.end(), '\'', '"');
    return text;
}

// A sequence answer with nested answers, and frame answers at two frames.
FigureClassificationForest sampleForest(const LightStations &s)
{
    return {answer(s.bulb, 0, {answer(s.occluded, 0, {answer(s.level, 1)}), answer(s.blinking, 1)}),
            answer(s.kind, 0, {answer(s.lane, 1, {}, "A")}, "A"), answer(s.kind, 1, {}, "B")};
}

TEST(FigureClassificationResultSerializer, WritesByteExactJsonAndReadsItBack)
{
    const LightStations s = lightStations();
    const FigureClassificationForest forest = sampleForest(s);
    const Json json = results::toJson(forest);
    EXPECT_EQ(
        json.dump(),
        expectedText("[{'classification_by_uid':'" + uid(1) +
                     "','classification_by_name':'Bulb state','label_uid':'" + uid(11) +
                     "','label_name':'Red_On','children':[{'classification_by_uid':'" + uid(2) +
                     "','classification_by_name':'Occluded','label_uid':'" + uid(21) +
                     "','label_name':'yes','children':[{'classification_by_uid':'" + uid(3) +
                     "','classification_by_name':'Occlusion level','label_uid':'" + uid(32) +
                     "','label_name':'high','children':[]}]},{'classification_by_uid':'" + uid(4) +
                     "','classification_by_name':'Blinking','label_uid':'" + uid(42) +
                     "','label_name':'no','children':[]}]},{'classification_by_uid':'" + uid(5) +
                     "','classification_by_name':'Kind','frames':[{'label_uid':'" + uid(51) +
                     "','label_name':'car','children':[{'classification_by_uid':'" + uid(6) +
                     "','classification_by_name':'Lane','frames':[{'label_uid':'" + uid(62) +
                     "','label_name':'right','children':[],'frameKey':'A'}]}],'frameKey':'A'},"
                     "{'label_uid':'" +
                     uid(52) + "','label_name':'truck','children':[],'frameKey':'B'}]}]"));
    EXPECT_EQ(results::fromJson(json, &s.configuration), forest);
    EXPECT_TRUE(results::fromJson(json, nullptr).empty());
}

TEST(FigureClassificationResultSerializer, SkipsUnknownClassificationsAndReportsUnknownLabels)
{
    const LightStations s = lightStations();
    Json json = results::toJson(sampleForest(s));
    json[0]["children"][0]["classification_by_uid"] = uid(98); // with its subtree
    json[0]["children"][1]["label_uid"] = uid(97);
    annotation_editor::test::CaptureReportSink reports;
    const auto forest = results::fromJson(json, &s.configuration, &reports);
    EXPECT_TRUE(forest.at(0).childResults.empty());
    EXPECT_EQ(reports.errors, QStringList{QString::fromStdString(
                                  "Label " + uid(97) + " not found in classification " + uid(4))});
}

TEST(FigureClassificationResultSerializer, FrameObjectsNeedATextFrameKey)
{
    const LightStations s = lightStations();
    Json missing = results::toJson(sampleForest(s));
    missing[1]["frames"][1].erase("frameKey");
    Json numeric = results::toJson(sampleForest(s));
    numeric[1]["frames"][0]["frameKey"] = 5;
    for (const auto &[json, message] :
         {std::pair{missing, "Frame key not supplied for frame scoped result. Label name: truck"},
          std::pair{numeric, "Frame key must be string. Frame key: 5"}}) {
        try {
            (void)results::fromJson(json, &s.configuration);
            ADD_FAILURE() << "read without error";
        } catch (const std::exception &error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
}

TEST(FigureClassificationResultSerializer, FrameChildrenKeepOnlyTheirParentsFrame)
{
    const LightStations s = lightStations();
    Json json = results::toJson(sampleForest(s));
    Json &laneFrames = json[1]["frames"][0]["children"][0]["frames"];
    laneFrames.push_back(laneFrames[0]);
    laneFrames[1]["frameKey"] = "B";
    const auto forest = results::fromJson(json, &s.configuration);
    ASSERT_EQ(forest.at(1).childResults.size(), 1u);
    EXPECT_EQ(forest.at(1).childResults[0].frameKeyString, "A");
}

TEST(FigureClassificationResultSerializer, WritesTheFirstOfSeveralSequenceAnswers)
{
    const LightStations s = lightStations();
    annotation_editor::test::CaptureReportSink reports;
    const Json json = results::toJson({answer(s.bulb, 0), answer(s.bulb, 1)}, &reports);
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json[0]["label_name"], "Red_On");
    EXPECT_EQ(reports.errors.size(), 1);
}

TEST(FigureClassificationResultSerializer, WritingRefusesMisplacedFrameKeys)
{
    const LightStations s = lightStations();
    const std::pair<FigureClassificationForest, const char *> cases[] = {
        {{answer(s.bulb, 0, {}, "A")}, "Frame key should not be set for sequence result"},
        {{answer(s.kind, 0)}, "Frame key must be supplied for frame scope results"},
    };
    for (const auto &[forest, message] : cases) {
        try {
            (void)results::toJson(forest);
            ADD_FAILURE() << "written without error";
        } catch (const kestrum::common::StateError &error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
    EXPECT_THROW((void)results::toJson({answer(s.asset, 0)}), kestrum::common::StateError);
}

TEST(FigureClassificationChangeFlags, NewObjectIsChangedThroughout)
{
    const LightStations s = lightStations();
    Json json = results::toJson({answer(s.bulb, 0, {answer(s.blinking, 0)}),
                                 answer(s.kind, 0, {answer(s.lane, 0, {}, "A")}, "A")});
    results::addChangeFlags(json, Json::array());
    EXPECT_EQ(json.dump(),
              expectedText(
                  "[{'classification_by_uid':'" + uid(1) +
                  "','classification_by_name':'Bulb state','label_uid':'" + uid(11) +
                  "','label_name':'Red_On','children':[{'classification_by_uid':'" + uid(4) +
                  "','classification_by_name':'Blinking','label_uid':'" + uid(41) +
                  "','label_name':'yes','children':[],'is_changed':true}],"
                  "'is_changed':true},{'classification_by_uid':'" +
                  uid(5) + "','classification_by_name':'Kind','frames':[{'label_uid':'" + uid(51) +
                  "','label_name':'car','children':[{'classification_by_uid':'" + uid(6) +
                  "','classification_by_name':'Lane','frames':[{'label_uid':'" + uid(61) +
                  "','label_name':'left','children':[],'frameKey':'A','is_changed':true}"
                  "]}],'frameKey':'A','is_changed':true}]}]"));
}

TEST(FigureClassificationChangeFlags, ChangedGrandchildMarksItsAncestorsOnly)
{
    const LightStations s = lightStations();
    const Json previous = results::toJson(
        {answer(s.bulb, 0, {answer(s.occluded, 0, {answer(s.level, 0)}), answer(s.blinking, 1)})});
    Json json = results::toJson(
        {answer(s.bulb, 0, {answer(s.occluded, 0, {answer(s.level, 1)}), answer(s.blinking, 1)})});
    results::addChangeFlags(json, previous);
    EXPECT_EQ(json[0]["is_changed"], true);
    EXPECT_EQ(json[0]["children"][0]["is_changed"], true);
    EXPECT_EQ(json[0]["children"][0]["children"][0]["is_changed"], true);
    EXPECT_EQ(json[0]["children"][1]["is_changed"], false);

    Json same = previous;
    results::addChangeFlags(same, previous);
    EXPECT_EQ(same[0]["is_changed"], false);
    EXPECT_EQ(same[0]["children"][0]["children"][0]["is_changed"], false);
}

TEST(FigureClassificationChangeFlags, FrameAnswersChangeWithinTheirOwnFrame)
{
    const LightStations s = lightStations();
    const Json previous = results::toJson({answer(s.kind, 0, {answer(s.lane, 0, {}, "A")}, "A"),
                                           answer(s.kind, 0, {answer(s.lane, 0, {}, "B")}, "B")});
    Json json = results::toJson({answer(s.kind, 0, {answer(s.lane, 0, {}, "A")}, "A"),
                                 answer(s.kind, 0, {answer(s.lane, 1, {}, "B")}, "B"),
                                 answer(s.kind, 1, {}, "C")});
    results::addChangeFlags(json, previous);
    const Json &frames = json[0]["frames"];
    EXPECT_EQ(frames[0]["is_changed"], false);
    EXPECT_EQ(frames[0]["children"][0]["frames"][0]["is_changed"], false);
    EXPECT_EQ(frames[1]["is_changed"], true);
    EXPECT_EQ(frames[1]["children"][0]["frames"][0]["is_changed"], true);
    EXPECT_EQ(frames[2]["is_changed"], true);
}

TEST(FigureClassificationForestUtils, MergeKeepsTheFirstLabelAndMergesChildren)
{
    const LightStations s = lightStations();
    const auto merged = forests::mergeForest(
        {answer(s.bulb, 0, {answer(s.blinking, 0)}), answer(s.kind, 0, {}, "A")},
        {answer(s.bulb, 1, {answer(s.occluded, 1)}), answer(s.kind, 1, {}, "B")});
    EXPECT_EQ(merged, (FigureClassificationForest{
                          answer(s.bulb, 0, {answer(s.blinking, 0), answer(s.occluded, 1)}),
                          answer(s.kind, 0, {}, "A"), answer(s.kind, 1, {}, "B")}));
}

TEST(FigureClassificationForestUtils, FrameFilters)
{
    const LightStations s = lightStations();
    // A sequence answer whose children are frame answers only.
    const FigureClassificationStationPtr kindUnderBulb = s.kind;
    const FigureClassificationForest forest{
        answer(s.bulb, 0, {answer(kindUnderBulb, 0, {}, "A"), answer(kindUnderBulb, 1, {}, "B")}),
        answer(s.kind, 0, {answer(s.lane, 0, {}, "A")}, "A"), answer(s.kind, 1, {}, "B")};

    EXPECT_EQ(forests::keepFrameAnnotations(forest, {"C"}), FigureClassificationForest{});
    EXPECT_EQ(forests::keepFrameAnnotations(forest, {"B"}),
              (FigureClassificationForest{answer(s.bulb, 0, {answer(kindUnderBulb, 1, {}, "B")}),
                                          answer(s.kind, 1, {}, "B")}));
    EXPECT_EQ(forests::removeFrameAnnotations(forest, "A"),
              (FigureClassificationForest{answer(s.bulb, 0, {answer(kindUnderBulb, 1, {}, "B")}),
                                          answer(s.kind, 1, {}, "B")}));
    const FigureClassificationForest withAsset{answer(s.bulb, 1), answer(s.kind, 0, {}, "A"),
                                               answer(s.kind, 1, {}, "B"), answer(s.asset, 0)};
    EXPECT_EQ(forests::getForFrameOrSequence(withAsset, LidarFrameKey{"A", 0}),
              (FigureClassificationForest{answer(s.bulb, 1), answer(s.kind, 0, {}, "A")}));
}

TEST(FigureClassificationForestUtils, ReplacingLabels)
{
    const LightStations s = lightStations();
    const FigureClassificationBy &bulb = s.bulb->classification;
    const FigureClassificationBy &kind = s.kind->classification;
    const FigureClassificationForest forest{answer(s.bulb, 0, {answer(s.blinking, 0)}),
                                            answer(s.kind, 0, {answer(s.lane, 0, {}, "A")}, "A"),
                                            answer(s.kind, 1, {}, "B")};
    const auto replace = [&](const FigureClassificationBy &target, std::optional<QString> frame,
                             std::optional<FigureClassificationLabel> label) {
        return forests::replaceClassificationLabel(forest, target, s.configuration, frame, label);
    };

    EXPECT_EQ(replace(bulb, std::nullopt, labelOf(s.bulb, 0)), forest);
    EXPECT_EQ(replace(bulb, std::nullopt, labelOf(s.bulb, 1)),
              (FigureClassificationForest{answer(s.bulb, 1), forest[1], forest[2]}));
    EXPECT_EQ(replace(bulb, std::nullopt, std::nullopt),
              (FigureClassificationForest{forest[1], forest[2]}));
    EXPECT_EQ(replace(kind, "A", std::nullopt), (FigureClassificationForest{forest[0], forest[2]}));
    EXPECT_EQ(
        replace(kind, "C", labelOf(s.kind, 1)),
        (FigureClassificationForest{forest[0], forest[1], forest[2], answer(s.kind, 1, {}, "C")}));
    EXPECT_EQ(replace(s.lane->classification, "A", labelOf(s.lane, 1)),
              (FigureClassificationForest{
                  forest[0], answer(s.kind, 0, {answer(s.lane, 1, {}, "A")}, "A"), forest[2]}));

    const FigureClassificationForest twoSequenceAnswers{answer(s.bulb, 0), answer(s.bulb, 1)};
    try {
        (void)forests::replaceClassificationLabel(twoSequenceAnswers, bulb, s.configuration,
                                                  std::nullopt, labelOf(s.bulb, 1));
        ADD_FAILURE() << "no error";
    } catch (const kestrum::common::StateError &error) {
        EXPECT_STREQ(error.what(), "Got a few existing results for sequence scoped station");
    }
    try {
        (void)forests::replaceClassificationLabel({answer(s.asset, 0)}, bulb, s.configuration,
                                                  std::nullopt, labelOf(s.bulb, 1));
        ADD_FAILURE() << "no error";
    } catch (const kestrum::common::StateError &error) {
        EXPECT_STREQ(error.what(), "Not supported");
    }
}

TEST(FigureClassificationForestUtils, FillBlankValuesCarriesAnswersForward)
{
    const LightStations s = lightStations();
    const std::vector<LidarFrameKey> frames{{"A", 0}, {"B", 1}, {"C", 2}};
    EXPECT_EQ(forests::fillBlankValues({answer(s.kind, 0, {}, "A")}, frames),
              (FigureClassificationForest{answer(s.kind, 0, {}, "A"), answer(s.kind, 0, {}, "B"),
                                          answer(s.kind, 0, {}, "C")}));
    EXPECT_EQ(
        forests::fillBlankValues({answer(s.kind, 0, {}, "A"), answer(s.kind, 1, {}, "C")}, frames),
        (FigureClassificationForest{answer(s.kind, 0, {}, "A"), answer(s.kind, 1, {}, "C"),
                                    answer(s.kind, 0, {}, "B")}));
    // Frames before the first answer stay blank; an existing answer only gets its blank
    // children filled.
    EXPECT_EQ(forests::fillBlankValues({answer(s.kind, 0, {answer(s.lane, 1, {}, "B")}, "B"),
                                        answer(s.kind, 1, {}, "C")},
                                       frames),
              (FigureClassificationForest{answer(s.kind, 0, {answer(s.lane, 1, {}, "B")}, "B"),
                                          answer(s.kind, 1, {answer(s.lane, 1, {}, "C")}, "C")}));
}

TEST(FigureClassificationForestUtils, FindsTheAnswerOfAStationOnOneLevel)
{
    const LightStations s = lightStations();
    const FigureClassificationForest level{answer(s.kind, 0, {}, "A"), answer(s.kind, 1, {}, "B"),
                                           answer(s.bulb, 1)};
    EXPECT_EQ(
        forests::findResultForClassificationNonRecursive(level, *s.kind, LidarFrameKey{"B", 1}),
        answer(s.kind, 1, {}, "B"));
    EXPECT_EQ(forests::findResultForClassificationNonRecursive(level, *s.bulb, std::nullopt),
              answer(s.bulb, 1));
    EXPECT_EQ(forests::findResultForClassificationNonRecursive(level, *s.blinking, std::nullopt),
              std::nullopt);
    EXPECT_THROW(
        (void)forests::findResultForClassificationNonRecursive(level, *s.kind, std::nullopt),
        kestrum::common::StateError);
}

TEST(TrafficLightStateColorUtils, ColoursByTheBulbStateLabel)
{
    const LightStations s = lightStations();
    const auto withBulbLabel = [&](const QString &name) {
        FigureClassificationResult bulb = answer(s.bulb, 0);
        bulb.label.labelName = name;
        return bulb;
    };
    const std::pair<const char *, std::uint32_t> cases[] = {
        {"Red_Solid", lights::kRedLight},       {"Ramp_Red", lights::kRedLight},
        {"Yellow_Flash", lights::kYellowLight}, {"Ramp_Green", lights::kGreenLight},
        {"Green_", lights::kGreenLight},        {"red_Solid", lights::kUnknownLight},
        {"Ramp_Red_", lights::kUnknownLight},   {"Off", lights::kUnknownLight},
    };
    for (const auto &[label, colour] : cases) {
        SCOPED_TRACE(label);
        EXPECT_EQ(lights::getTrafficLightStateColor({withBulbLabel(label)}), colour);
    }
    EXPECT_EQ(lights::getTrafficLightStateColor({answer(s.kind, 0, {}, "A")}),
              lights::kUnknownLight);
    // Found depth first, several levels down.
    const FigureClassificationForest nested{
        answer(s.kind, 0, {answer(s.lane, 0, {withBulbLabel("Green_On")}, "A")}, "A")};
    EXPECT_EQ(lights::getTrafficLightStateColor(nested), lights::kGreenLight);
    EXPECT_FALSE(lights::findClassificationByName(nested, "bulb STATE"));
    EXPECT_TRUE(lights::findClassificationByNameIgnoreCase(nested, "bulb STATE"));
}

} // namespace
