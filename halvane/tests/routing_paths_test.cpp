#include "halvane/routing/route_paths.h"
#include "halvane/routing/routes_config.h"
#include "routing_test_support.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

using namespace halvane;
using namespace routing_test;

namespace {

const ProfilePath kU(QStringLiteral("u"));
const ProfilePath kJane(QStringLiteral("jane@corp"));
const QString kSlug = QStringLiteral("cars");
const QUuid kUid = QUuid::fromString(QStringLiteral("123e4567-e89b-12d3-a456-426614174000"));

QJsonObject profileProps(const QString &handle = QStringLiteral("u"))
{
    return {{"profileName", handle}};
}
QJsonObject datasetProps()
{
    return {{"profileName", "u"}, {"datasetSlug", "cars"}};
}
QJsonObject withKey(QJsonObject base, const char *key, const QString &value)
{
    base.insert(QString::fromLatin1(key), value);
    return base;
}
QJsonObject orgProps()
{
    return {{"organizationSlug", "acme"}};
}

struct PathCase
{
    RoutePathPtr path;
    QString url;
    QString title;
    QString analyticsName;
    std::optional<QJsonObject> analyticsProps;
    std::optional<QString> keyText; // nothing: the path itself is the key
};

std::vector<PathCase> pathCases()
{
    using Q = QueryMap;
    const QString dot = QStringLiteral(" · ");
    return {
        {makeRoutePath<HomePath>(), "/", "Kestrum", "Home", std::nullopt, std::nullopt},
        {makeRoutePath<ProfilePath>(kJane), "/@jane@corp", "jane", "Profile Info",
         profileProps("jane@corp"), std::nullopt},
        // Datasets
        {makeRoutePath<DatasetsPath>(kU, Q{{"view", QStringLiteral("grid")}}),
         "/@u/datasets?view=grid", "Datasets · u", "Datasets List", profileProps(),
         "DatasetsPath: /@u"},
        {makeRoutePath<DatasetAddPath>(kU), "/@u/datasets/add", "Add Dataset · u", "Add Dataset",
         profileProps(), std::nullopt},
        {makeRoutePath<DatasetOverviewPath>(kU, kSlug), "/@u/datasets/cars", "u/cars",
         "Dataset Overview", datasetProps(), std::nullopt},
        {makeRoutePath<DatasetItemsPath>(kU, kSlug, QStringLiteral("p1"),
                                         Q{{"page", QStringLiteral("2")}}),
         "/@u/datasets/cars/items?page=2&projectId=p1", "Items · u/cars", "Dataset Items",
         datasetProps(), "Dataset Items: u -> cars"},
        {makeRoutePath<DatasetItemDetailsPath>(kU, kSlug, QStringLiteral("abcdefgh")),
         "/@u/datasets/cars/items/abcdefgh?", "abcdef · cars", "Item Details",
         withKey(datasetProps(), "itemId", "abcdefgh"),
         "Dataset Item Details: u -> cars -> abcdefgh"},
        {makeRoutePath<DatasetSequencesPath>(kU, kSlug), "/@u/datasets/cars/sequences",
         "Sequences · u/cars", "Dataset Sequences", datasetProps(), "Dataset Sequences: u -> cars"},
        {makeRoutePath<DatasetSequenceDetailPath>(kU, kSlug, QStringLiteral("seq123456")),
         "/@u/datasets/cars/sequences/seq123456", "seq123 · cars", "Sequence Details",
         withKey(withKey(datasetProps(), "sequenceUid", "seq123456"), "pageMode", ""),
         "Dataset Sequence Details: /@u -> cars -> seq123456"},
        {makeRoutePath<DatasetMcapEpisodesPath>(kU, kSlug, Q{{"n", qint64(3)}}),
         "/@u/datasets/cars/mcap-episodes?n=3", "MCAP Episodes · cars", "MCAP Episodes",
         datasetProps(), "MCAP Episodes: u -> cars"},
        {makeRoutePath<DatasetMcapEpisodeDetailPath>(kU, kSlug, QStringLiteral("ep"), std::nullopt),
         "/@u/datasets/cars/mcap-episodes/ep?", "ep · cars", "MCAP Episode Viewer",
         withKey(datasetProps(), "episodeUid", "ep"), "MCAP Episode: /@u -> cars -> ep"},
        {makeRoutePath<DatasetSplatEpisodesPath>(kU, kSlug), "/@u/datasets/cars/splat-episodes",
         "Splat Episodes · cars", "Splat Episodes", datasetProps(), "Splat Episodes: u -> cars"},
        {makeRoutePath<DatasetSplatEpisodeDetailPath>(kU, kSlug, QStringLiteral("sp1")),
         "/@u/datasets/cars/splat-episodes/sp1", "sp1 · cars", "Splat Episode Viewer",
         withKey(datasetProps(), "episodeUid", "sp1"), "Splat Episode: /@u -> cars -> sp1"},
        {makeRoutePath<DatasetLabelsPath>(kU, kSlug), "/@u/datasets/cars/labels", "Labels · u/cars",
         "Dataset Labels", datasetProps(), std::nullopt},
        {makeRoutePath<DatasetEmbeddingsPath>(kU, kSlug), "/@u/datasets/cars/embeddings",
         "Embeddings · u/cars", "Dataset Embeddings", datasetProps(), std::nullopt},
        {makeRoutePath<DatasetVersionsPath>(kU, kSlug), "/@u/datasets/cars/versions",
         "Versions · u/cars", "Dataset Versions", datasetProps(), std::nullopt},
        {makeRoutePath<DatasetConnectedProjectsPath>(kU, kSlug), "/@u/datasets/cars/projects",
         "Projects · u/cars", "Dataset Projects", datasetProps(), std::nullopt},
        {makeRoutePath<DatasetSettingsPath>(kU, kSlug, DatasetSettingsMenuId::share),
         "/@u/datasets/cars/settings?section=share", "Settings · u/cars", "Dataset Settings",
         datasetProps(), std::nullopt},
        {makeRoutePath<DatasetMetricsPath>(kU, kSlug), "/@u/datasets/cars/metrics",
         "Metrics · u/cars", "Dataset Metrics", datasetProps(), std::nullopt},
        {makeRoutePath<DatasetIssuesPath>(kU, kSlug, Q{{"status", QStringLiteral("open")}}),
         "/@u/datasets/cars/issues?status=open", "Issues · u/cars", "Dataset Issues",
         datasetProps(), "Dataset Issues: u -> cars"},
        {makeRoutePath<AnnotationReportListPath>(kU, kSlug), "/@u/datasets/cars/annotation-reports",
         "Annotation Reports · u", "Annotation Reports", datasetProps(), std::nullopt},
        {makeRoutePath<DatasetCaptureSubmissionsPath>(kU, kSlug),
         "/@u/datasets/cars/capture-submissions", "Captures · u/cars", "Capture Submissions",
         datasetProps(), "DatasetCaptureSubmissions: u -> cars"},
        {makeRoutePath<DatasetCaptureSubmissionDetailPath>(kU, kSlug, QStringLiteral("sub")),
         "/@u/datasets/cars/capture-submissions/sub", "sub · cars", "Capture Submission Detail",
         datasetProps(), "DatasetCaptureSubmissionDetail: u -> cars -> sub"},
        {makeRoutePath<DatasetsPublicPath>(), "/datasets/", "Public Datasets", "Public Datasets",
         std::nullopt, "DatasetsPublicPath"},
        {makeRoutePath<PublicDatasetViewerPath>(QStringLiteral("acme"), kSlug), "/view/acme/cars",
         "Public Dataset Viewer", "Public Dataset Viewer",
         QJsonObject{{"owner", "acme"}, {"slug", "cars"}}, std::nullopt},
        // Projects, drafts, slices and other profile pages
        {makeRoutePath<ProjectsPath>(kU, Q{{"tag", QStringList{"a", "b"}}}),
         "/@u/projects?tag=a&tag=b", "Projects · u", "Projects", profileProps(), "Projects: /@u"},
        {makeRoutePath<ProjectsAddPath>(kU), "/@u/projects/add?", "Add Project · u", "Add project",
         profileProps(), std::nullopt},
        {makeRoutePath<ProjectsOverviewPath>(kU, QStringLiteral("p1")), "/@u/projects/p1", "u/p1",
         "Project Overview", withKey(profileProps(), "projectId", "p1"), std::nullopt},
        {makeRoutePath<ProjectsPublishedViewPath>(kU, QStringLiteral("p1")), "/@u/projects/p1/view",
         "Published View · u/p1", "Project Published View",
         withKey(profileProps(), "projectId", "p1"), std::nullopt},
        {makeRoutePath<ProjectsIssuesPath>(kU, QStringLiteral("p1")), "/@u/projects/p1/issues",
         "Issues · u/p1", "Project Issues", withKey(profileProps(), "projectId", "p1"),
         std::nullopt},
        {makeRoutePath<ProjectsBillingPath>(kU, QStringLiteral("p1")), "/@u/projects/p1/budget",
         "Budget · u/p1", "Project Billing", withKey(profileProps(), "projectId", "p1"),
         std::nullopt},
        {makeRoutePath<ProjectsSettingsPath>(kU, QStringLiteral("p1"),
                                             ProjectSettingsMenuId::visibility),
         "/@u/projects/p1/settings?section=visibility", "Settings · u/p1", "Project Settings",
         withKey(profileProps(), "projectId", "p1"), "ProjectsSettingsPath::p1"},
        {makeRoutePath<ProjectsDraftOverviewPath>(kU, QStringLiteral("d1")),
         "/@u/projects-draft/d1", "Draft · d1 · u", "Project Draft Overview",
         withKey(profileProps(), "draftProjectName", "d1"), std::nullopt},
        {makeRoutePath<ProjectsDraftBillingPath>(kU, QStringLiteral("d1")),
         "/@u/projects-draft/d1/billing", "Draft Billing · d1 · u", "Project Draft Billing",
         withKey(profileProps(), "draftProjectName", "d1"), std::nullopt},
        {makeRoutePath<ProjectsDraftSettingsPath>(kU, QStringLiteral("d1")),
         "/@u/projects-draft/d1/settings?section=share", "Draft Settings · d1 · u",
         "Project Draft Settings", withKey(profileProps(), "draftProjectName", "d1"), std::nullopt},
        {makeRoutePath<ProjectsDraftEditPath>(kU, QStringLiteral("d1")),
         "/@u/projects-draft/d1/edit", "Edit Draft · d1 · u", "Project Draft Edit",
         withKey(profileProps(), "draftProjectName", "d1"), std::nullopt},
        {makeRoutePath<SlicesPath>(kU), "/@u/slices", "Slices · u", "Slices", profileProps(),
         "SlicesPath: /@u"},
        {makeRoutePath<SliceOverviewPath>(kU, QStringLiteral("s1")), "/@u/slices/s1",
         "Slice s1 · u", "Slice Overview", withKey(profileProps(), "sliceSlug", "s1"),
         std::nullopt},
        {makeRoutePath<SliceItemsPath>(kU, QStringLiteral("s1"), Q{}), "/@u/slices/s1/items",
         "Items · Slice s1 · u", "Slice Items", withKey(profileProps(), "sliceSlug", "s1"),
         "Slice Items: /@u/slices/s1"},
        {makeRoutePath<SliceItemDetailsPath>(kU, QStringLiteral("s1"), kUid),
         "/@u/slices/s1/items/123e4567-e89b-12d3-a456-426614174000?",
         "Item 123e4567-e89b-12d3-a456-426614174000 · Slice s1 · u", "Slice Item Details",
         withKey(withKey(profileProps(), "sliceSlug", "s1"), "sliceItemUid",
                 "123e4567-e89b-12d3-a456-426614174000"),
         "Slice Item Details: u -> s1 -> 123e4567-e89b-12d3-a456-426614174000"},
        {makeRoutePath<OrganizationsPath>(kU), "/@u/organizations", "Organizations · u",
         "Organizations", profileProps(), "OrganizationsPath: /@u"},
        {makeRoutePath<ExportsPath>(kU), "/@u/exports", "Exports · u", "Exports", profileProps(),
         std::nullopt},
        {makeRoutePath<ModelsPath>(kU), "/@u/models", "Models · u", "Models", profileProps(),
         std::nullopt},
        {makeRoutePath<TaskHistoryPath>(kU, std::nullopt, QStringLiteral("list")),
         "/@u/task-history?view=list", "Task History · u", "Task History", profileProps(),
         "TaskHistoryPath: /@u"},
        {makeRoutePath<LearningHistoryPath>(kU), "/@u/learning-history", "Learning History · u",
         "Learning History", profileProps(), std::nullopt},
        {makeRoutePath<CoworkerPayoutsPath>(kU), "/@u/payouts", "Payouts · u", "Coworker Payouts",
         profileProps(), std::nullopt},
        {makeRoutePath<CoworkerWalletPath>(kU), "/@u/wallet", "Wallet · u", "Coworker Wallet",
         profileProps(), std::nullopt},
        {makeRoutePath<HelpCenterPath>(kU), "/@u/help-center", "Help Center", "Help Center",
         profileProps(), std::nullopt},
        {makeRoutePath<HelpCenterTopicPath>(kU, QStringLiteral("c1")), "/@u/help-center/topic/c1",
         "Help Center Topic", "Help Center Topic", withKey(profileProps(), "categoryUid", "c1"),
         std::nullopt},
        {makeRoutePath<HelpCenterArticlePath>(kU, QStringLiteral("a1")),
         "/@u/help-center/article/a1", "Help Center Article", "Help Center Article",
         withKey(profileProps(), "articleUid", "a1"), std::nullopt},
        {makeRoutePath<ImageTo3DPath>(kU), "/@u/image-to-3d", "Image to 3D", "Image to 3D",
         profileProps(), std::nullopt},
        {makeRoutePath<ImageTo3DJobDetailPath>(kU, QStringLiteral("j1")), "/@u/image-to-3d/j1",
         "Image to 3D Job", "Image to 3D Job", withKey(profileProps(), "jobUid", "j1"),
         std::nullopt},
        // Organizations and account
        {makeRoutePath<OrganizationManagementPath>(), "/organizations", "Organization Management",
         "Organization Management", std::nullopt, std::nullopt},
        {makeRoutePath<OrganizationOverviewPath>(QStringLiteral("acme")), "/@acme",
         "Organization Overview", "Organization Overview", orgProps(), std::nullopt},
        {makeRoutePath<OrganizationDatasetsPath>(QStringLiteral("acme")), "/@acme/datasets",
         "Organization Datasets", "Organization Datasets", orgProps(), std::nullopt},
        {makeRoutePath<OrganizationProjectsPath>(QStringLiteral("acme"),
                                                 Q{{"q", QStringLiteral("a b")}}),
         "/@acme/projects?q=a+b", "Organization Projects", "Organization Projects", orgProps(),
         std::nullopt},
        {makeRoutePath<OrganizationSlicesPath>(QStringLiteral("acme")), "/@acme/slices",
         "Organization Slices", "Organization Slices", orgProps(), std::nullopt},
        {makeRoutePath<OrganizationMembersPath>(QStringLiteral("acme")), "/@acme/members",
         "Organization Members", "Organization Members", orgProps(), std::nullopt},
        {makeRoutePath<OrganizationSettingsPath>(QStringLiteral("acme"),
                                                 OrgSettingsTab::invitations),
         "/@acme/settings?tab=invitations", "Organization Settings", "Organization Settings",
         withKey(orgProps(), "tab", "invitations"), std::nullopt},
        {makeRoutePath<OrganizationTeamsPath>(QStringLiteral("acme")), "/@acme/teams",
         "Organization Teams", "Organization Teams", orgProps(), std::nullopt},
        {makeRoutePath<OrganizationTeamDetailPath>(QStringLiteral("acme"), QStringLiteral("t1")),
         "/@acme/teams/t1", "Team Detail", "Team Detail", orgProps(), std::nullopt},
        {makeRoutePath<OrganizationFleetPath>(QStringLiteral("acme")), "/@acme/fleet", "Fleet",
         "Organization Fleet", orgProps(), std::nullopt},
        {makeRoutePath<OrgSettingsPath>(QStringLiteral("acme"), OrgSettingsMenuId::billing),
         "/org/acme/settings/billing", "Organization Settings", "Organization Settings",
         withKey(orgProps(), "section", "billing"), std::nullopt},
        {makeRoutePath<InvitationAcceptPath>(QStringLiteral("k1")),
         "/organizations/invitations/k1/accept", "Accept Invitation", "Accept Invitation",
         std::nullopt, std::nullopt},
        {makeRoutePath<LoginPath>(), "/login", "Login", "Login", std::nullopt, std::nullopt},
        {makeRoutePath<LoginPath>(QStringLiteral("/@u/datasets")),
         "/login?redirect=%2F%40u%2Fdatasets", "Login", "Login", std::nullopt, std::nullopt},
        {makeRoutePath<CoworkerPath>(QStringLiteral("/x")), "/coworker?redirect=%2Fx",
         "Coworker Login", "Coworker", std::nullopt, std::nullopt},
        {makeRoutePath<HandlePickerPath>(), "/onboarding/username", "Choose Username",
         "Choose Username", std::nullopt, std::nullopt},
        {makeRoutePath<WaitListPath>(), "/waitlist", "Waitlist", "Waitlist", std::nullopt,
         std::nullopt},
        {makeRoutePath<ValidateEmailPath>(), "/validate-email", "Validate Email", "Validate Email",
         std::nullopt, std::nullopt},
        {makeRoutePath<UnknownPath>(QStringLiteral("/a b?c=1")), "/404?from=%2Fa+b%3Fc%3D1",
         "404 Not Found", "404", std::nullopt, std::nullopt},
        {makeRoutePath<SettingsPath>(PersonalSettingsMenuId::earnCredit), "/settings/earn-credit",
         "Settings", "Settings", std::nullopt, std::nullopt},
        // Learning, work, analytics and tools
        {makeRoutePath<PapersPath>(), "/papers/", "Papers", "Papers", std::nullopt, "PapersPath"},
        {makeRoutePath<ArticlePath>(QStringLiteral("a1")), "/article/a1", "Article · a1", "Article",
         QJsonObject{{"uid", "a1"}}, std::nullopt},
        {makeRoutePath<PracticeTaskPath>(QStringLiteral("t1")), "/practice-tasks/t1",
         "Practice Task", "Practice Task", QJsonObject{{"practiceTaskUid", "t1"}}, std::nullopt},
        {makeRoutePath<LearningModuleDetailsPath>(QStringLiteral("m1")), "/learning/modules/m1",
         "Learning Module · m1", "Learning Module", QJsonObject{{"moduleIdentifier", "m1"}},
         std::nullopt},
        {makeRoutePath<LearningLessonDetailsPath>(QStringLiteral("l1")), "/learning/lessons/l1",
         "Lesson · l1", "Learning Lesson", QJsonObject{{"lessonIdentifier", "l1"}}, std::nullopt},
        {makeRoutePath<SessionDetailsPath>(kUid), "/sessions/123e4567-e89b-12d3-a456-426614174000",
         "Session · 123e4567-e89b-12d3-a456-426614174000", "Session Info",
         QJsonObject{{"sessionUid", "123e4567-e89b-12d3-a456-426614174000"}}, std::nullopt},
        {makeRoutePath<WorkBatchPath>(kUid), "/work_batches/123e4567-e89b-12d3-a456-426614174000",
         "Work Batch · 123e4567-e89b-12d3-a456-426614174000", "Work Batch",
         QJsonObject{{"workBatchUid", "123e4567-e89b-12d3-a456-426614174000"}}, std::nullopt},
        {makeRoutePath<AnalyticsDashboardPath>(), "/analytics", "Analytics", "Analytics Dashboard",
         std::nullopt, std::nullopt},
        {makeRoutePath<AnalyticsActiveUsersPath>(), "/analytics/active-users",
         "Analytics · Active Users", "Analytics Active Users", std::nullopt, std::nullopt},
        {makeRoutePath<AnalyticsSessionReplayPath>(qint64(7)), "/analytics/sessions?user=7",
         "Analytics · Session Replay", "Analytics Session Replay", std::nullopt, std::nullopt},
        {makeRoutePath<AnalyticsEngagementPath>(), "/analytics/engagement",
         "Analytics · Engagement", "Analytics Engagement", std::nullopt, std::nullopt},
        {makeRoutePath<AnalyticsHeatmapPath>(), "/analytics/heatmap", "Activity Heatmap",
         "Analytics Heatmap", std::nullopt, std::nullopt},
        {makeRoutePath<PolygonEditorDemoPath>(), "polygon_demo", "Polygon Editor Demo",
         "Polygon Editor Demo", std::nullopt, std::nullopt},
        {makeRoutePath<MultiWindowsDemoPath>(), "windows_demo", "Windows Demo", "Windows Demo",
         std::nullopt, std::nullopt},
        {makeRoutePath<SplatEditorPath>(QStringLiteral("a&b")), "/editor?doc=a&b", "Splat Editor",
         "Splat Editor", QJsonObject{{"documentId", "a&b"}}, std::nullopt},
        {makeRoutePath<SplatEditorPath>(), "/editor", "Splat Editor", "Splat Editor", std::nullopt,
         std::nullopt},
        {makeRoutePath<BenchmarkPath>(Q{}), "/benchmark", "WebGPU Benchmark", "WebGPU Benchmark",
         std::nullopt, std::nullopt},
        {makeRoutePath<WidgetbookPath>(QStringLiteral("a b")), "/widgetbook?id=a+b", "Widgetbook",
         "Widgetbook", std::nullopt, std::nullopt},
        {makeRoutePath<WidgetbookPath>(), "/widgetbook", "Widgetbook", "Widgetbook", std::nullopt,
         std::nullopt},
        {makeRoutePath<SampleBoardPath>(), "/board_sample", "Board Sample", "Board Sample",
         std::nullopt, std::nullopt},
        {makeRoutePath<SampleProjectBlockPath>(), "/board_project_block", "Project Block Sample",
         "Project Block Sample", std::nullopt, std::nullopt},
        {makeRoutePath<ScrollablePageFrameDemoPath>(), "/page_frame_scrollable",
         "Scrollable Page Frame Demo", "Scrollable Page Frame Demo", std::nullopt, std::nullopt},
        {makeRoutePath<NonScrollablePageFrameDemoPath>(), "/page_frame_non_scrollable",
         "Non-Scrollable Page Frame Demo", "Non-Scrollable Page Frame Demo", std::nullopt,
         std::nullopt},
        {makeRoutePath<GaussianSplatDemo3dPath>(GSplatRendererVersion::webgpu),
         "/gsplats?renderer=webgpu", "Gaussian Splats Demo", "Gaussian Splats Demo", std::nullopt,
         std::nullopt},
        {makeRoutePath<McapViewerDemoPath>(QStringLiteral("http://h/a?b=1&c"), std::nullopt,
                                           QStringLiteral("f")),
         "/mcap?url=http%3A%2F%2Fh%2Fa%3Fb%3D1%26c", "MCAP Viewer", "MCAP Viewer", std::nullopt,
         std::nullopt},
        {makeRoutePath<McapViewerDemoPath>(std::nullopt, QStringLiteral("a b(1)!"), std::nullopt),
         "/mcap?path=a%20b(1)!", "MCAP Viewer", "MCAP Viewer", std::nullopt, std::nullopt},
        {makeRoutePath<KlfViewerPath>(), "klf", "KLF Viewer", "KLF Viewer", std::nullopt,
         std::nullopt},
        {makeRoutePath<ImageSegmentationEditorPath>(), "/semseg", "Image Segmentation Editor",
         "Image Segmentation Editor", std::nullopt, std::nullopt},
        {makeRoutePath<WebGpuPocPath>(), "/webgpu_poc", "WebGPU POC", "WebGPU POC", std::nullopt,
         std::nullopt},
        {makeRoutePath<TroubleshootPath>(), "/troubleshoot", "System Diagnostics",
         "System Diagnostics", std::nullopt, std::nullopt},
    };
}

} // namespace

