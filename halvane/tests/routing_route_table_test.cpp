#include "halvane/datasets/sequence_url/dataset_sequence_query_params_utils.h"
#include "halvane/routing/route_paths.h"
#include "halvane/routing/routes_config.h"
#include "routing_test_support.h"

#include <gtest/gtest.h>

using namespace halvane;
using namespace routing_test;

namespace {

struct StackCase
{
    const char *url;
    Who who;
    QStringList classes; // after HomePath
    RoutePathPtr last;   // the expected last path, when the case checks its fields
};

const ProfilePath kOwnerProfile(QStringLiteral("u"));
const QString kUuid = QStringLiteral("123e4567-e89b-12d3-a456-426614174000");

void checkStack(const StackCase &c, const RouteStackOptions &opts)
{
    SCOPED_TRACE(std::string(c.url) + " as " + std::to_string(static_cast<int>(c.who)));
    const RouteStack stack = getRouteStack(QString::fromUtf8(c.url), user(c.who), &decoder(), opts);
    ASSERT_FALSE(stack.isEmpty());
    EXPECT_EQ(stack.first()->className(), QStringLiteral("HomePath"));
    EXPECT_EQ(classNames(stack).mid(1), c.classes);
    if (c.last) {
        EXPECT_TRUE(*stack.last() == *c.last)
            << stack.last()->fullUrl().toStdString() << " vs " << c.last->fullUrl().toStdString();
    }
}

} // namespace

