// Search records: the global search with its hits, coworkers and customers with their pages.

#include "records_test_support.h"

#include "kestrum_api/models/coworker_search.h"
#include "kestrum_api/models/coworkers_get_response.h"
#include "kestrum_api/models/customers_get_response.h"
#include "kestrum_api/models/search.h"

namespace {

namespace api = kestrum::api;
using api::Json;
using records_test::expectRoundTrip;
using records_test::readError;
using records_test::rewrite;

TEST(RecordsSearch, GlobalSearchRoundTrips)
{
    const api::Search search = expectRoundTrip<api::Search>(R"({
      "datasets": [{"name": "Harbour", "slug": "harbour", "owner": "seaport", "data_type": "mcap"}],
      "dataset_items": [{"key": "quay/000123.jpg", "uid": "item-5501", "dataset_owner": "seaport",
                         "dataset_slug": "harbour", "dataset_data_type": "pointcloud-v2", "sequence_uid": null}],
      "projects": [{"name": "Harbour boxes", "uid": "p-1", "owner": null}],
      "users": ["ana", "lea"]})");
    EXPECT_EQ(search.datasets.at(0).dataType, api::SearchDatasetDataType::mcap);
    EXPECT_EQ(search.datasetItems.at(0).datasetDataType, QStringLiteral("pointcloud-v2"));

    EXPECT_EQ(rewrite<api::Search>("{}"), Json::parse(R"({"datasets": [], "dataset_items": [],
        "projects": [], "users": []})"));
    EXPECT_TRUE(
        rewrite<api::Search>(R"({"datasets": [{"name": "a", "slug": "a", "data_type": "pcd"}]})")
            .at("datasets")
            .at(0)
            .at("data_type")
            .is_null());
    for (const char *input :
         {R"({"datasets": [{"name": "a"}]})", R"({"datasets": [{"name": "a", "slug": null}]})",
          R"({"projects": [{"name": "a"}]})", R"({"dataset_items": [{"uid": "a"}]})"}) {
        SCOPED_TRACE(input);
        readError<api::Search>(input);
    }
}

TEST(RecordsSearch, CoworkersAndCustomers)
{
    const auto coworkers = expectRoundTrip<api::CoworkersGet_Response>(R"({
      "next": "https://api.example.com/coworkers/?cursor=b", "previous": null,
      "results": [{"uid": "u-9", "username": "ana", "type": "coworker", "email": "ana@example.com",
                   "first_name": "Ana", "last_name": "Ruiz", "picture": null, "in_waitlist": false,
                   "is_staff": false, "date_joined": "2023-01-10T09:00:00.000Z", "last_login": null,
                   "groups": ["night-shift"],
                   "coworker_profile": {"language": "es", "gender": null, "country": null, "id_number": null,
                                        "hourly_rate": "6.50", "hourly_rate_currency": "USD",
                                        "training_results": {"boxes": 0.92}, "acknowledgments": null,
                                        "partner": {"uid": "po-1", "name": "Annotate Co"}},
                   "customer_profile": null, "followed": null, "bio": null, "handle": "ana",
                   "handle_edit_count": 1, "public_handle": "ana", "is_active": true,
                   "can_review_own_tasks": false}]})");
    EXPECT_EQ(coworkers.results.at(0).type, api::CoworkerSearchType::coworker);

    const Json empty = rewrite<api::CoworkerSearch>("{}");
    EXPECT_EQ(empty.size(), 21U);
    for (const auto &[key, value] : empty.items()) {
        SCOPED_TRACE(key);
        if (key == "groups")
            EXPECT_EQ(value, Json::array());
        else
            EXPECT_TRUE(value.is_null());
    }

    EXPECT_EQ(
        rewrite<api::CustomersGet_Response>(R"({"count": 2, "results": [{"username": "lea"}]})"),
        Json::parse(R"({"next": null, "previous": null, "results": [{"uid": null,
                  "username": "lea", "email": null, "first_name": null, "last_name": null,
                  "picture": null, "is_already_collaborating": null, "is_active": null,
                  "in_waitlist": null}]})"));
    EXPECT_FALSE(rewrite<api::CoworkersGet_Response>(R"({"count": 2})").contains("count"));
    EXPECT_NE(readError<api::CustomersGet_Response>(R"({"results": [{"email": "x@example.com"}]})")
                  .find("CustomerSearch.username"),
              std::string::npos);
}

} // namespace
