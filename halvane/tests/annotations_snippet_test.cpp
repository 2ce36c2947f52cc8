// Reading the annotations stored with a dataset item: a fixture with good and bad entries.

#include "halvane/annotations/annotation_serializer.h"
#include "printed_lines.h"
#include "halvane/annotations/cuboid_annotation.h"
#include "kestrum_api/models/dataset_item_annotation_node.h"
#include "kestrum_common/annotations/box_annotation.h"
#include "kestrum_common/annotations/classification_annotation.h"
#include "kestrum_common/annotations/image_segmentation_annotation.h"
#include "kestrum_common/annotations/object_mask.h"
#include "kestrum_common/annotations/polygon_annotation.h"
#include "platform/console/console_print.h"

#include <QStringList>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using halvane_test::PrintedLines;

using halvane::annotations::AnnotationSerializer;
using namespace kestrum::common;
using Json = nlohmann::ordered_json;

const char *kEdges = R"({"near":{"x":1,"yy":[0,10]},"end":{"x":5,"yy":[2,8]},
    "side":{"x":3,"yy":[1,9]},"far":{"x":9,"yy":[0,10]}})";

// Projects 0 and 1; the first result holds good and bad items, the second none, the third one
// dotted box.
Json fixture()
{
    Json snippet = Json::parse(
        std::string(R"({"projects":[{"uid":"p-0","name":"Cars"},{"uid":null,"name":"Lanes"}],
      "results":[{"items":[
        {"type":"box","uid":"b1","object":"car","object_uuid":"6f1c1a9e-3b7a-4c55-9d0e-2a4b5c6d7e8f",
         "project_index":0,"status":"accepted","data":{"left":1,"top":"2","width":3,"height":4},
         "_annotator":{"name":"Ann","user_uid":"u-a","user_name":"ann","picture":"a.png"},
         "metadata":{"provenance":{"origin":"manual_draw"}},"was_edited":true,
         "items":[{"type":"classification","object":"occlusion","data":"0-40%","project_index":0,"status":"accepted"},
                  {"type":"classification","object":"truncation","project_index":0,"status":"pending"},
                  {"type":"classification","data":"x","project_index":0,"status":"accepted"}]},
        {"type":"box","uid":"bad-number","project_index":0,"status":"accepted","data":{"left":"a","top":0,"width":1,"height":1}},
        {"type":"box","uid":"no-height","project_index":0,"status":"accepted","data":{"left":0,"top":0,"width":1}},
        {"type":"box","uid":"far-project","project_index":7,"status":"accepted","data":{"left":0,"top":0,"width":1,"height":1}},
        {"type":"box","uid":"bad-uuid","object_uuid":"nope","project_index":0,"status":"accepted","data":{"left":0,"top":0,"width":1,"height":1}},
        {"type":"ellipse","uid":"unknown","project_index":0,"status":"accepted","data":{}},
        {"type":"crop","uid":"crop","project_index":0,"status":"accepted","data":{}},
        {"type":"cuboid","uid":"no-near","project_index":1,"status":"accepted","data":{"end":{}}},
        {"type":"cuboid","uid":"c1","object":"truck","project_index":1,"status":"rejected","data":)" +
                    std::string(kEdges) + R"(},
        {"type":"classification","object":"weather","project_index":0,"status":"accepted"},
        {"type":"object mask","uid":"m-link","object":"car","project_index":0,"status":"accepted","data":{"data_url":"https://store.example/m/1.json?sig=1"}},
        {"type":"object mask","uid":"m-inline","object":"car","project_index":0,"status":"accepted","data":{"rle":[1,1,2],"image_width":2,"image_height":2}},
        {"type":"image segmentation","uid":"seg","object":"road","image_name":"img.png","project_index":0,"status":"accepted",
         "data":{"image_width":6,"image_height":4,"left":1.0,"top":0.0,"width":4.0,"height":2.0,"rle":[1,2,3,2]}},
        {"type":"polygon","uid":"poly","object":"lane","project_index":0,"status":"accepted",
         "data":{"vertices":[{"x":1.0,"y":2.0},{"x":3.0,"y":4.0},{"x":5.0,"y":6.0}],"closed":false}},
        {"type":"polygon","uid":"poly-bad-uuid","object_uuid":"x","project_index":0,"status":"accepted",
         "data":{"vertices":[{"x":1.0,"y":2.0},{"x":3.0,"y":4.0}],"closed":false}},
        {"type":"box","uid":"no-status","project_index":0,"data":{"left":0,"top":0,"width":1,"height":1}}
      ]},{"no_items":true},{"items":[{"type":"image.box","uid":"dotted","project_index":1,"status":"overlooked","data":{"left":0,"top":0,"width":2,"height":2}}]}]})"));
    return snippet;
}