TEST(RoutePaths, WriteTheirUrlTitleAnalyticsAndKey)
{
    for (const PathCase &c : pathCases()) {
        SCOPED_TRACE(c.path->className().toStdString() + " " + c.url.toStdString());
        EXPECT_EQ(c.path->fullUrl(), c.url);
        EXPECT_EQ(c.path->screenName(), c.title);
        const PageSessionTrackerScreenInfo info = c.path->screenInfoForAnalytics();
        EXPECT_EQ(info.name, c.analyticsName);
        EXPECT_EQ(info.properties, c.analyticsProps)
            << (info.properties ? QJsonDocument(*info.properties).toJson().toStdString() : "none");
        EXPECT_EQ(c.path->getGlobalKey().text, c.keyText);
        EXPECT_EQ(c.path->toString(), c.path->className());
        EXPECT_TRUE(*c.path == *c.path);
    }
}

TEST(RoutePaths, EveryUrlReadsBackAsAnEqualPath)
{
    const auto opts = options();
    const ProfilePath legacy(QStringLiteral("jane.doe"), kLegacyHandle);
    using Q = QueryMap;
    // Samples in the forms the route table produces; besides the catalogue cases, values that
    // need encoding and owners that arrive encoded.
    std::vector<RoutePathPtr> samples;
    for (const PathCase &c : pathCases()) {
        const QString name = c.path->className();
        // Lossy forms (see the notes in routes.table): the not-found page writes the
        // address it could not read; a none query map reads back as the empty map.
        if (name == "UnknownPath" || name == "DatasetsPublicPath" || name == "PapersPath" ||
            name == "SlicesPath" || name == "OrganizationDatasetsPath" ||
            name == "OrganizationSlicesPath" || name == "DatasetItemsPath" ||
            name == "DatasetSequencesPath" || name == "SliceOverviewPath" ||
            (name == "SplatEditorPath" && c.url.contains('&')) || name == "SettingsPath")
            continue;
        samples.push_back(c.path);
    }
    samples.push_back(makeRoutePath<ProfilePath>(legacy));
    samples.push_back(makeRoutePath<DatasetsPath>(legacy, Q{}));
    samples.push_back(makeRoutePath<DatasetsPublicPath>(Q{{"q", QStringLiteral("a+b, c")}}));
    samples.push_back(makeRoutePath<PapersPath>(Q{}));
    samples.push_back(makeRoutePath<SlicesPath>(kU, Q{{"view", QStringLiteral("grid")}}));
    samples.push_back(makeRoutePath<OrganizationDatasetsPath>(QStringLiteral("acme"), Q{}));
    samples.push_back(makeRoutePath<OrganizationSlicesPath>(QStringLiteral("acme"), Q{}));
    samples.push_back(makeRoutePath<DatasetItemsPath>(
        kU, kSlug, QStringLiteral("p"),
        Q{{"projectId", QStringLiteral("p")}, {"page", QStringLiteral("3")}}));
    samples.push_back(makeRoutePath<DatasetSequencesPath>(kU, kSlug, std::nullopt, Q{}));
    samples.push_back(makeRoutePath<SettingsPath>(PersonalSettingsMenuId::webhooks));
    samples.push_back(makeRoutePath<DatasetOverviewPath>(ProfilePath(QStringLiteral("jane@corp")),
                                                         QStringLiteral("my cars")));
    DatasetItemDetailsParams params;
    params.projectId = QStringLiteral("p 1");
    params.annotationUids = QStringList{"a", "b"};
    params.viewport = QRectF(QPointF(0.5, 0.25), QPointF(1.125, 2));
    params.filter = QStringLiteral("x=1&y");
    params.page = 4;
    params.splitterMode = WindowSplitterMode::vertical;
    params.showSensor = QStringLiteral("cam,lidar");
    params.t = QStringLiteral("1:05.5");
    params.videoZoom = QStringLiteral("2");
    samples.push_back(
        makeRoutePath<DatasetItemDetailsPath>(kU, kSlug, QStringLiteral("X"), params));
    samples.push_back(makeRoutePath<DatasetSequenceDetailPath>(
        kU, kSlug, QStringLiteral("s1"),
        DatasetSequenceQueryParams{
            {DatasetSequenceQueryParam::canvasViewport, QStringLiteral("a|b")},
            {DatasetSequenceQueryParam::chunkBox, QStringLiteral("0:0:0:1:1:1")}}));
    samples.push_back(makeRoutePath<SliceItemDetailsPath>(kU, QStringLiteral("s1"), kUid,
                                                          QStringList{"a"}, QRectF(0, 0, 1, 1)));
    samples.push_back(
        makeRoutePath<ProjectsAddPath>(kU, QJsonObject{{"nodes", QJsonArray{1, "x y"}}}));
    samples.push_back(
        makeRoutePath<McapViewerDemoPath>(std::nullopt, std::nullopt, QStringLiteral("é.mcap")));

    for (const RoutePathPtr &path : samples) {
        SCOPED_TRACE(path->className().toStdString() + " " + path->fullUrl().toStdString());
        const RouteStack stack = getRouteStack(path->fullUrl(), user(Who::staff), &decoder(), opts);
        ASSERT_FALSE(stack.isEmpty());
        EXPECT_TRUE(*stack.last() == *path)
            << "read back as " << stack.last()->className().toStdString() << " "
            << stack.last()->fullUrl().toStdString();
        EXPECT_EQ(stack.last()->hash(), path->hash());
    }
}

