// Annotation issue and report records.

#include "records_test_support.h"

#include "kestrum_api/models/annotation_issue_create_request.h"
#include "kestrum_api/models/annotation_issue_list.h"
#include "kestrum_api/models/annotation_issue_tool_list.h"
#include "kestrum_api/models/annotation_issue_update.h"
#include "kestrum_api/models/annotation_report_create.h"
#include "kestrum_api/models/annotation_reports_get_response.h"

namespace {

namespace api = kestrum::api;
using api::Json;
using records_test::expectRoundTrip;
using records_test::readError;
using records_test::rewrite;

const char *const kIssue = R"({
  "uid": "iss-1", "dataset_item_uid": null, "sequence_uid": "seq-12",
  "project": {"uid": "p-1", "name": "Harbour boxes"},
  "reporter": {"username": "qc-lead", "picture": null, "full_name": "Lea Park", "type": "customer", "is_staff": false},
  "priority": "high", "severity": "critical", "description": "Box misses the bow", "status": "in_review",
  "tool": {"uid": "t-1", "name": "Box fit", "default": true},
  "problem": {"uid": "pr-2", "title": "Loose fit"},
  "wrong_class": "vessel", "correct_class": "buoy", "should_re_annotate": true, "should_delete": false,
  "frames_affected": "12-18", "coordinates": {"x": 10.5, "y": [1, 2]}, "query_params": "frame=12",
  "created_at": "2024-06-01T08:00:00.000Z", "closed_at": null, "object_uid": "o-1"
})";

TEST(RecordsIssue, ListedIssueRoundTrips)
{
    const api::AnnotationIssueList issue = expectRoundTrip<api::AnnotationIssueList>(kIssue);
    EXPECT_EQ(issue.status, api::AnnotationIssueListStatus::inReview);
    ASSERT_TRUE(issue.reporter);
    EXPECT_EQ(issue.reporter->type, api::AnnotationIssueListReporterType::customer);
    ASSERT_TRUE(issue.tool);
    EXPECT_EQ(issue.tool->default_, true);
}

TEST(RecordsIssue, NestedRequiredKeysFailTheIssue)
{
    struct Case
    {
        const char *find;
        const char *replace;
        const char *errorPart;
    };
    const Case cases[] = {
        {R"("title": "Loose fit")", R"("caption": "Loose fit")",
         "AnnotationIssueListProblem.title"},
        {R"("username": "qc-lead",)", "", "AnnotationIssueListReporter.username"},
        {R"("name": "Harbour boxes")", R"("name": null)", "AnnotationIssueProject.name"},
        {R"("name": "Box fit")", R"("name": 3)", "AnnotationIssueListTool.name"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.errorPart);
        std::string input = kIssue;
        input.replace(input.find(c.find), std::string(c.find).size(), c.replace);
        EXPECT_NE(readError<api::AnnotationIssueList>(input).find(c.errorPart), std::string::npos);
    }
}

TEST(RecordsIssue, EnumerationFallbacksAndDefaults)
{
    struct Case
    {
        const char *value; // nullptr: key missing
        const char *written;
    };
    const Case toolCases[] = {
        {R"("image")", R"("image")"},
        {R"("Image")", R"("lidar")"},
        {"3", R"("lidar")"},
        {R"("pointcloud")", R"("lidar")"},
        {"null", "null"},
        {nullptr, "null"},
    };
    for (const Case &c : toolCases) {
        SCOPED_TRACE(c.value ? c.value : "missing");
        const std::string input = std::string(R"({"name": "Box fit")") +
                                  (c.value ? std::string(R"(, "dataset_type": )") + c.value : "") +
                                  "}";
        const Json written = rewrite<api::AnnotationIssueToolList>(input);
        EXPECT_EQ(written.at("dataset_type"), Json::parse(c.written));
        EXPECT_EQ(written.at("problems"), Json::array());
    }

    for (const char *type : {"", R"(, "type": null)", R"(, "type": "Coworker")"}) {
        SCOPED_TRACE(type);
        const Json written = rewrite<api::AnnotationIssueListReporter>(
            std::string(R"({"username": "u")") + type + "}");
        EXPECT_TRUE(written.at("type").is_null());
        EXPECT_TRUE(written.contains("type"));
    }
}