TEST(RouteTable, ReadsTopLevelAddresses)
{
    const QString unknownEmpty;
    const StackCase cases[] = {
        {"", Who::signedOut, {}, nullptr},
        {"/", Who::signedOut, {}, nullptr},
        {"/login/", Who::signedOut, {"LoginPath"}, makeRoutePath<LoginPath>(QString())},
        {"/login?redirect=%2F%40u%2Fdatasets",
         Who::signedOut,
         {"LoginPath"},
         makeRoutePath<LoginPath>(QStringLiteral("/@u/datasets"))},
        {"/coworker", Who::signedOut, {"CoworkerPath"}, makeRoutePath<CoworkerPath>(QString())},
        {"/?a=1",
         Who::signedOut,
         {"UnknownPath"},
         makeRoutePath<UnknownPath>(QStringLiteral("/?a=1"))},
        {"/nowhere/",
         Who::signedOut,
         {"UnknownPath"},
         makeRoutePath<UnknownPath>(QStringLiteral("/nowhere/"))},
        {"/datasets/anything/else?q=cars",
         Who::signedOut,
         {"DatasetsPublicPath"},
         makeRoutePath<DatasetsPublicPath>(QueryMap{{"q", QStringLiteral("cars")}})},
        {"/papers", Who::signedOut, {"PapersPath"}, makeRoutePath<PapersPath>(QueryMap{})},
        {"/view/acme", Who::signedOut, {"UnknownPath"}, nullptr},
        {"/view/acme/cars/x",
         Who::signedOut,
         {"PublicDatasetViewerPath"},
         makeRoutePath<PublicDatasetViewerPath>(QStringLiteral("acme"), QStringLiteral("cars"))},
        {"/article/a1",
         Who::signedOut,
         {"ArticlePath"},
         makeRoutePath<ArticlePath>(QStringLiteral("a1"))},
        {"/article", Who::signedOut, {"UnknownPath"}, nullptr},
        {"/practice-tasks", Who::signedOut, {"UnknownPath"}, nullptr},
        {"/practice-tasks/p1", Who::signedOut, {"PracticeTaskPath"}, nullptr},
        {"/analytics", Who::member, {"UnknownPath"}, nullptr},
        {"/analytics", Who::staff, {"AnalyticsDashboardPath"}, nullptr},
        {"/analytics/anything", Who::staff, {"AnalyticsDashboardPath"}, nullptr},
        {"/analytics/heatmap", Who::staff, {"AnalyticsHeatmapPath"}, nullptr},
        {"/analytics/active-users", Who::staff, {"AnalyticsActiveUsersPath"}, nullptr},
        {"/analytics/engagement", Who::staff, {"AnalyticsEngagementPath"}, nullptr},
        {"/analytics/sessions?user=42",
         Who::staff,
         {"AnalyticsSessionReplayPath"},
         makeRoutePath<AnalyticsSessionReplayPath>(qint64(42))},
        {"/analytics/sessions?user=x",
         Who::staff,
         {"AnalyticsSessionReplayPath"},
         makeRoutePath<AnalyticsSessionReplayPath>(std::nullopt)},
        {"/learning/modules/m1", Who::member, {"LearningModuleDetailsPath"}, nullptr},
        {"/learning/lessons/l1", Who::member, {"LearningLessonDetailsPath"}, nullptr},
        {"/learning/modules/m1", Who::signedOut, {"UnknownPath"}, nullptr},
        {"/learning/other/m1", Who::member, {"UnknownPath"}, nullptr},
        {"/sessions/not-a-uuid",
         Who::member,
         {"UnknownPath"},
         makeRoutePath<UnknownPath>(QStringLiteral("/sessions/not-a-uuid"))},
        {"/sessions/not-a-uuid", Who::signedOut, {"UnknownPath"}, nullptr},
        {"/sessions/123e4567-e89b-12d3-a456-426614174000",
         Who::member,
         {"SessionDetailsPath"},
         makeRoutePath<SessionDetailsPath>(QUuid::fromString(kUuid))},
        {"/work_batches/123e4567-e89b-12d3-a456-426614174000",
         Who::member,
         {"WorkBatchPath"},
         nullptr},
        {"/work_batches/123", Who::member, {"UnknownPath"}, nullptr},
        {"/settings/security",
         Who::signedOut,
         {"SettingsPath"},
         makeRoutePath<SettingsPath>(PersonalSettingsMenuId::security)},
        {"/settings?section=password-security",
         Who::signedOut,
         {"SettingsPath"},
         makeRoutePath<SettingsPath>(PersonalSettingsMenuId::security)},
        {"/settings",
         Who::signedOut,
         {"SettingsPath"},
         makeRoutePath<SettingsPath>(PersonalSettingsMenuId::profile)},
        {"/org/acme/settings?section=account",
         Who::signedOut,
         {"OrgSettingsPath"},
         makeRoutePath<OrgSettingsPath>(QStringLiteral("acme"), OrgSettingsMenuId::general)},
        {"/org/acme/settings/billing",
         Who::signedOut,
         {"OrgSettingsPath"},
         makeRoutePath<OrgSettingsPath>(QStringLiteral("acme"), OrgSettingsMenuId::billing)},
        {"/org/acme/other", Who::signedOut, {"UnknownPath"}, nullptr},
        {"/organizations", Who::signedOut, {"OrganizationManagementPath"}, nullptr},
        {"/organizations/invitations/k1/accept",
         Who::signedOut,
         {"InvitationAcceptPath"},
         makeRoutePath<InvitationAcceptPath>(QStringLiteral("k1"))},
        {"/organizations/acme", Who::signedOut, {"OrganizationOverviewPath"}, nullptr},
        {"/organizations/acme/teams", Who::signedOut, {"OrganizationTeamsPath"}, nullptr},
        {"/organizations/acme/teams/t1",
         Who::signedOut,
         {"OrganizationTeamDetailPath"},
         makeRoutePath<OrganizationTeamDetailPath>(QStringLiteral("acme"), QStringLiteral("t1"))},
        {"/organizations/acme/nonsense", Who::signedOut, {"UnknownPath"}, nullptr},
        {"/board_sample", Who::signedOut, {"SampleBoardPath"}, nullptr},
        {"/board_project_block", Who::signedOut, {"SampleProjectBlockPath"}, nullptr},
        {"/page_frame_scrollable", Who::signedOut, {"ScrollablePageFrameDemoPath"}, nullptr},
        {"/page_frame_non_scrollable", Who::signedOut, {"NonScrollablePageFrameDemoPath"}, nullptr},
        {"/gsplats?renderer=webgpu",
         Who::signedOut,
         {"GaussianSplatDemo3dPath"},
         makeRoutePath<GaussianSplatDemo3dPath>(GSplatRendererVersion::webgpu)},
        {"/gsplats?renderer=v3",
         Who::signedOut,
         {"GaussianSplatDemo3dPath"},
         makeRoutePath<GaussianSplatDemo3dPath>(GSplatRendererVersion::v2)},
        {"/gsplats",
         Who::signedOut,
         {"GaussianSplatDemo3dPath"},
         makeRoutePath<GaussianSplatDemo3dPath>(GSplatRendererVersion::v2)},
        {"/editor?doc=d1",
         Who::signedOut,
         {"SplatEditorPath"},
         makeRoutePath<SplatEditorPath>(QStringLiteral("d1"))},
        {"/mcap?file=a.mcap",
         Who::signedOut,
         {"McapViewerDemoPath"},
         makeRoutePath<McapViewerDemoPath>(std::nullopt, std::nullopt, QStringLiteral("a.mcap"))},
        {"/klf", Who::signedOut, {"KlfViewerPath"}, nullptr},
        {"klf", Who::signedOut, {"KlfViewerPath"}, nullptr},
        {"polygon_demo", Who::signedOut, {"PolygonEditorDemoPath"}, nullptr},
        {"/windows_demo", Who::signedOut, {"MultiWindowsDemoPath"}, nullptr},
        {"/widgetbook?id=a+b",
         Who::staff,
         {"WidgetbookPath"},
         makeRoutePath<WidgetbookPath>(QStringLiteral("a b"))},
        {"/widgetbook", Who::member, {"UnknownPath"}, nullptr},
        {"/benchmark", Who::signedOut, {"BenchmarkPath"}, nullptr},
        {"/webgpu_poc", Who::signedOut, {"WebGpuPocPath"}, nullptr},
        {"/troubleshoot", Who::signedOut, {"TroubleshootPath"}, nullptr},
        {"/waitlist", Who::signedOut, {"WaitListPath"}, nullptr},
        {"/validate-email", Who::signedOut, {"ValidateEmailPath"}, nullptr},
        {"/onboarding/username", Who::signedOut, {"HandlePickerPath"}, nullptr},
        {"/onboarding", Who::signedOut, {"UnknownPath"}, nullptr},
        {"/semseg", Who::signedOut, {"ImageSegmentationEditorPath"}, nullptr},
        {"/klf/extra", Who::signedOut, {"UnknownPath"}, nullptr},
        {"https://app.example.com/klf#frag", Who::signedOut, {"KlfViewerPath"}, nullptr},
    };
    for (const StackCase &c : cases)
        checkStack(c, options());
}

