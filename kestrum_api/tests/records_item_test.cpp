// Dataset item records: the item with its annotation tree, crop settings, upload forms, object
// edits, object pipelines and confidence metrics.

#include "records_test_support.h"

#include "kestrum_api/models/confidence.h"
#include "kestrum_api/models/dataset_item.h"
#include "kestrum_api/models/dataset_item_crop.h"
#include "kestrum_api/models/dataset_item_upload_phase_1files_response.h"
#include "kestrum_api/models/dataset_object_edition.h"
#include "kestrum_api/models/model_prediction_dataset_item_annotation_list.h"
#include "kestrum_api/models/model_run_creation_item.h"
#include "kestrum_api/models/object_pipeline.h"

#include <memory>

namespace {

namespace api = kestrum::api;
using api::Json;
using records_test::expectRoundTrip;
using records_test::readError;
using records_test::rewrite;

// A node in the order and with every key that the writer gives.
std::string node(const std::string &uid, const std::string &taskName, int projectIndex,
                 const std::string &children, const std::string &annotator = "null")
{
    return R"({"annotation_info": {"task_name": ")" + taskName +
           R"(", "task_object": "vessel", "object_uuid": "obj-)" + uid +
           R"(", "data": {"points": [[0.5, 1.25], [3, 4]], "label_code": 1}},
        "status": "accepted", "uid": ")" +
           uid + R"(", "project_index": )" + std::to_string(projectIndex) + R"(, "annotator": )" +
           annotator + R"(, "reviewer": null, "children": [)" + children + "]}";
}

const char *const kAnnotator =
    R"({"uid": "u-9", "full_name": "Ana Ruiz", "username": "ana", "picture": null})";

std::string itemFixture()
{
    const std::string leafA = node("n-3a", "polygon", 1, "");
    const std::string leafB = node("n-3b", "classification", 1, "");
    const std::string middle = node("n-2", "box", 0, leafA + "," + leafB, kAnnotator);
    const std::string root = node("n-1", "crop", 0, middle);
    const std::string sibling = node("n-1b", "crop", 0, "");
    return R"({
      "id": 5501, "uid": "item-5501", "dataset": "ds-7f3a",
      "url": "https://cdn.example.com/items/5501.jpg",
      "created_at": "2024-03-05T14:07:09.120Z", "updated_at": "2024-03-05T14:07:09.120456Z",
      "key": "quay/cam_front/000123.jpg", "gpu_texture_url": null,
      "metadata": {"exposure": 0.02, "tags": ["night"]},
      "thumbnails": ["https://cdn.example.com/t/5501_s.jpg"], "video_thumbnail": null,
      "export_snippet": {"labels": []},
      "annotations": {"nodes": [)" +
           root + "," + sibling + R"(],
                      "projects": [{"uid": "p-1", "name": "Harbour boxes"}, {"uid": null, "name": "QC"}]},
      "crop_data": {"crop_annotations_in_2d": [{"z": 1.5, "classes": ["vessel"]}],
                    "crop_annotations_polygon_mask": [[0.0, 1.0, null], []],
                    "where": "dataset_item"},
      "related_items": [{"sensor_id": "lidar_top", "sensor_index": 0, "uid": "item-5502"}],
      "related_sequence_uid": "seq-12"
    })";
}

TEST(RecordsItem, ThreeLevelTreeReadsAndWritesBackUnchanged)
{
    const api::DatasetItem item = expectRoundTrip<api::DatasetItem>(itemFixture());
    ASSERT_TRUE(item.annotations);
    const auto &roots = item.annotations->nodes;
    ASSERT_EQ(roots.size(), 2U);
    EXPECT_EQ(roots[0].uid, QStringLiteral("n-1"));
    ASSERT_EQ(roots[0].children.size(), 1U);
    const api::DatasetItemAnnotationNode &middle = roots[0].children[0];
    ASSERT_TRUE(middle.annotator);
    EXPECT_EQ(middle.annotator->username, QStringLiteral("ana"));
    ASSERT_EQ(middle.children.size(), 2U);
    EXPECT_EQ(middle.children[0].uid, QStringLiteral("n-3a"));
    EXPECT_EQ(middle.children[1].uid, QStringLiteral("n-3b"));
    EXPECT_TRUE(middle.children[1].children.empty());
    ASSERT_TRUE(item.cropData);
    EXPECT_EQ(item.cropData->where, api::DatasetItemCropWhere::datasetItem);
}

TEST(RecordsItem, ChildOrderMatters)
{
    const api::DatasetItem item = api::DatasetItem::fromJson(Json::parse(itemFixture()));
    std::string swapped = itemFixture();
    const auto a = swapped.find("\"n-3a\"");
    const auto b = swapped.find("\"n-3b\"");
    swapped.replace(b, 6, "\"n-3a\"");
    swapped.replace(a, 6, "\"n-3b\"");
    EXPECT_FALSE(api::DatasetItem::fromJson(Json::parse(swapped)) == item);
}