TEST(RecordsIssue, BodiesWriteExactlyTheirKeys)
{
    const api::AnnotationIssueUpdate update{.status = api::AnnotationIssueUpdateStatus::completed};
    EXPECT_EQ(update.toJson(), Json::parse(R"({"status": "completed", "priority": null,
        "severity": null, "description": null, "tool_uid": null, "problem_uid": null,
        "wrong_class": null, "frames_affected": null, "object_uid": null})"));
    EXPECT_EQ(api::AnnotationIssueUpdate::fromJson(update.toJson()), update);

    const api::AnnotationIssueCreateRequest created =
        expectRoundTrip<api::AnnotationIssueCreateRequest>(R"({
      "uid": null, "dataset_item_uid": "item-1", "sequence_uid": "seq-12", "project_uid": "p-1",
      "priority": "lowest", "severity": "moderate", "description": "d", "tool_uid": "t-1",
      "tool_name": "Box fit", "problem_uid": "pr-2", "wrong_class": null, "correct_class": null,
      "should_re_annotate": false, "should_delete": true, "frames_affected": "1",
      "coordinates": [1, 2, 3], "query_params": {"frame": 1}, "object_uid": "o"})");
    EXPECT_EQ(created.severity, api::AnnotationIssueCreateRequestSeverity::moderate);
    EXPECT_EQ(rewrite<api::AnnotationIssueCreateRequest>("{}").size(), 18U);

    expectRoundTrip<api::AnnotationIssueToolList>(R"({"uid": "t-1", "name": "Box fit",
        "dataset_type": "splat", "default": false,
        "problems": [{"uid": "pr-1", "title": "Loose fit"}, {"uid": null, "title": "Wrong class"}]})");
    EXPECT_NE(
        readError<api::AnnotationIssueToolList>(R"({"name": "t", "problems": [{"uid": "x"}]})")
            .find("problems[0] > AnnotationIssueProblemList.title"),
        std::string::npos);
}

TEST(RecordsIssue, FreeValuesCompareDeeply)
{
    const auto a = api::AnnotationIssueCreateRequest::fromJson(
        Json::parse(R"({"coordinates": {"x": 1, "y": 2}, "query_params": [true, "a"]})"));
    const auto b = api::AnnotationIssueCreateRequest::fromJson(
        Json::parse(R"({"query_params": [true, "a"], "coordinates": {"y": 2, "x": 1.0}})"));
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.hashCode(), b.hashCode());
    const auto c = api::AnnotationIssueCreateRequest::fromJson(
        Json::parse(R"({"coordinates": {"x": 1, "y": 2}, "query_params": ["a", true]})"));
    EXPECT_FALSE(a == c);
}

const char *const kReportPage = R"({
  "next": "https://api.example.com/annotation-reports/?cursor=xyz", "previous": null,
  "results": [
    {"created_at": "2024-06-02T10:30:00.000Z", "uid": "rep-1", "message": "Bow cut off",
     "reason": "annotationBadlyDrawn", "severity": "major", "status": "inReview", "closed_at": null,
     "annotation_uid": "an-77",
     "dataset_item_info": {"dataset_name": "Harbour", "dataset_slug": "harbour", "dataset_owner": "seaport",
                           "dataset_item_key": "quay/000123.jpg", "dataset_item_uid": "item-5501"},
     "reporter": {"uid": "u-3", "email": "lea@example.com", "first_name": "Lea", "last_name": "Park",
                  "handle": "lea", "picture": null}},
    {"created_at": null, "uid": "rep-2", "message": null, "reason": "3dGeneratedLaneIssue",
     "severity": null, "status": "cantReproduce", "closed_at": "2024-06-03T00:00:00.000Z",
     "annotation_uid": "an-78", "dataset_item_info": null, "reporter": null}
  ]})";

TEST(RecordsReport, PageRoundTrips)
{
    const auto page = expectRoundTrip<api::AnnotationReportsGet_Response>(kReportPage);
    ASSERT_EQ(page.results.size(), 2U);
    EXPECT_EQ(page.results[0].reason, api::AnnotationReportGetReason::annotationbadlydrawn);
    EXPECT_EQ(page.results[1].reason, api::AnnotationReportGetReason::value_3dgeneratedlaneissue);
    EXPECT_EQ(page.results[1].status, api::AnnotationReportGetStatus::cantreproduce);
}

TEST(RecordsReport, EdgeCases)
{
    for (const char *reason :
         {"", R"("reason": null,)", R"("reason": "annotationbadlydrawn",)", R"("reason": 4,)"}) {
        SCOPED_TRACE(reason);
        const Json listed = rewrite<api::AnnotationReportGet>(std::string("{") + reason +
                                                              R"("annotation_uid": "a"})");
        EXPECT_TRUE(listed.at("reason").is_null());
        const Json created =
            rewrite<api::AnnotationReportCreate>(std::string("{") + reason + R"("uid": "r"})");
        EXPECT_TRUE(created.at("reason").is_null());
    }
    EXPECT_EQ(rewrite<api::AnnotationReportCreate>(R"({"message": "m", "reason": "other"})"),
              Json::parse(R"({"created_at": null, "message": "m", "reason": "other",
                              "severity": null, "annotation_uid": null, "uid": null})"));

    const auto without = [](std::string text, const std::string &needle) {
        text.erase(text.find(needle), needle.size());
        return text;
    };
    const std::string withoutUid = without(kReportPage, R"("annotation_uid": "an-78",)");
    EXPECT_NE(readError<api::AnnotationReportsGet_Response>(withoutUid)
                  .find("results[1] > AnnotationReportGet.annotation_uid"),
              std::string::npos);
    const std::string withoutKey =
        without(kReportPage, R"("dataset_item_key": "quay/000123.jpg",)");
    EXPECT_NE(readError<api::AnnotationReportsGet_Response>(withoutKey)
                  .find("AnnotationReportDatasetItemInfo.dataset_item_key"),
              std::string::npos);
    EXPECT_EQ(rewrite<api::AnnotationReportsGet_Response>("{}"),
              Json::parse(R"({"next": null, "previous": null, "results": []})"));
}

} // namespace