TEST(RouteTable, HidesDemoPagesInProduction)
{
    RouteStackOptions production = options();
    production.environment = kestrum::core::Environment::production;
    checkStack({"/page_frame_scrollable", Who::staff, {"UnknownPath"}, nullptr}, production);
    checkStack({"/page_frame_non_scrollable", Who::staff, {"UnknownPath"}, nullptr}, production);
}

TEST(RouteTable, DecidesBetweenOrganizationAndProfile)
{
    const StackCase cases[] = {
        // A known organization that is not the signed-in user.
        {"/@acme",
         Who::member,
         {"OrganizationOverviewPath"},
         makeRoutePath<OrganizationOverviewPath>(QStringLiteral("acme"))},
        // The user's own name and own handle are profiles even when listed as organizations.
        {"/@me", Who::member, {"ProfilePath"}, makeRoutePath<ProfilePath>(QStringLiteral("me"))},
        {"/@my-handle", Who::member, {"ProfilePath"}, nullptr},
        // Signed out nobody is the current user.
        {"/@me", Who::signedOut, {"OrganizationOverviewPath"}, nullptr},
        {"/@stranger", Who::member, {"ProfilePath"}, nullptr},
        {"/@acme/members", Who::member, {"OrganizationMembersPath"}, nullptr},
        {"/@stranger/members", Who::member, {"OrganizationMembersPath"}, nullptr},
        {"/@stranger/overview", Who::member, {"OrganizationOverviewPath"}, nullptr},
        {"/@stranger/fleet", Who::member, {"OrganizationFleetPath"}, nullptr},
        {"/@stranger/teams/t9", Who::member, {"OrganizationTeamDetailPath"}, nullptr},
        {"/@acme/datasets", Who::member, {"OrganizationDatasetsPath"}, nullptr},
        {"/@stranger/datasets", Who::member, {"ProfilePath", "DatasetsPath"}, nullptr},
        {"/@me/datasets", Who::member, {"ProfilePath", "DatasetsPath"}, nullptr},
        {"/@acme/projects?status=open",
         Who::member,
         {"OrganizationProjectsPath"},
         makeRoutePath<OrganizationProjectsPath>(QStringLiteral("acme"),
                                                 QueryMap{{"status", QStringLiteral("open")}})},
        {"/@acme/slices", Who::member, {"OrganizationSlicesPath"}, nullptr},
        {"/@acme/settings?tab=invitations",
         Who::member,
         {"OrganizationSettingsPath"},
         makeRoutePath<OrganizationSettingsPath>(QStringLiteral("acme"),
                                                 OrgSettingsTab::invitations)},
        {"/@acme/settings?tab=nonsense",
         Who::member,
         {"OrganizationSettingsPath"},
         makeRoutePath<OrganizationSettingsPath>(QStringLiteral("acme"), OrgSettingsTab::account)},
        {"/@stranger/settings?tab=members", Who::member, {"OrganizationSettingsPath"}, nullptr},
        {"/@acme/settings",
         Who::member,
         {"OrganizationSettingsPath"},
         makeRoutePath<OrganizationSettingsPath>(QStringLiteral("acme"), OrgSettingsTab::account)},
        {"/@stranger/settings", Who::member, {"ProfilePath"}, nullptr},
        {"/@acme/unknown-area",
         Who::member,
         {"ProfilePath"},
         makeRoutePath<ProfilePath>(QStringLiteral("acme"))},
        {"/@acme/datasets/cars",
         Who::member,
         {"ProfilePath", "DatasetsPath", "DatasetOverviewPath"},
         nullptr},
        {"/@acme/anything", Who::member, {"ProfilePath"}, nullptr},
        {"/@jane@corp",
         Who::member,
         {"ProfilePath"},
         makeRoutePath<ProfilePath>(QStringLiteral("jane@corp"))},
    };
    for (const StackCase &c : cases)
        checkStack(c, options());
}

