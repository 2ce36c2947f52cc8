#include "kestrum_api/models/annotation_issue_list_status.h"
#include "kestrum_api/models/annotation_report_get_status.h"
#include "kestrum_api/models/api_key_scopes.h"
#include "kestrum_api/models/coworker_profile_language.h"
#include "kestrum_api/models/customer_profile_company_size.h"
#include "kestrum_api/models/dataset_object_edition_object_type.h"
#include "kestrum_api/models/dataset_sequence_item_retrieve_status.h"
#include "kestrum_api/models/dataset_visibility.h"
#include "kestrum_api/models/google_sheet_status_update_status.h"
#include "kestrum_api/models/project_status.h"
#include "kestrum_api/models/project_task_type.h"
#include "kestrum_api/models/result_export_format.h"
#include "kestrum_api/models/slice_visibility.h"
#include "kestrum_api/models/tool_task_name.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <type_traits>

namespace {

namespace api = kestrum::api;
using api::Json;

// -1 stands for "no value" (the nullable readers); otherwise the member index.
template <typename E> int nullable(const Json &value)
{
    const auto member = api::enumNullableFromJson<E>(value);
    return member ? static_cast<int>(*member) : -1;
}

template <typename E> int defaulting(const Json &value)
{
    return static_cast<int>(api::enumFromJson<E>(value));
}

struct EnumCase
{
    const char *name;
    std::function<int(const Json &)> read;
    Json value;
    int expected;
};

TEST(ApiEnumerations, ReadersMatchWireTextsExactly)
{
    const EnumCase cases[] = {
        {"issue status knows in_review", nullable<api::AnnotationIssueListStatus>, "in_review",
         static_cast<int>(api::AnnotationIssueListStatus::inReview)},
        {"report status does not know in_review", nullable<api::AnnotationReportGetStatus>,
         "in_review", -1},
        {"report status knows inReview", nullable<api::AnnotationReportGetStatus>, "inReview",
         static_cast<int>(api::AnnotationReportGetStatus::inreview)},
        {"export format: yolo is unknown", defaulting<api::ResultExportFormat>, "yolo", 0},
        {"export format: YOLO", defaulting<api::ResultExportFormat>, "YOLO",
         static_cast<int>(api::ResultExportFormat::yolo)},
        {"object type without the blank", nullable<api::DatasetObjectEditionObjectType>, "cuboid3d",
         -1},
        {"object type with the blank", nullable<api::DatasetObjectEditionObjectType>, "cuboid 3d",
         static_cast<int>(api::DatasetObjectEditionObjectType::cuboid3d)},
        {"null: nullable gives no value", nullable<api::ProjectStatus>, nullptr, -1},
        {"null: defaulting gives unknown", defaulting<api::ApiKeyScopes>, nullptr, 0},
        {"task type with hyphens", nullable<api::ProjectTaskType>, "image-annotation",
         static_cast<int>(api::ProjectTaskType::imageAnnotation)},
        {"task type with blanks", nullable<api::ProjectTaskType>, "image annotation", -1},
        {"task type capitalised", nullable<api::ProjectTaskType>, "Image-annotation", -1},
        {"task type with underscores", nullable<api::ProjectTaskType>, "image_annotation", -1},
        {"task type as member name", nullable<api::ProjectTaskType>, "imageAnnotation", -1},
        {"task name with blanks", nullable<api::ToolTaskName>, "point cloud segmentation",
         static_cast<int>(api::ToolTaskName::pointCloudSegmentation)},
        {"task name with hyphens", nullable<api::ToolTaskName>, "point-cloud-segmentation", -1},
        {"project status with underscore", nullable<api::ProjectStatus>, "pending_approval", -1},
        {"project status with hyphen", nullable<api::ProjectStatus>, "pending-approval",
         static_cast<int>(api::ProjectStatus::pendingApproval)},
        {"sequence status with underscore", nullable<api::DatasetSequenceItemRetrieveStatus>,
         "pending_approval",
         static_cast<int>(api::DatasetSequenceItemRetrieveStatus::pendingApproval)},
        {"scope with underscore", defaulting<api::ApiKeyScopes>, "datasets_read", 0},
        {"scope with full stop", defaulting<api::ApiKeyScopes>, "datasets.read",
         static_cast<int>(api::ApiKeyScopes::datasetsRead)},
        {"language sw-ke", nullable<api::CoworkerProfileLanguage>, "sw-ke",
         static_cast<int>(api::CoworkerProfileLanguage::swKe)},
        {"sheet status In Progress", defaulting<api::GoogleSheetStatusUpdateStatus>, "In Progress",
         static_cast<int>(api::GoogleSheetStatusUpdateStatus::inProgress)},
        {"sheet status in lower case", defaulting<api::GoogleSheetStatusUpdateStatus>,
         "in progress", 0},
        {"sheet status null", defaulting<api::GoogleSheetStatusUpdateStatus>, nullptr, 0},
        {"the number 1 matches nothing", nullable<api::ProjectStatus>, 1, -1},
        {"a list matches nothing", nullable<api::ProjectStatus>, Json::array({"active"}), -1},
        {"the unknown member has no text to match", nullable<api::ProjectStatus>, "", -1},
    };
    for (const EnumCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.read(c.value), c.expected);
    }
}

