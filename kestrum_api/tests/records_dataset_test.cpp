// Dataset records: the full dataset, summaries, list items, references, the name check and the
// list pages.

#include "records_test_support.h"

#include "kestrum_api/models/dataset.h"
#include "kestrum_api/models/dataset_list.h"
#include "kestrum_api/models/dataset_list_item.h"
#include "kestrum_api/models/dataset_name_validation.h"
#include "kestrum_api/models/datasets_dataset_uid_collaborators_get_response.h"
#include "kestrum_api/models/datasets_get_response.h"
#include "kestrum_api/models/datasets_owner_name_list_get_response.h"
#include "kestrum_api/models/manual_uploaded_dataset.h"
#include "kestrum_api/models/organizations_slug_datasets_get_response.h"
#include "kestrum_api/models/project_dataset.h"
#include "kestrum_api/models/project_slice.h"
#include "kestrum_api/models/sibling_dataset.h"

#include <functional>

namespace {

namespace api = kestrum::api;
using api::Json;
using records_test::expectRoundTrip;
using records_test::readError;
using records_test::rewrite;

const char *const kDataset = R"({
  "uid": "ds-7f3a", "name": "Harbour lidar 2024", "data_type": "lidar", "is_sequence": true,
  "slug": "harbour-lidar-2024",
  "featured_items_url": ["https://cdn.example.com/f/1.jpg", "https://cdn.example.com/f/2.jpg"],
  "item_count": 1840, "customer_issue_count": 3, "staff_issue_count": 0, "status": "indexing",
  "owner_name": "seaport",
  "organization": {"uid": "org-1", "name": "Seaport Robotics", "slug": "seaport", "description": null,
                   "logo": "https://cdn.example.com/logo.png", "website": null, "public_slug": "seaport"},
  "organization_id": 12, "organization_uid": "org-1",
  "created_at": "2024-03-05T14:07:09.120Z", "updated_at": "2024-06-01T08:00:00.000Z",
  "visibility": "private",
  "projects": [{"uid": "p-1", "name": "Harbour boxes", "task_type": "point-cloud-annotation",
                "status": "active", "is_active": true, "visibility": "private", "is_imported": false,
                "owner_name": "seaport", "short_description": null, "industry_icon": "ship",
                "task_time_cap_seconds": 900}],
  "project_count": 1, "liked": false, "industry": 4, "industry_uid": "ind-4",
  "provider_config": {"provider": "aws_s3", "s3_bucket_name": "harbour", "s3_bucket_region": "eu-west-1",
                      "s3_bucket_prefix": "raw/", "s3_access_key_id": null, "s3_secret_access_key": null,
                      "s3_is_accelerated": false, "s3_auth_method": "iam_role",
                      "s3_role_arn": "arn:aws:iam::1:role/r", "s3_cloudfront_domain": null,
                      "s3_cloudfront_public_key_id": null, "gc_storage_bucket_name": null,
                      "gc_storage_prefix": null, "gc_storage_auth_json_content": null,
                      "included_extensions": ".pcd,.jpg", "ignored_paths": "tmp/", "is_private_source": true},
  "industry_name": "Maritime", "license": 2, "license_uid": "lic-2", "license_name": "CC BY 4.0",
  "citation": "Seaport 2024", "creator": "ana", "description": "Quay scans",
  "unique_subjects": ["vessel", "crane"], "unique_classify_tags": ["night"],
  "annotations_count": 52000, "size_bytes": 9876543210,
  "predefined_labels": [{"label_code": 1, "locked": true, "name": "vessel", "color": "#ff0000",
                         "icon_name": "ship", "article_uid": null, "is_countable": true}],
  "indexable_metadata": [{"key": "weather", "values": ["rain", "fog"]}],
  "related_datasets": [{"uid": "ds-8", "slug": "harbour-camera", "owner_name": "seaport"}],
  "create_metadata": true,
  "metadata": {"rig": {"sensors": ["lidar_top", "cam_front"], "hz": 10}, "notes": [1, null, "x"]},
  "gpu_texture_format": "ktx2"
})";