TEST(RoutePaths, CompareByClassAndProperties)
{
    EXPECT_FALSE(LoginPath(QStringLiteral("/a")) == LoginPath(QStringLiteral("/b")));
    EXPECT_FALSE(CoworkerPath(QStringLiteral("/a")) == LoginPath(QStringLiteral("/a")));
    EXPECT_FALSE(LoginPath(QStringLiteral("/a")) == CoworkerPath(QStringLiteral("/a")));
    EXPECT_EQ(WaitListPath().fullUrl(), WaitListPath(QStringLiteral("/x")).fullUrl());
    EXPECT_TRUE(WaitListPath() == WaitListPath());

    // Same URL, different class.
    EXPECT_EQ(OrganizationOverviewPath(QStringLiteral("acme")).fullUrl(),
              ProfilePath(QStringLiteral("acme")).fullUrl());
    EXPECT_FALSE(OrganizationOverviewPath(QStringLiteral("acme")) ==
                 ProfilePath(QStringLiteral("acme")));

    // Items pages differing in filters: unequal, yet the same key keeps the page's content.
    const DatasetItemsPath a(kU, kSlug, std::nullopt, QueryMap{{"page", QStringLiteral("1")}});
    const DatasetItemsPath b(kU, kSlug, std::nullopt, QueryMap{{"page", QStringLiteral("2")}});
    EXPECT_FALSE(a == b);
    EXPECT_EQ(a.getGlobalKey(), b.getGlobalKey());
    const ProjectsSettingsPath share(kU, QStringLiteral("p"), ProjectSettingsMenuId::share);
    const ProjectsSettingsPath visibility(kU, QStringLiteral("p"),
                                          ProjectSettingsMenuId::visibility);
    EXPECT_FALSE(share == visibility);
    EXPECT_EQ(share.getGlobalKey(), visibility.getGlobalKey());

    // Overview: equal whoever made it; an encoded owner differs. The key is the path itself.
    const DatasetOverviewPath made(kU, kSlug);
    EXPECT_TRUE(made == DatasetOverviewPath::forDataset(kSlug, QStringLiteral("u")));
    EXPECT_TRUE(made.getGlobalKey() ==
                DatasetOverviewPath::forDataset(kSlug, QStringLiteral("u")).getGlobalKey());
    const DatasetOverviewPath encoded(ProfilePath(QStringLiteral("u"), kLegacyHandle), kSlug);
    EXPECT_FALSE(made == encoded);
    EXPECT_FALSE(made.getGlobalKey() == encoded.getGlobalKey());
    EXPECT_THROW((void)DatasetOverviewPath::forDataset(kSlug, std::nullopt), std::invalid_argument);
    EXPECT_TRUE(DatasetOverviewPath::forDataset(kSlug, std::nullopt, kJane) ==
                DatasetOverviewPath(kJane, kSlug));
}

