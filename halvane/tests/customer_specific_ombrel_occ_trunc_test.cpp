// Ombrel's occlusion and truncation classes: the class a cuboid takes from its related 2D
// boxes, and the colours of the classes.

#include "halvane/customer_specific/ombrel/ombrel_occ_trunc_utils.h"

#include "kestrum_common/annotations/box_annotation.h"
#include "kestrum_common/annotations/classification_annotation.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using halvane::customer_specific::ombrel::OmbrelOccTruncUtils;
using kestrum::common::AnnotationPtr;
using kestrum::common::AnnotationStatus;

struct OccTruncAnswer
{
    const char *name;
    const char *value;
    AnnotationStatus status = AnnotationStatus::accepted;
};

AnnotationPtr occTruncBox(std::vector<OccTruncAnswer> answers)
{
    kestrum::common::AnnotationFields fields;
    for (const OccTruncAnswer &answer : answers) {
        kestrum::common::AnnotationFields childFields;
        childFields.status = answer.status;
        fields.children.push_back(std::make_shared<kestrum::common::Classification>(
            kestrum::common::ClassificationData(QString::fromUtf8(answer.value),
                                                QString::fromUtf8(answer.name)),
            std::move(childFields)));
    }
    return std::make_shared<kestrum::common::Box>(kestrum::common::BoxData(0, 0, 10, 10),
                                                  std::move(fields), QStringLiteral("car"),
                                                  std::nullopt);
}

TEST(OmbrelOccTrunc, ACuboidTakesTheLowestClassOfItsBoxes)
{
    enum class Rule { occlusion, truncation };
    struct Case
    {
        const char *name;
        Rule rule;
        std::vector<std::vector<OccTruncAnswer>> boxes;
        const char *expected;
    };
    const std::vector<Case> cases = {
        {"truncation, one box without a class",
         Rule::truncation,
         {{{"truncation", "20-60%"}}, {{"truncation", ">60% (mostly cut off)"}}, {}},
         "20-60%"},
        {"occlusion, the most visible wins",
         Rule::occlusion,
         {{{"occlusion", "100%"}}, {{"occlusion", "<20% (mostly visible)"}}},
         "<20% (mostly visible)"},
        {"the class name in another case counts",
         Rule::truncation,
         {{{"TRUNCATION", "<20% cut off"}}, {{"truncation", "20-60%"}}},
         "<20% cut off"},
        {"a class that is not accepted does not count",
         Rule::truncation,
         {{{"truncation", "<20% cut off", AnnotationStatus::pending}},
          {{"truncation", ">60% (mostly cut off)"}}},
         ">60% (mostly cut off)"},
        {"the first accepted answer of a box is its answer",
         Rule::occlusion,
         {{{"occlusion", "20-60%", AnnotationStatus::rejected},
           {"occlusion", ">60% (mostly hidden)"},
           {"occlusion", "<20% (mostly visible)"}}},
         ">60% (mostly hidden)"},
        {"an unknown value is ignored",
         Rule::occlusion,
         {{{"occlusion", "half"}}, {{"occlusion", "100%"}}},
         "100%"},
        {"a box classified unclassified makes the cuboid unclassified",
         Rule::occlusion,
         {{{"occlusion", "unclassified"}}, {{"occlusion", "<20% (mostly visible)"}}},
         "unclassified"},
        {"the other rule's classification is not read",
         Rule::occlusion,
         {{{"truncation", "<20% cut off"}}},
         "unclassified"},
        {"no boxes, occlusion", Rule::occlusion, {}, "unclassified"},
        {"no boxes, truncation", Rule::truncation, {}, "unclassified"},
    };
    const OmbrelOccTruncUtils utils;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<AnnotationPtr> boxes;
        for (const auto &answers : c.boxes)
            boxes.push_back(occTruncBox(answers));
        const QString lowest = c.rule == Rule::occlusion
                                   ? utils.getLowestOcclusionValueOrDefault(boxes)
                                   : utils.getLowestTruncationValueOrDefault(boxes);
        EXPECT_EQ(lowest, QString::fromUtf8(c.expected));
    }
}

TEST(OmbrelOccTrunc, ClassesHaveTheirColoursAndUnknownOnesTheDefault)
{
    struct Case
    {
        const char *value;
        QRgb occlusion;
        QRgb truncation;
    };
    const Case cases[] = {
        {"unclassified", 0xFF41454D, 0xFF41454D},
        {"<20% (mostly visible)", 0xFF227016, 0xFF41454D},
        {"<20% cut off", 0xFF41454D, 0xFF227016},
        {"20-60%", 0xFFCB950D, 0xFFCB950D},
        {">60% (mostly hidden)", 0xFF40A2C7, 0xFF41454D},
        {">60% (mostly cut off)", 0xFF41454D, 0xFFB24E2D},
        {"100%", 0xFFBC2929, 0xFF41454D},
        {"80%", 0xFF41454D, 0xFF41454D},
    };
    const OmbrelOccTruncUtils utils;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(utils.getOcclusionColorOrDefault(QString::fromUtf8(c.value)), c.occlusion);
        EXPECT_EQ(utils.getTruncationColorOrDefault(QString::fromUtf8(c.value)), c.truncation);
    }
    EXPECT_EQ(utils.defaultOccTruncColor(), 0xFF41454Du);
    // The tables a renderer takes run from unclassified up, one rank per step.
    for (const auto table :
         {OmbrelOccTruncUtils::occlusionClasses(), OmbrelOccTruncUtils::truncationClasses()}) {
        for (std::size_t i = 0; i < table.size(); ++i)
            EXPECT_EQ(table[i].rank, static_cast<int>(i) - 1);
    }
}

} // namespace