std::vector<QString> uids(const std::vector<AnnotationPtr> &list)
{
    std::vector<QString> out;
    for (const auto &a : list)
        out.push_back(a->kind() == AnnotationKind::invalid ? QStringLiteral("<marker>")
                                                           : a->fields().uid.value_or("-"));
    return out;
}

Json parsedFixture()
{
    return fixture();
}

} // namespace

TEST(AnnotationSnippet, BadEntriesAreLeftOutAndReportedOnce)
{
    PrintedLines printed(PrintedLines::Sources::debugOnly);
    const auto annotations =
        AnnotationSerializer::fromExportSnippet(parsedFixture(), "https://x/i.png");
    EXPECT_EQ(uids(annotations),
              (std::vector<QString>{"b1", "<marker>", "<marker>", "c1", "m-link", "m-inline", "seg",
                                    "poly", "no-status", "dotted"}));
    // bad number, missing height, project out of range, bad uuid, unknown kind, a child
    // classification without object, a polygon with a bad uuid.
    EXPECT_EQ(printed.count("Unable to parse annotation: "), 7);
    EXPECT_EQ(printed.count("Invalid annotation task name: ellipse"), 2); // printed and reported
    EXPECT_EQ(printed.count("Cannot parse status: "), 1);

    const auto &box = static_cast<const Box &>(*annotations[0]);
    EXPECT_EQ(box.data(), BoxData(2, 1, 3, 4));
    EXPECT_EQ(box.object(), QStringLiteral("car"));
    EXPECT_TRUE(box.objectTrackingUid());
    EXPECT_EQ(box.fields().project->name, QStringLiteral("Cars"));
    EXPECT_EQ(box.fields().status, AnnotationStatus::accepted);
    EXPECT_EQ(box.fields().annotatorUsername, QStringLiteral("ann"));
    EXPECT_FALSE(box.fields().reviewerName);
    EXPECT_EQ(box.fields().wasEdited, true);
    ASSERT_TRUE(box.fields().metadata);
    // The skipped truncation child is left out silently; the one without object is reported.
    ASSERT_EQ(box.fields().children.size(), 1u);
    EXPECT_EQ(static_cast<const Classification &>(*box.fields().children[0]).data().value, "0-40%");

    const auto &cuboid = static_cast<const halvane::annotations::Cuboid &>(*annotations[3]);
    EXPECT_EQ(cuboid.data().rect(), (DoubleRect{3, 1, 5, 9}));
    EXPECT_FALSE(cuboid.fields().project->uid);

    const auto &linked = static_cast<const ObjectMask &>(*annotations[4]);
    EXPECT_EQ(linked.loadStatus(), MaskLoadStatus::loading);
    EXPECT_EQ(linked.data().mask()->width(), 1);
    EXPECT_EQ(linked.dataUrl()->path(), QStringLiteral("/m/1.json"));
    const auto &inlineMask = static_cast<const ObjectMask &>(*annotations[5]);
    EXPECT_EQ(inlineMask.loadStatus(), MaskLoadStatus::loaded);
    EXPECT_FALSE(inlineMask.dataUrl());

    EXPECT_EQ(annotations[6]->kind(), AnnotationKind::imageSegmentation);
    EXPECT_EQ(static_cast<const ImageSegmentationAnnotation &>(*annotations[6]).data().imageName(),
              QStringLiteral("img.png"));
    EXPECT_FALSE(annotations[7]->objectTrackingUid());
    EXPECT_FALSE(annotations[8]->fields().status);
    EXPECT_EQ(annotations[9]->kind(), AnnotationKind::box);
}

TEST(AnnotationSnippet, SkippedClassificationsOnlyWhenAsked)
{
    PrintedLines printed(PrintedLines::Sources::debugOnly);
    const auto withSkipped =
        AnnotationSerializer::fromExportSnippet(parsedFixture(), "https://x/i.png", true);
    const auto &box = static_cast<const Box &>(*withSkipped[0]);
    ASSERT_EQ(box.fields().children.size(), 2u);
    EXPECT_EQ(static_cast<const Classification &>(*box.fields().children[1]).data().value,
              QStringLiteral("No Data"));
    const auto weather = std::find_if(withSkipped.begin(), withSkipped.end(), [](const auto &a) {
        return a->kind() == AnnotationKind::classification;
    });
    ASSERT_NE(weather, withSkipped.end());
    EXPECT_EQ((*weather)->strObject(), QStringLiteral("weather"));
}