TEST(RoutePaths, EncodeAsTheirBuildingRuleSays)
{
    // URI-built: "%20" in the path, "+" in a query value; joined: unchanged.
    EXPECT_EQ(
        DatasetsPath(ProfilePath(QStringLiteral("a b")), QueryMap{{"q", QStringLiteral("x y")}})
            .fullUrl(),
        QStringLiteral("/@a%20b/datasets?q=x+y"));
    EXPECT_EQ(DatasetAddPath(ProfilePath(QStringLiteral("a b"))).fullUrl(),
              QStringLiteral("/@a b/datasets/add"));
    // "+" and "," in a value are escaped; an empty value writes the key alone; an empty map a
    // bare "?"; a list repeats its key.
    EXPECT_EQ(DatasetsPublicPath(QueryMap{{"a", QStringLiteral("1+2,3")},
                                          {"b", QString()},
                                          {"c", QStringList{"x", "y"}}})
                  .fullUrl(),
              QStringLiteral("/datasets/?a=1%2B2%2C3&b&c=x&c=y"));
    EXPECT_EQ(SliceItemDetailsPath(kU, QStringLiteral("s"), kUid).fullUrl(),
              QStringLiteral("/@u/slices/s/items/123e4567-e89b-12d3-a456-426614174000?"));

    // Item detail: uids joined by a comma and the viewport with three decimals, escaped.
    DatasetItemDetailsParams params;
    params.annotationUids = QStringList{"a", "b"};
    params.viewport = QRectF(0, 0, 1, 1);
    EXPECT_EQ(DatasetItemDetailsPath(kU, kSlug, QStringLiteral("X"), params).fullUrl(),
              QStringLiteral("/@u/datasets/cars/items/X?annotationUids=a%2Cb"
                             "&viewport=0.000%3A0.000%3A1.000%3A1.000"));

    // Items list: the project goes after the held keys, or replaces its key in place.
    EXPECT_EQ(DatasetItemsPath(kU, kSlug).fullUrl(), QStringLiteral("/@u/datasets/cars/items"));
    EXPECT_EQ(DatasetItemsPath(
                  kU, kSlug, QStringLiteral("new"),
                  QueryMap{{"projectId", QStringLiteral("old")}, {"page", QStringLiteral("1")}})
                  .fullUrl(),
              QStringLiteral("/@u/datasets/cars/items?projectId=new&page=1"));

    // Task history: no "?" without status and view.
    EXPECT_EQ(TaskHistoryPath(kU).fullUrl(), QStringLiteral("/@u/task-history"));
    // Unicode is escaped byte by byte in upper-case hex; an existing escape is kept.
    EXPECT_EQ(DatasetsPath(ProfilePath(QStringLiteral("zoë%2f"))).fullUrl(),
              QStringLiteral("/@zo%C3%AB%2F/datasets"));
    // Dot segments are removed from URI-built paths.
    EXPECT_EQ(DatasetsPath(ProfilePath(QStringLiteral("x/./y"))).fullUrl(),
              QStringLiteral("/@x/y/datasets"));
    EXPECT_EQ(DatasetsPath(ProfilePath(QStringLiteral("x/../y"))).fullUrl(),
              QStringLiteral("/y/datasets"));
}

