#include "halvane/pages/page_table.h"

#include "halvane/common/views/small_shared_views.h"
#include "halvane/login/login_page_factories.h"
#include "halvane/pages/page_services.h"
#include "halvane/routing/account_paths.h"
#include "halvane/shell/history_list_page_content.h"
#include "halvane/shell/page_frame_demo_pages.h"
#include "halvane/shell/widget_page_content.h"

#include "kestrum_ui_kit/sign_in/ui_kit_waitlist.h"

#include <stdexcept>

namespace halvane {

namespace {

using Maker = std::function<RoutePageContentPtr(const RoutePathPtr &)>;
using WeakPageServices = std::weak_ptr<const PageServices>;

PageTableRow row(const char *pathClass, Maker make)
{
    return PageTableRow{QString::fromLatin1(pathClass), std::move(make)};
}

// A path whose page is not part of the app yet: the not-found page.
PageTableRow notBuilt(const char *pathClass)
{
    return row(pathClass, &notFoundPageContent);
}

// The login pages' services of the app while its root lives.
const login::LoginServices *loginServicesOf(const std::shared_ptr<const PageServices> &services)
{
    return services ? services->login : nullptr;
}

// A login page, made with the root's services; the not-found page without them.
PageTableRow loginRow(const char *pathClass, const WeakPageServices &pageServices,
                      QWidget *(*make)(const login::LoginServices &, const LoginPath &))
{
    return row(pathClass, [make, pageServices](const RoutePathPtr &path) -> RoutePageContentPtr {
        const auto *login = dynamic_cast<const LoginPath *>(path.get());
        if (!login || !loginServicesOf(pageServices.lock()))
            return notFoundPageContent(path);
        return std::make_shared<WidgetPageContent>(
            path,
            [make, pageServices](const RoutePathPtr &shown) -> QWidget * {
                const auto *loginPath = dynamic_cast<const LoginPath *>(shown.get());
                const auto services = pageServices.lock();
                if (!loginPath || !loginServicesOf(services))
                    return new PageNotFoundPathView;
                return make(*services->login, *loginPath);
            },
            RoutePageFrameConfig{});
    });
}

// The validate-e-mail page, made with the root's services; the not-found page without them.
PageTableRow validateEmailRow(const WeakPageServices &pageServices)
{
    return row("ValidateEmailPath",
               [pageServices](const RoutePathPtr &path) -> RoutePageContentPtr {
                   if (!loginServicesOf(pageServices.lock()))
                       return notFoundPageContent(path);
                   return std::make_shared<WidgetPageContent>(
                       path,
                       [pageServices](const RoutePathPtr &) -> QWidget * {
                           const auto services = pageServices.lock();
                           if (!loginServicesOf(services))
                               return new PageNotFoundPathView;
                           return login::createValidateEmailPage(*services->login);
                       },
                       login::validateEmailPageFrameConfig());
               });
}

// The wait-list page: the kit's wait-list card, whose logout signs the user out.
PageTableRow waitListRow(const WeakPageServices &pageServices)
{
    return row("WaitListPath", [pageServices](const RoutePathPtr &path) -> RoutePageContentPtr {
        return std::make_shared<WidgetPageContent>(
            path,
            [pageServices](const RoutePathPtr &) -> QWidget * {
                kestrum::ui_kit::UIKitWaitlistOptions options;
                // Looked up when pressed, so a page outliving the app's services does nothing.
                options.onLogout = [pageServices] {
                    const auto services = pageServices.lock();
                    if (services && services->logout)
                        services->logout();
                };
                if (const auto services = pageServices.lock()) {
                    options.supportAddress = services->supportAddress;
                    options.openUrl = services->openUrl;
                }
                auto *page = new WaitListPage(new kestrum::ui_kit::UIKitWaitlist(options));
                page->setObjectName(QStringLiteral("hv-wait-list-page"));
                return page;
            },
            RoutePageFrameConfig{});
    });
}

std::vector<PageTableRow> buildRows(const WeakPageServices &services)
{
    return {
        // Public, sign-in and app-wide pages.
        notBuilt("HomePath"),
        loginRow("LoginPath", services, &login::createLoginPage),
        loginRow("CoworkerPath", services, &login::createCoworkerLoginPage),
        validateEmailRow(services),
        waitListRow(services),
        notBuilt("HandlePickerPath"),
        row("UnknownPath", &notFoundPageContent),
        notBuilt("DatasetsPublicPath"),
        notBuilt("PublicDatasetViewerPath"),
        notBuilt("PapersPath"),
        notBuilt("ArticlePath"),
        notBuilt("SettingsPath"),
        notBuilt("OrgSettingsPath"),
        notBuilt("OrganizationSettingsPath"),
        notBuilt("InvitationAcceptPath"),
        notBuilt("OrganizationManagementPath"),
        notBuilt("SessionDetailsPath"),
        notBuilt("WorkBatchPath"),
        notBuilt("LearningModuleDetailsPath"),
        notBuilt("LearningLessonDetailsPath"),
        notBuilt("PracticeTaskPath"),

        // Staff analytics, tools and demos.
        notBuilt("AnalyticsDashboardPath"),
        notBuilt("AnalyticsActiveUsersPath"),
        notBuilt("AnalyticsSessionReplayPath"),
        notBuilt("AnalyticsEngagementPath"),
        notBuilt("AnalyticsHeatmapPath"),
        notBuilt("TroubleshootPath"),
        notBuilt("BenchmarkPath"),
        notBuilt("WebGpuPocPath"),
        notBuilt("KlfViewerPath"),
        notBuilt("McapViewerDemoPath"),
        notBuilt("GaussianSplatDemo3dPath"),
        notBuilt("SplatEditorPath"),
        notBuilt("ImageSegmentationEditorPath"),
        notBuilt("PolygonEditorDemoPath"),
        notBuilt("MultiWindowsDemoPath"),
        notBuilt("WidgetbookPath"),
        row("ScrollablePageFrameDemoPath", &makeScrollablePageFrameDemoPage),
        row("NonScrollablePageFrameDemoPath", &makeNonScrollablePageFrameDemoPage),
        // Addresses the route table reads but that have no page of their own.
        notBuilt("SampleBoardPath"),
        notBuilt("SampleProjectBlockPath"),
        notBuilt("SliceOverviewPath"),

        // Organization pages.
        notBuilt("OrganizationOverviewPath"),
        notBuilt("OrganizationMembersPath"),
        notBuilt("OrganizationTeamsPath"),
        notBuilt("OrganizationTeamDetailPath"),
        notBuilt("OrganizationFleetPath"),
        notBuilt("OrganizationDatasetsPath"),
        notBuilt("OrganizationProjectsPath"),
        notBuilt("OrganizationSlicesPath"),

        // Profile pages.
        notBuilt("ProfilePath"),
        notBuilt("OrganizationsPath"),
        notBuilt("DatasetsPath"),
        notBuilt("ProjectsPath"),
        notBuilt("SlicesPath"),
        notBuilt("ModelsPath"),
        notBuilt("ExportsPath"),
        notBuilt("SliceItemsPath"),
        notBuilt("SliceItemDetailsPath"),
        notBuilt("ProjectsAddPath"),
        notBuilt("ProjectsOverviewPath"),
        notBuilt("ProjectsPublishedViewPath"),
        notBuilt("ProjectsIssuesPath"),
        notBuilt("ProjectsBillingPath"),
        notBuilt("ProjectsSettingsPath"),
        notBuilt("ProjectsDraftOverviewPath"),
        notBuilt("ProjectsDraftEditPath"),
        notBuilt("ProjectsDraftBillingPath"),
        notBuilt("ProjectsDraftSettingsPath"),
        row("TaskHistoryPath", &makeHistoryListPage),
        notBuilt("LearningHistoryPath"),
        notBuilt("CoworkerPayoutsPath"),
        notBuilt("CoworkerWalletPath"),
        notBuilt("HelpCenterPath"),
        notBuilt("HelpCenterTopicPath"),
        notBuilt("HelpCenterArticlePath"),
        notBuilt("ImageTo3DPath"),
        notBuilt("ImageTo3DJobDetailPath"),

        // Dataset pages.
        notBuilt("DatasetAddPath"),
        notBuilt("DatasetOverviewPath"),
        notBuilt("DatasetMetricsPath"),
        notBuilt("DatasetItemsPath"),
        notBuilt("DatasetItemDetailsPath"),
        notBuilt("DatasetSequencesPath"),
        notBuilt("DatasetSequenceDetailPath"),
        notBuilt("DatasetMcapEpisodesPath"),
        notBuilt("DatasetMcapEpisodeDetailPath"),
        notBuilt("DatasetSplatEpisodesPath"),
        notBuilt("DatasetSplatEpisodeDetailPath"),
        notBuilt("DatasetSettingsPath"),
        notBuilt("DatasetConnectedProjectsPath"),
        notBuilt("DatasetIssuesPath"),
        notBuilt("AnnotationReportListPath"),
        notBuilt("DatasetCaptureSubmissionsPath"),
        notBuilt("DatasetCaptureSubmissionDetailPath"),
        notBuilt("DatasetVersionsPath"),
        notBuilt("DatasetEmbeddingsPath"),
        notBuilt("DatasetLabelsPath"),
    };
}

} // namespace

PageTable::PageTable(std::weak_ptr<const PageServices> services) : m_rows(buildRows(services)) {}

RoutePageContentPtr PageTable::pageContent(const RoutePathPtr &path) const
{
    if (!path)
        throw std::invalid_argument("Cannot build content for path: null");
    const QString pathClass = path->className();
    for (const PageTableRow &entry : m_rows) {
        if (entry.pathClass == pathClass)
            return entry.make(path);
    }
    throw std::invalid_argument(
        (QStringLiteral("Cannot build content for path: ") + path->toString()).toStdString());
}

RoutePageContentPtr notFoundPageContent(const RoutePathPtr &path)
{
    // The not-found page's toolbar has an empty middle area, so the toolbar shows.
    RoutePageFrameConfig config;
    static const auto empty = ToolbarConfig::builder([] { return QList<QWidget *>{}; });
    config.toolbarConfig.centerItemsBuilder = empty;
    return std::make_shared<WidgetPageContent>(
        path, [](const RoutePathPtr &) { return new PageNotFoundPathView; }, config);
}

} // namespace halvane