TEST(RouteTable, ReadsLegacyEncodedHandles)
{
    const QString address = QStringLiteral("/@") + kLegacyHandle + QStringLiteral("/datasets");
    const RouteStack stack = getRouteStack(address, user(Who::member), &decoder(), options());
    ASSERT_EQ(classNames(stack), QStringList({"HomePath", "ProfilePath", "DatasetsPath"}));
    const auto &profile = static_cast<const ProfilePath &>(*stack.at(1));
    EXPECT_EQ(profile.handle(), QStringLiteral("jane.doe"));
    EXPECT_EQ(profile.legacyHandle(), kLegacyHandle);
    // The encoded form is written back; titles and analytics use the readable handle.
    EXPECT_EQ(profile.fullUrl(), QStringLiteral("/@") + kLegacyHandle);
    EXPECT_EQ(profile.screenName(), QStringLiteral("jane.doe"));
    EXPECT_EQ(profile.screenInfoForAnalytics().properties->value("profileName").toString(),
              QStringLiteral("jane.doe"));
    EXPECT_EQ(stack.at(2)->fullUrl(),
              QStringLiteral("/@") + kLegacyHandle + QStringLiteral("/datasets"));

    // Without a decoder, or with a handle that does not decode: unknown, nothing else.
    const RouteStack noDecoder = getRouteStack(address, user(Who::member), nullptr, options());
    EXPECT_EQ(classNames(noDecoder), QStringList({"HomePath", "UnknownPath"}));
    const RouteStack broken = getRouteStack(QStringLiteral("/@hv@AAEC/datasets"), user(Who::member),
                                            &decoder(), options());
    EXPECT_EQ(classNames(broken), QStringList({"HomePath", "UnknownPath"}));
    EXPECT_EQ(static_cast<const UnknownPath &>(*broken.last()).from(),
              QStringLiteral("/@hv@AAEC/datasets"));
}