TEST(RoutePaths, DisplayNamesStopAtTheFirstAtSign)
{
    EXPECT_EQ(ProfilePath(QStringLiteral("jane@corp@x")).displayName(), QStringLiteral("jane"));
    EXPECT_EQ(ProfilePath(QStringLiteral("@corp")).displayName(), QString());
    EXPECT_EQ(ProfilePath(QStringLiteral("@corp")).fullUrl(), QStringLiteral("/@@corp"));
    EXPECT_EQ(DatasetItemDetailsPath(kU, kSlug, QStringLiteral("ab")).screenName(),
              QStringLiteral("ab · cars"));
}

TEST(RoutePaths, CopiesKeepWhatTheyDoNotReplace)
{
    DatasetItemDetailsParams params;
    params.workUnitUid = kUid;
    params.videoFrame = 12;
    params.colorMode = QStringLiteral("label");
    const DatasetItemDetailsPath path(kU, kSlug, QStringLiteral("X"), params);
    const DatasetItemDetailsPath copy = path.copyWith(
        QStringList{"u1"}, std::nullopt, kestrum::core::Nullable<QString>{std::nullopt});
    EXPECT_EQ(copy.params().workUnitUid, kUid);
    EXPECT_EQ(copy.params().videoFrame, 12);
    EXPECT_EQ(copy.params().colorMode, std::nullopt);
    EXPECT_EQ(copy.params().annotationUids, QStringList({"u1"}));
    EXPECT_FALSE(copy.fullUrl().contains("work_unit_uid"));
    EXPECT_FALSE(copy.fullUrl().contains("videoFrame"));

    const SliceItemsPath slice(kU, QStringLiteral("s"), QueryMap{{"a", QStringLiteral("1")}});
    EXPECT_EQ(slice.copyWith(std::nullopt).queryParams(), slice.queryParams());
    EXPECT_EQ(slice.copyWith(kestrum::core::Nullable<QueryMap>{std::nullopt}).queryParams(),
              std::nullopt);

    const DatasetIssuesPath issues(kU, kSlug, QueryMap{{"a", QStringLiteral("1")}});
    EXPECT_EQ(issues.copyWith(std::nullopt).queryParams(), issues.queryParams());

    const DatasetSequenceDetailPath sequence(kU, kSlug, QStringLiteral("s"));
    EXPECT_EQ(sequence.chunkBox(), std::nullopt);
    const auto withBox = sequence.copyWith(DatasetSequenceQueryParams{
        {DatasetSequenceQueryParam::chunkBox, QStringLiteral("0:0:0:2:2:2")}});
    ASSERT_TRUE(withBox.chunkBox());
    EXPECT_EQ(withBox.chunkBox()->max, (std::array<double, 3>{2, 2, 2}));
    EXPECT_EQ(withBox.buildScreenInfoForAnalytics(DatasetSequenceDetailPageMode::groundEditor)
                  .properties->value("pageMode")
                  .toString(),
              QStringLiteral("groundEditor"));
}

