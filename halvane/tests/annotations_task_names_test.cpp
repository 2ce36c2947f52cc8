// The task kind of an annotation and of a project's task definition.

#include "halvane/annotations/cuboid_annotation.h"
#include "printed_lines.h"
#include "halvane/annotations/kestrum_task_name_extractor.h"
#include "halvane/annotations/task_name.h"
#include "kestrum_api/models/task_definition.h"
#include "kestrum_common/annotations/box_annotation.h"
#include "kestrum_common/annotations/classification_annotation.h"
#include "kestrum_common/annotations/image_segmentation_annotation.h"
#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/annotations/object_mask.h"
#include "kestrum_common/annotations/polygon_annotation.h"
#include "platform/console/console_print.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

using halvane_test::PrintedLines;

using namespace kestrum::common;
using halvane::Edge;
using halvane::TaskName;
using halvane::TaskNameFactory;

// A kind the task table does not know, sharing the box's kind tag.
class TracedBox final : public ObjectAnnotation<BoxData, AnnotationKind::box>
{
public:
    using ObjectAnnotation::ObjectAnnotation;
};

Edge taskNameEdge(double x)
{
    return Edge{x, {0, 1}, std::nullopt};
}

} // namespace

TEST(TaskNameForAnnotation, EachAnnotationClassMapsToItsTask)
{
    const auto mask = std::make_shared<SegmentationMask2D>(SegmentationMask2D::empty(4, 4));
    const auto runs =
        std::make_shared<const std::vector<std::int64_t>>(std::vector<std::int64_t>{4});
    struct Case
    {
        const char *name;
        AnnotationPtr annotation;
        std::optional<TaskName> task;
        const char *printed; // expected debug line, or nullptr for none
    };
    const Case cases[] = {
        {"image segmentation",
         std::make_shared<const ImageSegmentationAnnotation>(
             ImageSegmentationAnnotationData(SegmentationMaskRle(4, 4, {0, 0, 2, 2}, runs),
                                             std::nullopt),
             AnnotationFields{}, std::nullopt),
         TaskName::imageSegmentation, nullptr},
        {"cuboid",
         std::make_shared<const halvane::annotations::Cuboid>(
             halvane::annotations::CuboidData(taskNameEdge(0), taskNameEdge(1), taskNameEdge(2),
                                              taskNameEdge(3)),
             AnnotationFields{}, std::nullopt),
         TaskName::cuboid, nullptr},
        {"classification",
         std::make_shared<const Classification>(ClassificationData("parked", "state"),
                                                AnnotationFields{}),
         TaskName::classification, nullptr},
        {"polygon",
         std::make_shared<const Polygon>(
             Polyline2d::fromVerticesPositionsList(true, {{0, 0}, {1, 0}, {1, 1}}),
             AnnotationFields{}, std::nullopt),
         TaskName::polygon, nullptr},
        {"box",
         std::make_shared<const Box>(BoxData(0, 0, 1, 1), AnnotationFields{}, "car", std::nullopt),
         TaskName::box, nullptr},
        {"object mask",
         std::make_shared<const ObjectMask>(ObjectMaskAnnotationData(mask, std::nullopt),
                                            AnnotationFields{}, std::nullopt, std::nullopt,
                                            MaskLoadStatus::loaded),
         TaskName::objectMask, nullptr},
        {"invalid marker", InvalidAnnotation::instance(), std::nullopt,
         "Task name is not defined for InvalidAnnotation"},
        {"unlisted class with a listed kind tag",
         std::make_shared<const TracedBox>(BoxData(0, 0, 1, 1), AnnotationFields{}, std::nullopt),
         std::nullopt, "Task name is not defined for TracedBox"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PrintedLines printed(PrintedLines::Sources::debugOnly);
        EXPECT_EQ(TaskNameFactory::forAnnotation(*c.annotation), c.task);
        if (c.printed)
            EXPECT_EQ(printed.lines, QStringList{QString::fromLatin1(c.printed)});
        else
            EXPECT_TRUE(printed.lines.isEmpty()) << printed.lines.join('\n').toStdString();
    }
}

TEST(KestrumTaskNameExtractorTest, ReadsTheDefinitionTypeAndFailsOnUnknownCodes)
{
    kestrum::api::TaskDefinition definition;
    definition.object = "car";
    struct Case
    {
        const char *type;
        TaskName task;
    };
    const Case known[] = {{"box", TaskName::box},
                          {"cuboid", TaskName::cuboid},
                          {"classification", TaskName::classification},
                          {"crop", TaskName::crop},
                          {"polygon", TaskName::polygon},
                          {"image segmentation", TaskName::imageSegmentation},
                          {"object mask", TaskName::objectMask}};
    for (const Case &c : known) {
        SCOPED_TRACE(c.type);
        definition.type = QString::fromLatin1(c.type);
        EXPECT_EQ(halvane::annotations::KestrumTaskNameExtractor::kestrumTaskName(definition),
                  c.task);
    }
    for (const char *unknown : {"image_segmentation", "Box", ""}) {
        SCOPED_TRACE(unknown);
        definition.type = QString::fromLatin1(unknown);
        PrintedLines printed(PrintedLines::Sources::debugOnly);
        EXPECT_THROW(
            (void)halvane::annotations::KestrumTaskNameExtractor::kestrumTaskName(definition),
            StateError);
        EXPECT_EQ(printed.lines.filter("Task name is not defined for " + definition.type).size(),
                  1);
    }
}
