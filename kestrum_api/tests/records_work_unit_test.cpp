// Work batch and work unit records and their pages.

#include "records_test_support.h"

#include "kestrum_api/models/users_user_uid_available_work_batches_get_response.h"
#include "kestrum_api/models/users_user_uid_in_progress_work_units_get_response.h"
#include "kestrum_api/models/work_unit_list_item.h"

namespace {

namespace api = kestrum::api;
using api::Json;
using records_test::expectRoundTrip;
using records_test::readError;
using records_test::rewrite;

TEST(RecordsWorkUnit, RealShapedPagesRoundTrip)
{
    const auto units = expectRoundTrip<api::UsersUserUidInProgressWorkUnitsGet_Response>(R"({
      "next": null, "previous": null,
      "results": [{"uid": "wu-1", "task_name": "polyline 2d", "status": "in_progress",
                   "description": "Lane lines, run 3", "url": "https://app.example.com/wu/1",
                   "config": {"sequence_uid": "seq-12", "frames": [0, 1, 2]},
                   "group": {"id": 4, "name": "night-shift"},
                   "work_batch": {"uid": "wb-1", "name": "Harbour week 23"}}]})");
    EXPECT_EQ(units.results.at(0).taskName, api::WorkUnitListItemTaskName::polyline2d);
    EXPECT_EQ(units.results.at(0).status, api::WorkUnitListItemStatus::inProgress);

    const Json batches = rewrite<api::UsersUserUidAvailableWorkBatchesGet_Response>(
        R"({"results": [{}, {"uid": "wb-1", "available": true, "available_work_units": 3.0}]})");
    EXPECT_EQ(batches.at("results").at(0), Json::parse(R"({"uid": null, "name": null,
        "available": null, "available_work_units": null, "owner_name": null})"));
    EXPECT_EQ(batches.at("results").at(1).at("available_work_units"), 3);
}

TEST(RecordsWorkUnit, EdgeCases)
{
    for (const char *status : {R"("status": "paused", )", ""}) {
        SCOPED_TRACE(status);
        const Json written =
            rewrite<api::WorkUnitListItem>(std::string("{") + status + R"("config": 1})");
        EXPECT_EQ(written, Json::parse(R"({"uid": null, "task_name": null, "status": null,
            "description": null, "url": null, "config": 1, "group": null, "work_batch": null})"));
    }
    for (const char *config : {R"({"a": [1]})", "[1, \"x\"]", "\"text\"", "2.5", "false"}) {
        SCOPED_TRACE(config);
        EXPECT_EQ(rewrite<api::WorkUnitListItem>(std::string(R"({"config": )") + config + "}")
                      .at("config"),
                  Json::parse(config));
    }
    EXPECT_NE(readError<api::WorkUnitListItem>(R"({"uid": "wu"})").find("WorkUnitListItem.config"),
              std::string::npos);
    EXPECT_NE(readError<api::UsersUserUidInProgressWorkUnitsGet_Response>(
                  R"({"results": [{"config": {}}, {"config": null}]})")
                  .find("results[1] > WorkUnitListItem.config"),
              std::string::npos);
}

} // namespace