TEST(RoutePaths, VideoPosition)
{
    using namespace std::chrono;
    const auto position = [](std::optional<QString> t, std::optional<qint64> frame,
                             std::optional<microseconds> total, std::optional<qint64> frames) {
        DatasetItemDetailsParams params;
        params.t = std::move(t);
        params.videoFrame = frame;
        return DatasetItemDetailsPath(kU, kSlug, QStringLiteral("X"), params)
            .getVideoPosition(total, frames);
    };
    EXPECT_EQ(position(QStringLiteral("1:05.5"), std::nullopt, std::nullopt, std::nullopt),
              microseconds(65'500'000));
    EXPECT_EQ(position(QStringLiteral("0:00"), 50, microseconds(10'000'500), 100),
              milliseconds(5000));
    EXPECT_EQ(position(std::nullopt, 50, microseconds(10'000'500), 100), milliseconds(5000));
    EXPECT_EQ(position(QStringLiteral("65"), std::nullopt, std::nullopt, std::nullopt),
              std::nullopt);
    EXPECT_EQ(position(std::nullopt, 50, microseconds(10'000'000), 0), std::nullopt);
    EXPECT_EQ(position(QStringLiteral("1:2:3"), std::nullopt, std::nullopt, std::nullopt),
              std::nullopt);
    EXPECT_EQ(position(QStringLiteral("a:05"), std::nullopt, std::nullopt, std::nullopt),
              std::nullopt);
    EXPECT_EQ(position(QStringLiteral("0:01.25"), std::nullopt, std::nullopt, std::nullopt),
              milliseconds(1250));
    EXPECT_EQ(
        position(QStringLiteral("99999999999999999:00"), std::nullopt, std::nullopt, std::nullopt),
        std::nullopt);
}