TEST(RouteTable, ReadsProfileContent)
{
    const StackCase cases[] = {
        {"/@u/exports", Who::member, {"ProfilePath", "ExportsPath"}, nullptr},
        {"/@u/models/x", Who::member, {"ProfilePath", "ModelsPath"}, nullptr},
        {"/@u/image-to-3d", Who::member, {"ProfilePath", "ImageTo3DPath"}, nullptr},
        {"/@u/image-to-3d/j1",
         Who::member,
         {"ProfilePath", "ImageTo3DJobDetailPath"},
         makeRoutePath<ImageTo3DJobDetailPath>(kOwnerProfile, QStringLiteral("j1"))},
        {"/@u/task-history?status=done",
         Who::staff,
         {"ProfilePath", "TaskHistoryPath"},
         makeRoutePath<TaskHistoryPath>(kOwnerProfile, QStringLiteral("done"), std::nullopt)},
        {"/@u/task-history", Who::member, {"ProfilePath"}, nullptr},
        {"/@u/learning-history", Who::staff, {"ProfilePath", "LearningHistoryPath"}, nullptr},
        {"/@u/payouts", Who::staff, {"ProfilePath", "CoworkerPayoutsPath"}, nullptr},
        {"/@u/wallet", Who::staff, {"ProfilePath", "CoworkerWalletPath"}, nullptr},
        {"/@u/wallet", Who::member, {"ProfilePath"}, nullptr},
        {"/@u/projects-draft", Who::member, {"ProfilePath"}, nullptr},
        {"/@u/projects-draft/d1",
         Who::member,
         {"ProfilePath", "ProjectsDraftOverviewPath"},
         nullptr},
        {"/@u/projects-draft/d1/edit",
         Who::member,
         {"ProfilePath", "ProjectsDraftOverviewPath", "ProjectsDraftEditPath"},
         nullptr},
        {"/@u/projects-draft/d1/billing",
         Who::member,
         {"ProfilePath", "ProjectsDraftOverviewPath", "ProjectsDraftBillingPath"},
         nullptr},
        {"/@u/projects-draft/d1/settings",
         Who::member,
         {"ProfilePath", "ProjectsDraftOverviewPath", "ProjectsDraftSettingsPath"},
         nullptr},
        {"/@u/projects?tag=a&tag=b&q=x",
         Who::member,
         {"ProfilePath", "ProjectsPath"},
         makeRoutePath<ProjectsPath>(
             kOwnerProfile, QueryMap{{"tag", QStringList{"a", "b"}}, {"q", QStringLiteral("x")}})},
        {"/@u/projects/p1/budget",
         Who::member,
         {"ProfilePath", "ProjectsPath", "ProjectsOverviewPath", "ProjectsBillingPath"},
         nullptr},
        {"/@u/projects/p1/view",
         Who::member,
         {"ProfilePath", "ProjectsPath", "ProjectsOverviewPath", "ProjectsPublishedViewPath"},
         nullptr},
        {"/@u/projects/p1/issues",
         Who::member,
         {"ProfilePath", "ProjectsPath", "ProjectsOverviewPath", "ProjectsIssuesPath"},
         nullptr},
        {"/@u/projects/p1/settings?section=maintenance",
         Who::member,
         {"ProfilePath", "ProjectsPath", "ProjectsOverviewPath", "ProjectsSettingsPath"},
         makeRoutePath<ProjectsSettingsPath>(kOwnerProfile, QStringLiteral("p1"),
                                             ProjectSettingsMenuId::maintenance)},
        {"/@u/projects/add?pl=%7B%22a%22%3A1%7D",
         Who::member,
         {"ProfilePath", "ProjectsPath", "ProjectsAddPath"},
         makeRoutePath<ProjectsAddPath>(kOwnerProfile, QJsonObject{{"a", 1}})},
        {"/@u/projects/add?pl=not-json",
         Who::member,
         {"ProfilePath", "ProjectsPath", "ProjectsAddPath"},
         makeRoutePath<ProjectsAddPath>(kOwnerProfile)},
        {"/@u/projects/add?pl=%5B1%5D",
         Who::member,
         {"ProfilePath", "ProjectsPath", "ProjectsAddPath"},
         makeRoutePath<ProjectsAddPath>(kOwnerProfile)},
        {"/@u/slices", Who::member, {"ProfilePath", "SlicesPath"}, nullptr},
        {"/@u/slices/s1", Who::member, {"ProfilePath", "SlicesPath"}, nullptr},
        {"/@u/slices/s1/overview",
         Who::member,
         {"ProfilePath", "SlicesPath", "SliceOverviewPath"},
         nullptr},
        {"/@u/slices/s1/items",
         Who::member,
         {"ProfilePath", "SlicesPath", "SliceItemsPath"},
         nullptr},
        {"/@u/slices/s1/items/not-a-uuid",
         Who::member,
         {"ProfilePath", "SlicesPath", "SliceItemsPath", "UnknownPath"},
         nullptr},
        {"/@u/slices/s1/items/"
         "123e4567-e89b-12d3-a456-426614174000?annotationUids=a,b&viewport=0:0:1:2",
         Who::member,
         {"ProfilePath", "SlicesPath", "SliceItemsPath", "SliceItemDetailsPath"},
         makeRoutePath<SliceItemDetailsPath>(kOwnerProfile, QStringLiteral("s1"),
                                             QUuid::fromString(kUuid), QStringList{"a", "b"},
                                             QRectF(0, 0, 1, 2))},
        {"/@u/help-center", Who::member, {"ProfilePath", "HelpCenterPath"}, nullptr},
        {"/@u/help-center/topic/c1", Who::member, {"ProfilePath", "HelpCenterTopicPath"}, nullptr},
        {"/@u/help-center/article/a1",
         Who::member,
         {"ProfilePath", "HelpCenterArticlePath"},
         nullptr},
        {"/@u/help-center/other/a1", Who::member, {"ProfilePath"}, nullptr},
        {"/@u/organizations", Who::member, {"ProfilePath", "OrganizationsPath"}, nullptr},
    };
    for (const StackCase &c : cases)
        checkStack(c, options());
}