TEST(RecordsItem, BadNodeDeepInTheTreeFailsTheWholeItemNamingIt)
{
    std::string fixture = itemFixture();
    const std::string needle = R"("uid": "n-3b", "project_index": 1)";
    const auto at = fixture.find(needle);
    ASSERT_NE(at, std::string::npos);
    fixture.replace(at, needle.size(), R"("uid": "n-3b", "project_index": "1")");
    const std::string message = readError<api::DatasetItem>(fixture);
    EXPECT_NE(message.find("DatasetItem.annotations > DatasetItemAnnotationList.nodes[0] > "
                           "DatasetItemAnnotationNode.children[0] > "
                           "DatasetItemAnnotationNode.children[1] > "
                           "DatasetItemAnnotationNode.project_index"),
              std::string::npos)
        << message;

    const std::string prediction =
        R"({"nodes": [)" +
        node("r", "box", 0, R"({"status": "x", "uid": "y", "project_index": 0})") + "]}";
    EXPECT_NE(readError<api::ModelPredictionDatasetItemAnnotationList>(prediction)
                  .find("children[0] > DatasetItemAnnotationNode.annotation_info"),
              std::string::npos);
}

TEST(RecordsItem, OnlyKeyWritesAllSixteenKeys)
{
    const Json written = rewrite<api::DatasetItem>(R"({"key": "k"})");
    const Json expected = Json::parse(R"({"id": null, "uid": null, "dataset": null, "url": null,
        "created_at": null, "updated_at": null, "key": "k", "gpu_texture_url": null,
        "metadata": null, "thumbnails": [], "video_thumbnail": null, "export_snippet": null,
        "annotations": null, "crop_data": null, "related_items": [],
        "related_sequence_uid": null})");
    EXPECT_EQ(written, expected);
    EXPECT_NE(readError<api::DatasetItem>(R"({"key": null})").find("DatasetItem.key"),
              std::string::npos);
}

TEST(RecordsItem, NodeRules)
{
    const Json leaf = rewrite<api::DatasetItemAnnotationNode>(
        R"({"annotation_info": {"task_name": "box", "task_object": "car"}, "status": "s",
            "uid": "u", "project_index": 2.9})");
    EXPECT_EQ(leaf.at("project_index"), 2);
    EXPECT_EQ(leaf.at("children"), Json::array());
    for (const char *info : {"", R"("annotation_info": null,)"}) {
        SCOPED_TRACE(info);
        EXPECT_NE(readError<api::DatasetItemAnnotationNode>(
                      std::string("{") + info + R"("status": "s", "uid": "u", "project_index": 0})")
                      .find("annotation_info"),
                  std::string::npos);
    }
}

TEST(RecordsItem, PolygonMaskTakesNullNumbersButNoNullLists)
{
    struct Case
    {
        const char *mask;
        const char *written; // nullptr: fails
    };
    const Case cases[] = {
        {"[[1, null, 2.5]]", "[[1.0, null, 2.5]]"},
        {"[[], [0]]", "[[], [0.0]]"},
        {"[]", "[]"},
        {"null", "[]"},
        {"[null]", nullptr},
        {"[\"a\"]", nullptr},
        {"[[\"a\"]]", nullptr},
        {"[1]", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mask);
        const std::string input =
            std::string(R"({"crop_annotations_polygon_mask": )") + c.mask + "}";
        if (!c.written) {
            EXPECT_NE(readError<api::DatasetItemCrop>(input).find("crop_annotations_polygon_mask"),
                      std::string::npos);
            continue;
        }
        const api::DatasetItemCrop crop = api::DatasetItemCrop::fromJson(Json::parse(input));
        EXPECT_EQ(crop.toJson().at("crop_annotations_polygon_mask"), Json::parse(c.written));
    }
    const api::DatasetItemCrop crop = api::DatasetItemCrop::fromJson(
        Json::parse(R"({"crop_annotations_polygon_mask": [[1, null, 2.5]]})"));
    ASSERT_EQ(crop.cropAnnotationsPolygonMask.size(), 1U);
    const auto &inner = crop.cropAnnotationsPolygonMask[0];
    ASSERT_EQ(inner.size(), 3U);
    EXPECT_EQ(inner[0], 1.0);
    EXPECT_FALSE(inner[1].has_value());
    EXPECT_EQ(inner[2], 2.5);
}