TEST(ApiEnumerations, NamedReadersAndWritersFollowTheGenericOnes)
{
    using S = api::ApiKeyScopes;
    EXPECT_EQ(api::apiKeyScopesFromJson("mcp.query"), S::mcpQuery);
    EXPECT_EQ(api::projectStatusNullableFromJson("archived"), api::ProjectStatus::archived);
    EXPECT_EQ(api::apiKeyScopesListFromJson(Json::parse(R"(["datasets.read", "mcp.query", "x"])")),
              (std::vector<S>{S::datasetsRead, S::mcpQuery, S::swaggerGeneratedUnknown}));
    EXPECT_TRUE(api::apiKeyScopesListFromJson(Json()).empty());
    EXPECT_EQ(api::apiKeyScopesListToJson({S::datasetsRead, S::mcpQuery}).dump(),
              R"(["datasets.read","mcp.query"])");
    EXPECT_THROW((void)api::apiKeyScopesListFromJson(Json("datasets.read")), std::invalid_argument);
    // A floating-point element is compared as its decimal text with a fraction.
    EXPECT_EQ(api::apiKeyScopesListFromJson(Json::parse("[1.0, true]")),
              (std::vector<S>{S::swaggerGeneratedUnknown, S::swaggerGeneratedUnknown}));
}

TEST(ApiEnumerations, TextFormUsesTheServiceMemberName)
{
    EXPECT_EQ(api::toString(api::CoworkerProfileLanguage::swKe),
              QStringLiteral("CoworkerProfileLanguage.swKe"));
    EXPECT_EQ(api::toString(api::DatasetVisibility::public_),
              QStringLiteral("DatasetVisibility.public"));
    EXPECT_EQ(api::toString(api::CustomerProfileCompanySize::small_),
              QStringLiteral("CustomerProfileCompanySize.small"));
    EXPECT_EQ(api::toString(api::ProjectStatus::swaggerGeneratedUnknown),
              QStringLiteral("ProjectStatus.swaggerGeneratedUnknown"));
    EXPECT_EQ(api::enumWireText(api::CoworkerProfileLanguage::swKe), "sw-ke");
    EXPECT_FALSE(api::enumWireText(api::ProjectStatus::swaggerGeneratedUnknown).has_value());
}

TEST(ApiEnumerations, SharedMemberListsStayDistinctTypes)
{
    static_assert(!std::is_same_v<api::DatasetVisibility, api::SliceVisibility>);
    static_assert(!std::is_convertible_v<api::DatasetVisibility, api::SliceVisibility>);
    EXPECT_EQ(api::ApiEnumTraits<api::DatasetSequenceItemRetrieveStatus>::kWireTexts.size(), 32U);
    EXPECT_EQ(api::ApiEnumTraits<api::ToolTaskName>::kWireTexts.size(), 13U);
}

} // namespace
