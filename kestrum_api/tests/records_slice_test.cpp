// Slice records: the slice, its creation request and parts, the name check and the page.

#include "records_test_support.h"

#include "kestrum_api/models/organizations_slug_slices_get_response.h"
#include "kestrum_api/models/slice.h"
#include "kestrum_api/models/slice_create.h"
#include "kestrum_api/models/slice_name_validation.h"
#include "kestrum_api/models/sub_slice_array.h"

namespace {

namespace api = kestrum::api;
using api::Json;
using records_test::expectRoundTrip;
using records_test::readError;
using records_test::rewrite;

TEST(RecordsSlice, PageOfSlicesRoundTrips)
{
    const auto page = expectRoundTrip<api::OrganizationsSlugSlicesGet_Response>(R"({
      "count": 12, "next": "https://api.example.com/organizations/seaport/slices/?page=2", "previous": null,
      "results": [{"name": "Night vessels", "slug": "night-vessels", "uid": "sl-1", "owner_name": "seaport",
                   "organization": {"uid": "org-1", "name": "Seaport Robotics", "slug": "seaport",
                                    "description": null, "logo": null, "website": null, "public_slug": null},
                   "visibility": "private",
                   "sub_slices": [{"type": "dataset_items", "dataset_uid": "ds-7f3a",
                                   "dataset_item_uids": ["item-1", "item-2"], "filters": null},
                                  {"type": "filters", "dataset_uid": "ds-8", "dataset_item_uids": [],
                                   "filters": {"metadata.weather": ["rain"]}}],
                   "source_data": [1, "two", {"three": 3}], "status": "created",
                   "featured_slice_item_urls": ["https://cdn.example.com/s/1.jpg"], "item_count": 2}]})");
    EXPECT_EQ(page.results.at(0).subSlices.at(0).type, api::SubSliceArrayType::datasetItems);
    EXPECT_EQ(page.results.at(0).status, api::SliceStatus::created);

    EXPECT_EQ(rewrite<api::OrganizationsSlugSlicesGet_Response>(R"({"count": 12.7})").at("count"),
              12);
    for (const char *input : {"{}", R"({"count": null})"})
        EXPECT_NE(readError<api::OrganizationsSlugSlicesGet_Response>(input).find("count"),
                  std::string::npos);
}

TEST(RecordsSlice, CreationRequestAndParts)
{
    EXPECT_EQ(rewrite<api::SliceCreate>(R"({"name": "a"})"),
              Json::parse(R"({"name": "a", "uid": null, "organization": null, "visibility": null,
                              "sub_slices": [], "random_selection_count": null})"));
    EXPECT_EQ(
        rewrite<api::SliceCreate>(R"({"name": "a", "visibility": "Public"})").at("visibility"),
        nullptr);
    expectRoundTrip<api::SliceCreate>(R"({"name": "a", "uid": null, "organization": null,
        "visibility": "public", "sub_slices": [{"type": "dataset", "dataset_uid": "ds",
        "dataset_item_uids": [], "filters": {}}], "random_selection_count": 50})");

    EXPECT_EQ(rewrite<api::SubSliceArray>("{}"),
              Json::parse(R"({"type": null, "dataset_uid": null, "dataset_item_uids": [],
                              "filters": null})"));
    for (const char *filters : {"[1]", "\"rain\""}) {
        SCOPED_TRACE(filters);
        EXPECT_NE(readError<api::SubSliceArray>(std::string(R"({"filters": )") + filters + "}")
                      .find("SubSliceArray.filters"),
                  std::string::npos);
    }
}

TEST(RecordsSlice, SourceDataAndNameCheck)
{
    for (const char *source : {R"({"a": 1})", "[1]", "\"t\"", "4", "true", "null"}) {
        SCOPED_TRACE(source);
        EXPECT_EQ(rewrite<api::Slice>(std::string(R"({"name": "n", "slug": "s", "source_data": )") +
                                      source + "}")
                      .at("source_data"),
                  Json::parse(source));
    }
    const api::SliceNameValidation check{.name = QStringLiteral("Night vessels")};
    EXPECT_EQ(check.toJson(), Json::parse(R"({"name": "Night vessels", "isValid": null})"));
    EXPECT_EQ(rewrite<api::SliceNameValidation>(R"({"name": "n", "isValid": false})").at("isValid"),
              false);
    readError<api::SliceNameValidation>(R"({"isValid": true})");
}

} // namespace