TEST(RouteTable, ReadsDatasetAddresses)
{
    const QStringList base{"ProfilePath", "DatasetsPath"};
    const StackCase cases[] = {
        {"/@u/datasets", Who::member, base, makeRoutePath<DatasetsPath>(kOwnerProfile, QueryMap{})},
        {"/@u/datasets/add", Who::member, base + QStringList{"DatasetAddPath"}, nullptr},
        {"/@u/datasets/cars", Who::member, base + QStringList{"DatasetOverviewPath"}, nullptr},
        {"/@u/datasets/cars/labels", Who::member, base + QStringList{"DatasetLabelsPath"}, nullptr},
        {"/@u/datasets/cars/embeddings", Who::member, base + QStringList{"DatasetEmbeddingsPath"},
         nullptr},
        {"/@u/datasets/cars/versions", Who::member, base + QStringList{"DatasetVersionsPath"},
         nullptr},
        {"/@u/datasets/cars/projects", Who::member,
         base + QStringList{"DatasetConnectedProjectsPath"}, nullptr},
        {"/@u/datasets/cars/settings?section=industry", Who::member,
         base + QStringList{"DatasetSettingsPath"},
         makeRoutePath<DatasetSettingsPath>(kOwnerProfile, QStringLiteral("cars"),
                                            DatasetSettingsMenuId::industry)},
        {"/@u/datasets/cars/metrics", Who::member, base + QStringList{"DatasetMetricsPath"},
         nullptr},
        {"/@u/datasets/cars/issues", Who::member, base + QStringList{"DatasetIssuesPath"},
         makeRoutePath<DatasetIssuesPath>(kOwnerProfile, QStringLiteral("cars"))},
        {"/@u/datasets/cars/annotation-reports", Who::member,
         base + QStringList{"AnnotationReportListPath"}, nullptr},
        {"/@u/datasets/cars/capture-submissions", Who::member,
         base + QStringList{"DatasetCaptureSubmissionsPath"}, nullptr},
        {"/@u/datasets/cars/capture-submissions/c1", Who::member,
         base + QStringList{"DatasetCaptureSubmissionDetailPath"}, nullptr},
        {"/@u/datasets/cars/overview", Who::member, base + QStringList{"DatasetOverviewPath"},
         nullptr},
        {"/@u/datasets/cars/nonsense", Who::member, base, nullptr},
        {"/@u/datasets/cars/items/X?page=2&annotationUids=a,b", Who::member,
         base + QStringList{"DatasetItemsPath", "DatasetItemDetailsPath"}, nullptr},
        {"/@u/datasets/cars/items/X/extra", Who::member, base + QStringList{"DatasetItemsPath"},
         nullptr},
        {"/@u/datasets/cars/sequences?projectId=p", Who::member,
         base + QStringList{"DatasetSequencesPath"},
         makeRoutePath<DatasetSequencesPath>(kOwnerProfile, QStringLiteral("cars"),
                                             QStringLiteral("p"),
                                             QueryMap{{"projectId", QStringLiteral("p")}})},
        {"/@u/datasets/cars/sequences/s1", Who::member,
         base + QStringList{"DatasetSequencesPath", "DatasetSequenceDetailPath"}, nullptr},
        {"/@u/datasets/cars/mcap-episodes/e1?layout=grid", Who::member,
         base + QStringList{"DatasetMcapEpisodesPath", "DatasetMcapEpisodeDetailPath"},
         makeRoutePath<DatasetMcapEpisodeDetailPath>(kOwnerProfile, QStringLiteral("cars"),
                                                     QStringLiteral("e1"), QStringLiteral("grid"))},
        {"/@u/datasets/cars/splat-episodes/e1", Who::member,
         base + QStringList{"DatasetSplatEpisodesPath", "DatasetSplatEpisodeDetailPath"}, nullptr},
    };
    for (const StackCase &c : cases)
        checkStack(c, options());
}