TEST(RecordsItem, UnknownCropScopeReadsAsAbsent)
{
    const Json written = rewrite<api::DatasetItemCrop>(R"({"where": "Dataset"})");
    EXPECT_EQ(written, Json::parse(R"({"crop_annotations_in_2d": [],
        "crop_annotations_polygon_mask": [], "where": null})"));
    EXPECT_NE(readError<api::DatasetItemCrop>(R"({"crop_annotations_in_2d": [{"classes": []}]})")
                  .find("CropAnnotationsIn2dSerailizer.z"),
              std::string::npos);
}

TEST(RecordsItem, ObjectEditionDefaults)
{
    const Json written = rewrite<api::DatasetObjectEdition>(
        R"({"object_uuid": "o", "action": "UPSERT", "fr_class_changed": null})");
    EXPECT_EQ(written, Json::parse(R"({"dataset_item_uid": null, "sequence_uid": null,
        "action": null, "duration": null, "object_uuid": "o", "object_type": null,
        "object_name": null, "object_name_plural": null, "object_data": null,
        "frame_index": null, "origin": null, "original_snapshot": null,
        "fr_class_changed": false, "seq_class_changed": false})"));
    const api::DatasetObjectEdition edition =
        expectRoundTrip<api::DatasetObjectEdition>(R"({"dataset_item_uid": null,
        "sequence_uid": "seq-12", "action": "upsert", "duration": 5400, "object_uuid": "o-1",
        "object_type": "cuboid 3d", "object_name": "vessel", "object_name_plural": "vessels",
        "object_data": {"position": [1, 2, 3]}, "frame_index": 7, "origin": "copied_from_frame",
        "original_snapshot": null, "fr_class_changed": true, "seq_class_changed": false})");
    EXPECT_EQ(edition.objectType, api::DatasetObjectEditionObjectType::cuboid3d);
    EXPECT_EQ(edition.origin, api::DatasetObjectEditionOrigin::copiedFromFrame);
}

TEST(RecordsItem, JsonValueFieldsAndTheirFailures)
{
    for (const char *config : {"0", "\"x\"", "[1]", R"({"steps": []})", "false"}) {
        SCOPED_TRACE(config);
        const Json input = Json::parse(std::string(R"({"uid": "p", "config": )") + config + "}");
        EXPECT_EQ(api::ObjectPipeline::fromJson(input).toJson().at("config"), Json::parse(config));
    }
    EXPECT_NE(readError<api::ObjectPipeline>(R"({"config": null})").find("ObjectPipeline.config"),
              std::string::npos);

    expectRoundTrip<api::Confidence>(R"({"timestamp": "2024-05-01T00:00:00.000Z",
        "annotations_metrics": [1, {"a": 2}], "coworkers_metrics": [], "sequences_metrics": ["s"]})");
    EXPECT_NE(readError<api::Confidence>(R"({"timestamp": "2024-05-01T00:00:00Z",
        "annotations_metrics": [null]})")
                  .find("annotations_metrics[0]"),
              std::string::npos);
    EXPECT_NE(readError<api::Confidence>(R"({"annotations_metrics": []})").find("timestamp"),
              std::string::npos);

    expectRoundTrip<api::DatasetItemUploadPhase1FilesResponse>(
        R"({"method": "POST", "url": "https://bucket.example.com/",
            "fields": {"key": "seq/000001.bin", "policy": "p"}})");
    EXPECT_NE(readError<api::DatasetItemUploadPhase1FilesResponse>(
                  R"({"method": "POST", "url": "u", "fields": []})")
                  .find("fields"),
              std::string::npos);
}

TEST(RecordsItem, ModelRunRequestWritesItsThreeKeys)
{
    const api::ModelRunCreationItem request{.datasetUid = QStringLiteral("ds"),
                                            .datasetItemUids = {QStringLiteral("i1")},
                                            .integrationUid = QStringLiteral("int")};
    EXPECT_EQ(request.toJson(), Json::parse(R"({"dataset_uid": "ds", "dataset_item_uids": ["i1"],
                                               "integration_uid": "int"})"));
}

// The item with parsed annotations adds fields of its own; as a DatasetItem it compares and
// hashes on the sixteen item fields only.
struct ParsedItem : api::DatasetItem
{
    int parsedAnnotationCount = 0;
};

TEST(RecordsItem, DerivedItemComparesOnTheItemFields)
{
    const api::DatasetItem item = api::DatasetItem::fromJson(Json::parse(itemFixture()));
    ParsedItem derived{item};
    derived.parsedAnnotationCount = 3;
    EXPECT_TRUE(item == derived);
    EXPECT_TRUE(static_cast<const api::DatasetItem &>(derived) == item);
    EXPECT_EQ(derived.hashCode(), item.hashCode());

    ParsedItem other{item};
    other.key = QStringLiteral("another");
    EXPECT_FALSE(item == other);
}

} // namespace