TEST(RecordsDataset, RealShapedDatasetReadsAndWritesBackEveryKey)
{
    const api::Dataset dataset = expectRoundTrip<api::Dataset>(kDataset);
    EXPECT_EQ(dataset.dataType, api::DatasetDataType::lidar);
    EXPECT_EQ(dataset.visibility, api::DatasetVisibility::private_);
    EXPECT_EQ(dataset.sizeBytes, 9876543210);
    ASSERT_TRUE(dataset.projects);
    ASSERT_EQ(dataset.projects->size(), 1U);
    EXPECT_EQ(dataset.projects->front().taskType, api::ProjectBaseTaskType::pointCloudAnnotation);
    ASSERT_TRUE(dataset.providerConfig);
    EXPECT_EQ(dataset.providerConfig->s3AuthMethod,
              api::DatasetProviderConfigS3AuthMethod::iamRole);
    EXPECT_EQ(dataset.gpuTextureFormat, api::DatasetGpuTextureFormat::ktx2);
    EXPECT_EQ(dataset.status, QStringLiteral("indexing"));
}

TEST(RecordsDataset, BuiltInCodeWritesAllFortyKeys)
{
    const api::Dataset dataset{.name = QStringLiteral("Quay"),
                               .dataType = api::DatasetDataType::image,
                               .slug = QStringLiteral("quay"),
                               .visibility = api::DatasetVisibility::public_,
                               .industryUid = QStringLiteral("ind-4")};
    const Json written = dataset.toJson();
    ASSERT_EQ(written.size(), 40U);
    for (const char *list :
         {"featured_items_url", "projects", "unique_subjects", "unique_classify_tags",
          "predefined_labels", "indexable_metadata", "related_datasets"}) {
        SCOPED_TRACE(list);
        EXPECT_TRUE(written.at(list).is_null());
    }
    EXPECT_EQ(written.at("name"), "Quay");
    EXPECT_EQ(written.at("data_type"), "image");
    EXPECT_EQ(written.at("visibility"), "public");
    EXPECT_EQ(written.at("create_metadata"), false);
    EXPECT_TRUE(written.at("uid").is_null());
    EXPECT_TRUE(written.at("metadata").is_null());
    EXPECT_EQ(written.begin().key(), "uid");
    EXPECT_EQ((--written.end()).key(), "gpu_texture_format");
}