TEST(RouteTable, ReadsItemDetailQuery)
{
    const RouteStack stack = getRouteStack(
        QStringLiteral(
            "/@u/datasets/cars/items/X?page=2&annotationUids=a,b&viewport=0:0:1:1"
            "&splitterMode=horizontal&show_sensor=cam1&work_unit_uid="
            "123e4567-e89b-12d3-a456-426614174000&videoFrame=7&t=1:05.5&colorMode=label"),
        user(Who::member), &decoder(), options());
    ASSERT_EQ(stack.size(), 5);
    const auto &detail = static_cast<const DatasetItemDetailsPath &>(*stack.last());
    EXPECT_EQ(detail.itemUid(), QStringLiteral("X"));
    EXPECT_EQ(detail.params().page, 2);
    EXPECT_EQ(detail.params().annotationUids, QStringList({"a", "b"}));
    EXPECT_EQ(detail.params().viewport, QRectF(0, 0, 1, 1));
    EXPECT_EQ(detail.params().splitterMode, WindowSplitterMode::horizontal);
    EXPECT_EQ(detail.params().showSensor, QStringLiteral("cam1"));
    EXPECT_EQ(detail.params().workUnitUid, QUuid::fromString(kUuid));
    EXPECT_EQ(detail.params().videoFrame, 7);
    EXPECT_EQ(detail.params().colorMode, QStringLiteral("label"));

    // Unreadable values give nothing rather than failing the address.
    const RouteStack bad = getRouteStack(
        QStringLiteral("/@u/datasets/cars/items/X?page=two&splitterMode=diagonal&work_unit_uid="
                       "&viewport=1:2&videoFrame=x"),
        user(Who::member), &decoder(), options());
    const auto &badDetail = static_cast<const DatasetItemDetailsPath &>(*bad.last());
    EXPECT_EQ(badDetail.params().page, std::nullopt);
    EXPECT_EQ(badDetail.params().splitterMode, std::nullopt);
    EXPECT_EQ(badDetail.params().workUnitUid, std::nullopt);
    EXPECT_EQ(badDetail.params().viewport, std::nullopt);
    EXPECT_EQ(badDetail.params().videoFrame, std::nullopt);
}