TEST(AnnotationSnippet, MalformedSnippetsGiveAnEmptyListAndOneReport)
{
    struct Case
    {
        const char *name;
        std::optional<Json> snippet;
        int reports;
    };
    const Case cases[] = {
        {"absent", std::nullopt, 0},
        {"a list", Json::parse("[]"), 1},
        {"no projects", Json::parse(R"({"results":[]})"), 0},
        {"results an object", Json::parse(R"({"projects":[],"results":{}})"), 1},
        {"projects a text", Json::parse(R"({"projects":"x","results":[]})"), 1},
        {"items a map", Json::parse(R"({"projects":[],"results":[{"items":{}}]})"), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PrintedLines printed(PrintedLines::Sources::debugOnly);
        EXPECT_TRUE(AnnotationSerializer::fromExportSnippet(c.snippet, "u").empty());
        EXPECT_EQ(printed.count("Unable to read export snippet: "), c.reports);
    }
}

TEST(AnnotationSnippet, CuboidRectangleSpansEndAndSideOnly)
{
    const auto data = halvane::annotations::CuboidData::fromJson(Json::parse(kEdges));
    EXPECT_EQ(data.rect(), (DoubleRect{3, 1, 5, 9}));
    halvane::annotations::CuboidData zero = data;
    zero.end.x = 0.0;
    zero.side.x = -0.0;
    EXPECT_TRUE(std::signbit(zero.rect().left));
    EXPECT_THROW((void)halvane::annotations::CuboidData::fromJson(Json::parse(R"({"near":{}})")),
                 std::exception);

    // Box rectangles are not normalised; the hit band is kept per stroke width.
    const BoxData box = BoxData::fromRect({10, 0, 4, 5});
    EXPECT_EQ(box.width, -6);
    const auto first = box.getHitTestRects(2.0);
    EXPECT_EQ(first.first, (DoubleRect{9, -1, 5, 6}));
    EXPECT_EQ(box.getHitTestRects(2.00005), first);
    EXPECT_NE(box.getHitTestRects(2.0002), first);
}

TEST(AnnotationNode, NodesBecomeAnnotationsOrTheMarker)
{
    PrintedLines printed(PrintedLines::Sources::debugOnly);
    const auto node = kestrum::api::DatasetItemAnnotationNode::fromJson(Json::parse(R"({
        "annotation_info":{"task_name":"box","task_object":"car","object_uuid":null,
                           "data":{"left":1,"top":2,"width":3,"height":4}},
        "status":"accepted","uid":"n1","project_index":0,
        "annotator":{"uid":"u-a","full_name":"Ann","username":"ann","picture":null},
        "children":[
          {"annotation_info":{"task_name":"classification","task_object":"occlusion","data":{"classified_as":"20-60%"}},
           "status":"accepted","uid":"c1","project_index":0,"children":[]},
          {"annotation_info":{"task_name":"classification","task_object":"truncation","data":{}},
           "status":"accepted","uid":"c2","project_index":0,"children":[]},
          {"annotation_info":{"task_name":"object mask","task_object":"car","data":{"data_url":"https://s/m.json"}},
           "status":"pending","uid":"m1","project_index":0,"children":[]},
          {"annotation_info":{"task_name":"object mask","task_object":"car","data":{}},
           "status":"pending","uid":"m2","project_index":0,"children":[]},
          {"annotation_info":{"task_name":"crop","task_object":"car","data":{}},
           "status":"accepted","uid":"k1","project_index":0,"children":[]},
          {"annotation_info":{"task_name":"ellipse","task_object":"car","data":{}},
           "status":"accepted","uid":"e1","project_index":0,"children":[]}]})"));
    const auto annotation = AnnotationSerializer::fromAnnotationNode(node);
    ASSERT_EQ(annotation->kind(), AnnotationKind::box);
    const auto &box = static_cast<const Box &>(*annotation);
    EXPECT_EQ(box.data(), BoxData(2, 1, 3, 4));
    EXPECT_EQ(box.fields().annotatorName, QStringLiteral("Ann"));
    EXPECT_EQ(box.fields().annotatorUsername, QStringLiteral("ann"));
    EXPECT_FALSE(box.fields().reviewerName);
    EXPECT_FALSE(box.fields().reviewerUid);
    EXPECT_FALSE(box.fields().project);
    const auto &children = box.fields().children;
    ASSERT_EQ(children.size(), 6u);
    EXPECT_EQ(children[0]->kind(), AnnotationKind::classification);
    EXPECT_EQ(children[1]->kind(), AnnotationKind::invalid); // no "classified_as"
    EXPECT_EQ(static_cast<const ObjectMask &>(*children[2]).loadStatus(), MaskLoadStatus::loading);
    EXPECT_EQ(children[3]->kind(), AnnotationKind::invalid);
    EXPECT_EQ(children[4]->kind(), AnnotationKind::invalid);
    EXPECT_EQ(children[5]->kind(), AnnotationKind::invalid);
    EXPECT_EQ(printed.count("Dropping annotation."), 1);
    EXPECT_EQ(printed.count("Invalid annotation task name: ellipse"), 1);
    EXPECT_EQ(printed.count("classfication annotation with `null` value"), 1);
}