TEST(RecordsDataset, MissingKeysReadAsDefaultsEmptyListsOrNull)
{
    const Json written =
        rewrite<api::Dataset>(R"({"name": "n", "slug": "s", "create_metadata": null})");
    EXPECT_EQ(written.size(), 40U);
    EXPECT_EQ(written.at("create_metadata"), false);
    for (const char *list :
         {"featured_items_url", "projects", "unique_subjects", "unique_classify_tags",
          "predefined_labels", "indexable_metadata", "related_datasets"}) {
        SCOPED_TRACE(list);
        EXPECT_EQ(written.at(list), Json::array());
    }
    for (const char *key : {"uid", "organization", "provider_config", "status", "metadata"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(written.at(key).is_null());
    }
}

struct ReadCase
{
    const char *name;
    std::function<Json(const std::string &)> read;
    const char *input;
    const char *written; // nullptr: the read fails
    const char *errorPart = "";
};

template <typename R> std::function<Json(const std::string &)> via()
{
    return [](const std::string &input) { return rewrite<R>(input); };
}

template <typename R> std::function<Json(const std::string &)> failing()
{
    return [](const std::string &input) { return Json(readError<R>(input)); };
}

const ReadCase kCases[] = {
    {"dataset without name fails", failing<api::Dataset>(), R"({"slug": "s"})", nullptr,
     "Dataset.name"},
    {"dataset without slug fails", failing<api::Dataset>(), R"({"name": "n", "uid": "u"})", nullptr,
     "Dataset.slug"},
    {"list summary drops an unknown status", via<api::DatasetList>(),
     R"({"slug": "s", "name": "n", "status": "indexing", "visibility": "Public"})",
     R"({"uid": null, "slug": "s", "name": "n", "data_type": null, "is_sequence": null,
         "project_count": null, "item_count": null, "featured_items_url": [], "visibility": null,
         "status": null, "liked": null, "license_name": null, "size_bytes": null,
         "owner_name": null, "organization_name": null, "unique_classify_tags": [],
         "unique_subjects": []})"},
    {"name check: camel-case key read and written", via<api::DatasetNameValidation>(),
     R"({"name": "n", "isValid": true})",
     R"({"name": "n", "organization_uid": null, "isValid": true})"},
    {"name check: snake-case flag is not the key", via<api::DatasetNameValidation>(),
     R"({"name": "n", "organization_uid": "o", "is_valid": false})",
     R"({"name": "n", "organization_uid": "o", "isValid": null})"},
    {"manual upload keeps any visibility text", via<api::ManualUploadedDataset>(),
     R"({"name": "n", "visibility": "team-only", "industry": 2.0})",
     R"({"name": "n", "visibility": "team-only", "industry": 2, "industry_uid": null})"},
    {"manual upload needs a visibility", failing<api::ManualUploadedDataset>(), R"({"name": "n"})",
     nullptr, "ManualUploadedDataset.visibility"},
    {"counted page without count fails", failing<api::OrganizationsSlugDatasetsGet_Response>(),
     R"({"next": null, "results": []})", nullptr, "count"},
    {"counted page with null count fails", failing<api::DatasetsOwnerNameListGet_Response>(),
     R"({"count": null, "results": []})", nullptr, "count"},
    {"counted page with a count", via<api::DatasetsOwnerNameListGet_Response>(),
     R"({"count": 41.0, "next": "https://api.example.com/datasets/x/list/?page=2"})",
     R"({"count": 41, "next": "https://api.example.com/datasets/x/list/?page=2",
         "previous": null, "results": []})"},
    {"cursor page without results", via<api::DatasetsGet_Response>(), R"({})",
     R"({"next": null, "previous": null, "results": []})"},
    {"a dataset without slug fails the page", failing<api::DatasetsGet_Response>(),
     R"({"results": [{"name": "a", "slug": "a"}, {"name": "b"}]})", nullptr,
     "results[1] > Dataset.slug"},
    {"collaborator page reads customers", via<api::DatasetsDatasetUidCollaboratorsGet_Response>(),
     R"({"results": [{"username": "ana", "is_already_collaborating": true}]})",
     R"({"next": null, "previous": null, "results": [{"uid": null, "username": "ana",
         "email": null, "first_name": null, "last_name": null, "picture": null,
         "is_already_collaborating": true, "is_active": null, "in_waitlist": null}]})"},
    {"item list entry needs a key", failing<api::DatasetListItem>(), R"({"uid": "i"})", nullptr,
     "DatasetListItem.key"},
    {"predefined label needs its code", failing<api::Dataset>(),
     R"({"name": "n", "slug": "s", "predefined_labels": [{"name": "car"}]})", nullptr,
     "predefined_labels[0] > DatasetPredefinedLabel.label_code"},
    {"related dataset needs its slug", failing<api::Dataset>(),
     R"({"name": "n", "slug": "s", "related_datasets": [{"uid": "x"}]})", nullptr,
     "RelatedDataset.slug"},
};

TEST(RecordsDataset, EdgeCases)
{
    for (const ReadCase &c : kCases) {
        SCOPED_TRACE(c.name);
        const Json result = c.read(c.input);
        if (c.written)
            EXPECT_EQ(result, Json::parse(c.written)) << result.dump();
        else
            EXPECT_NE(result.get<std::string>().find(c.errorPart), std::string::npos)
                << result.get<std::string>();
    }
}

TEST(RecordsDataset, MetadataKeepsAnyJsonValue)
{
    for (const char *metadata :
         {R"({"a": [1, {"b": null}], "c": "d"})", "[1, 2.5, null]", "\"text\"", "17", "true"}) {
        SCOPED_TRACE(metadata);
        const Json input =
            Json::parse(std::string(R"({"name": "n", "slug": "s", "metadata": )") + metadata + "}");
        EXPECT_EQ(api::Dataset::fromJson(input).toJson().at("metadata"), Json::parse(metadata));
    }
}

TEST(RecordsDataset, ProjectSliceAndProjectDatasetWriteAlikeButNeverCompareEqual)
{
    const char *const fixture =
        R"({"uid": "u", "name": "n", "slug": "s", "owner_name": "o", "item_count": 4})";
    const api::ProjectDataset dataset = expectRoundTrip<api::ProjectDataset>(fixture);
    const api::ProjectSlice slice = expectRoundTrip<api::ProjectSlice>(fixture);
    EXPECT_EQ(dataset.toJson(), slice.toJson());
    EXPECT_NE(dataset.hashCode(), slice.hashCode());
    expectRoundTrip<api::SiblingDataset>(R"({"uid": null, "name": "n", "slug": "s"})");
}

} // namespace