TEST(RouteTable, ReadsSequenceDetailParameters)
{
    const RouteStack stack = getRouteStack(
        QStringLiteral("/@u/datasets/cars/sequences/s1?Preview=5&pageMode=viewerCuboid"
                       "&chunk_box=1:2:3:-1:-2:-3&previewFrame=9"),
        user(Who::member), &decoder(), options());
    const auto &detail = static_cast<const DatasetSequenceDetailPath &>(*stack.last());
    ASSERT_TRUE(detail.sequenceQueryParams());
    EXPECT_EQ(detail.sequenceQueryParams()->value(DatasetSequenceQueryParam::preview),
              QStringLiteral("5"));
    EXPECT_EQ(detail.sequenceQueryParams()->entries().size(), 3);
    ASSERT_TRUE(detail.chunkBox());
    EXPECT_EQ(detail.chunkBox()->min, (std::array<double, 3>{-1, -2, -3}));
    EXPECT_EQ(detail.chunkBox()->max, (std::array<double, 3>{1, 2, 3}));
    EXPECT_EQ(detail.screenInfoForAnalytics().properties->value("pageMode").toString(),
              QStringLiteral("viewerCuboid"));
    EXPECT_EQ(detail.fullUrl(), QStringLiteral("/@u/datasets/cars/sequences/s1?preview=5&page_mode="
                                               "viewerCuboid&chunk_box=1%3A2%3A3%3A-1%3A-2%3A-3"));
}

TEST(RouteTable, ReadsEveryDuplicateAndOddSegmentWithoutFailing)
{
    // Malformed escapes and stray characters are read as text, never as a failure.
    for (const char *address : {"/%zz", "/@%", "/@u/datasets/%E0%A4", "/??", "/&&=", "////", "/@",
                                "/@/datasets", "/organizations//", "#", "?"}) {
        SCOPED_TRACE(address);
        const RouteStack stack =
            getRouteStack(QString::fromUtf8(address), user(Who::staff), &decoder(), options());
        ASSERT_GE(stack.size(), 2);
        EXPECT_EQ(stack.first()->className(), QStringLiteral("HomePath"));
    }
}
