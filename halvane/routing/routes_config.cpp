#include "halvane/routing/routes_config.h"

#include "kestrum_core/settings/env.h"

#include "halvane/common/menus/settings_menu_id_mappers.h"
#include "halvane/common/query_params/legacy_hv_hash_decoder.h"
#include "halvane/common/query_params/query_parameters_all.h"
#include "halvane/common/query_params/rect_query_param_serializer.h"
#include "halvane/common/utils/format_exception.h"
#include "halvane/datasets/sequence_url/dataset_sequence_query_params.h"
#include "halvane/routing/account_paths.h"
#include "halvane/routing/dataset_paths.h"
#include "halvane/routing/organization_paths.h"
#include "halvane/routing/profile_paths.h"
#include "halvane/routing/tool_paths.h"
#include "halvane/routing/uri_codec.h"

#include <QRegularExpression>

namespace halvane {

namespace {

using uri_codec::ParsedAddress;

std::optional<QUuid> parseUuid(const QString &text)
{
    static const QRegularExpression canonical(QStringLiteral(
        "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    if (!canonical.match(text).hasMatch())
        return std::nullopt;
    return QUuid::fromString(text);
}

std::optional<qint64> parseInteger(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<QStringList> splitComma(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return text->split(QLatin1Char(','));
}

class RouteReader
{
public:
    RouteReader(const QString &url, const std::optional<kestrum::api::User> &user,
                const LegacyHvHashDecoder *decoder, const RouteStackOptions &options)
        : m_url(url), m_user(user), m_decoder(decoder), m_options(options)
    {}

    RouteStack read()
    {
        m_stack.append(makeRoutePath<HomePath>());
        if (m_url.isEmpty() || m_url == QLatin1String("/"))
            return m_stack;
        QString address = m_url;
        if (address.endsWith(QLatin1Char('/')))
            address.chop(1);
        m_address = uri_codec::parseAddress(address);
        m_segments = m_address.pathSegments;
        m_n = m_segments.size();
        if (m_n > 0) {
            applyFirstSegmentRules();
            if (seg(0).startsWith(QLatin1Char('@')))
                applyOwnerRules();
        }
        if (m_stack.size() == 1)
            appendUnknown();
        return m_stack;
    }

private:
    [[nodiscard]] QString seg(qsizetype i) const { return i < m_n ? m_segments.at(i) : QString(); }
    [[nodiscard]] std::optional<QString> query(const QString &key) const
    {
        return m_address.queryValue(key);
    }
    [[nodiscard]] QueryMap allQuery() const { return m_address.queryParameters(); }
    [[nodiscard]] std::optional<QueryMap> allQueryOrNone() const
    {
        QueryMap map = allQuery();
        return map.isEmpty() ? std::nullopt : std::optional<QueryMap>(std::move(map));
    }
    [[nodiscard]] bool signedIn() const { return m_user.has_value(); }
    [[nodiscard]] bool staff() const { return m_user && m_user->isStaff.value_or(false); }

    template <typename T, typename... Args> void append(Args &&...args)
    {
        m_stack.append(makeRoutePath<T>(std::forward<Args>(args)...));
    }
    void appendUnknown() { append<UnknownPath>(m_url); }

    void applyFirstSegmentRules();
    void applyAnalytics();
    void applyOwnerRules();
    void applyOrganizationRules(const QString &slug, const QString &area,
                                const std::optional<QString> &next);
    void applyProfileRules(const ProfilePath &profile);
    void applyProjectRules(const ProfilePath &profile);
    void applySliceRules(const ProfilePath &profile);
    void applyDatasetRules(const ProfilePath &profile);
    [[nodiscard]] DatasetItemDetailsParams itemDetailsParams() const;
    // The query with a key given once as its value and a key given more often as the list.
    [[nodiscard]] QueryMap preparedQueryAll() const;

    const QString &m_url;
    const std::optional<kestrum::api::User> &m_user;
    const LegacyHvHashDecoder *m_decoder;
    const RouteStackOptions &m_options;
    ParsedAddress m_address;
    QStringList m_segments;
    qsizetype m_n = 0;
    RouteStack m_stack;
};

void RouteReader::applyFirstSegmentRules()
{
    const QString first = seg(0);
    const auto is = [&first](const char *name) { return first == QLatin1String(name); };
    const bool one = m_n == 1;

    if (is("polygon_demo") && one) {
        append<PolygonEditorDemoPath>();
    } else if (is("windows_demo") && one) {
        append<MultiWindowsDemoPath>();
    } else if (is("widgetbook") && one && staff()) {
        append<WidgetbookPath>(query(QStringLiteral("id")));
    } else if (is("login") && one) {
        append<LoginPath>(query(QStringLiteral("redirect")).value_or(QString()));
    } else if (is("coworker") && one) {
        append<CoworkerPath>(query(QStringLiteral("redirect")).value_or(QString()));
    } else if (is("datasets")) {
        append<DatasetsPublicPath>(allQuery());
    } else if (is("papers")) {
        append<PapersPath>(allQuery());
    } else if (is("view") && m_n >= 3) {
        append<PublicDatasetViewerPath>(seg(1), seg(2));
    } else if (is("article") && m_n >= 2) {
        append<ArticlePath>(seg(1));
    } else if (is("practice-tasks") && m_n >= 2) {
        append<PracticeTaskPath>(seg(1));
    } else if (is("analytics") && staff()) {
        applyAnalytics();
    } else if (is("learning") && signedIn() && m_n == 3) {
        if (seg(1) == QLatin1String("modules"))
            append<LearningModuleDetailsPath>(seg(2));
        else if (seg(1) == QLatin1String("lessons"))
            append<LearningLessonDetailsPath>(seg(2));
    } else if (is("sessions") && signedIn() && m_n == 2) {
        if (const auto uid = parseUuid(seg(1)))
            append<SessionDetailsPath>(*uid);
        else
            appendUnknown();
    } else if (is("work_batches") && signedIn() && m_n == 2) {
        if (const auto uid = parseUuid(seg(1)))
            append<WorkBatchPath>(*uid);
        else
            appendUnknown();
    } else if (is("settings") && m_n >= 2) {
        append<SettingsPath>(PersonalSettingsMenuIdMapper::fromPathSegment(seg(1)));
    } else if (is("settings") && one) {
        append<SettingsPath>(
            PersonalSettingsMenuIdMapper::fromLegacyQueryParam(query(QStringLiteral("section"))));
    } else if (is("org") && m_n == 3 && seg(2) == QLatin1String("settings")) {
        append<OrgSettingsPath>(seg(1), OrgSettingsMenuIdMapper::fromLegacyQueryParam(
                                            query(QStringLiteral("section"))));
    } else if (is("org") && m_n >= 4 && seg(2) == QLatin1String("settings")) {
        append<OrgSettingsPath>(seg(1), OrgSettingsMenuIdMapper::fromPathSegment(seg(3)));
    } else if (is("organizations") && one) {
        append<OrganizationManagementPath>();
    } else if (is("organizations") && m_n == 4 && seg(1) == QLatin1String("invitations") &&
               seg(3) == QLatin1String("accept")) {
        append<InvitationAcceptPath>(seg(2));
    } else if (is("organizations") && m_n >= 2) {
        applyOrganizationRules(seg(1), seg(2),
                               m_n >= 4 ? std::optional<QString>(seg(3)) : std::nullopt);
    } else if (is("board_sample") && one) {
        append<SampleBoardPath>();
    } else if (is("board_project_block") && one) {
        append<SampleProjectBlockPath>();
    } else if (is("page_frame_scrollable") && one &&
               kestrum::core::isNotProductionLike(
                   m_options.environment.value_or(kestrum::core::Settings::environment()))) {
        append<ScrollablePageFrameDemoPath>();
    } else if (is("page_frame_non_scrollable") && one &&
               kestrum::core::isNotProductionLike(
                   m_options.environment.value_or(kestrum::core::Settings::environment()))) {
        append<NonScrollablePageFrameDemoPath>();
    } else if (is("gsplats") && one) {
        append<GaussianSplatDemo3dPath>(
            gSplatRendererVersionFromName(query(QStringLiteral("renderer"))));
    } else if (is("editor") && one) {
        append<SplatEditorPath>(query(QStringLiteral("doc")));
    } else if (is("mcap") && one) {
        append<McapViewerDemoPath>(query(QStringLiteral("url")), query(QStringLiteral("path")),
                                   query(QStringLiteral("file")));
    } else if (is("klf") && one) {
        append<KlfViewerPath>();
    } else if (is("benchmark") && one) {
        append<BenchmarkPath>(allQueryOrNone());
    } else if (is("webgpu_poc") && one) {
        append<WebGpuPocPath>();
    } else if (is("troubleshoot") && one) {
        append<TroubleshootPath>();
    } else if (is("waitlist") && one) {
        append<WaitListPath>();
    } else if (is("validate-email") && one) {
        append<ValidateEmailPath>();
    } else if (is("onboarding") && m_n == 2 && seg(1) == QLatin1String("username")) {
        append<HandlePickerPath>();
    } else if (is("semseg") && one) {
        append<ImageSegmentationEditorPath>();
    }
}

void RouteReader::applyAnalytics()
{
    if (m_n == 1) {
        append<AnalyticsDashboardPath>();
        return;
    }
    const QString area = seg(1);
    if (area == QLatin1String("active-users"))
        append<AnalyticsActiveUsersPath>();
    else if (area == QLatin1String("sessions"))
        append<AnalyticsSessionReplayPath>(parseInteger(query(QStringLiteral("user"))));
    else if (area == QLatin1String("engagement"))
        append<AnalyticsEngagementPath>();
    else if (area == QLatin1String("heatmap"))
        append<AnalyticsHeatmapPath>();
    else
        append<AnalyticsDashboardPath>();
}

void RouteReader::applyOwnerRules()
{
    QString handle = seg(0).mid(1);
    std::optional<QString> legacyHandle;
    if (handle.startsWith(QLatin1String("hv@"))) {
        if (!m_decoder) {
            appendUnknown();
            return;
        }
        try {
            legacyHandle = handle;
            handle = m_decoder->decode(handle);
        } catch (const FormatException &) {
            appendUnknown();
            return;
        }
    }

    const bool currentUser =
        m_user && ((m_user->username && handle == *m_user->username) ||
                   (m_options.currentUserHandle && handle == *m_options.currentUserHandle));
    const bool knownOrganization =
        m_options.knownOrganizationSlugs && m_options.knownOrganizationSlugs->contains(handle);
    const QString area = seg(1);

    bool organization = false;
    if (m_n == 1) {
        organization = knownOrganization && !currentUser;
    } else {
        static const QStringList kAlwaysOrganization{
            QStringLiteral("overview"), QStringLiteral("members"), QStringLiteral("teams"),
            QStringLiteral("fleet")};
        static const QStringList kKnownOrganization{
            QStringLiteral("datasets"), QStringLiteral("projects"), QStringLiteral("slices"),
            QStringLiteral("settings")};
        if (kAlwaysOrganization.contains(area) ||
            (area == QLatin1String("settings") && m_address.hasQueryKey(QStringLiteral("tab"))))
            organization = true;
        else
            organization =
                knownOrganization && !currentUser && m_n == 2 && kKnownOrganization.contains(area);
    }

    if (organization) {
        applyOrganizationRules(handle, area,
                               m_n >= 3 ? std::optional<QString>(seg(2)) : std::nullopt);
        return;
    }
    const ProfilePath profile(handle, legacyHandle);
    append<ProfilePath>(profile);
    if (m_n >= 2)
        applyProfileRules(profile);
}

void RouteReader::applyOrganizationRules(const QString &slug, const QString &area,
                                         const std::optional<QString> &next)
{
    const auto is = [&area](const char *name) { return area == QLatin1String(name); };
    if (area.isEmpty() || is("overview"))
        append<OrganizationOverviewPath>(slug);
    else if (is("datasets"))
        append<OrganizationDatasetsPath>(slug, allQuery());
    else if (is("projects"))
        append<OrganizationProjectsPath>(slug, allQuery());
    else if (is("slices"))
        append<OrganizationSlicesPath>(slug, allQuery());
    else if (is("members"))
        append<OrganizationMembersPath>(slug);
    else if (is("fleet"))
        append<OrganizationFleetPath>(slug);
    else if (is("settings"))
        append<OrganizationSettingsPath>(slug,
                                         orgSettingsTabFromName(query(QStringLiteral("tab"))));
    else if (is("teams") && !next)
        append<OrganizationTeamsPath>(slug);
    else if (is("teams"))
        append<OrganizationTeamDetailPath>(slug, *next);
}

void RouteReader::applyProfileRules(const ProfilePath &profile)
{
    const QString area = seg(1);
    const auto is = [&area](const char *name) { return area == QLatin1String(name); };
    if (is("exports")) {
        append<ExportsPath>(profile);
    } else if (is("models")) {
        append<ModelsPath>(profile);
    } else if (is("image-to-3d") && m_n == 2) {
        append<ImageTo3DPath>(profile);
    } else if (is("image-to-3d")) {
        append<ImageTo3DJobDetailPath>(profile, seg(2));
    } else if (is("task-history") && staff()) {
        append<TaskHistoryPath>(profile, query(QStringLiteral("status")),
                                query(QStringLiteral("view")));
    } else if (is("learning-history") && staff()) {
        append<LearningHistoryPath>(profile);
    } else if (is("payouts") && staff()) {
        append<CoworkerPayoutsPath>(profile);
    } else if (is("wallet") && staff()) {
        append<CoworkerWalletPath>(profile);
    } else if (is("projects-draft") && m_n >= 3) {
        const QString name = seg(2);
        append<ProjectsDraftOverviewPath>(profile, name);
        if (m_n >= 4) {
            const QString section = seg(3);
            if (section == QLatin1String("edit"))
                append<ProjectsDraftEditPath>(profile, name);
            else if (section == QLatin1String("billing"))
                append<ProjectsDraftBillingPath>(profile, name);
            else if (section == QLatin1String("settings"))
                append<ProjectsDraftSettingsPath>(profile, name, ProjectSettingsMenuId::share);
        }
    } else if (is("projects")) {
        applyProjectRules(profile);
    } else if (is("datasets")) {
        applyDatasetRules(profile);
    } else if (is("slices")) {
        applySliceRules(profile);
    } else if (is("help-center") && m_n == 2) {
        append<HelpCenterPath>(profile);
    } else if (is("help-center") && m_n == 4 && seg(2) == QLatin1String("topic")) {
        append<HelpCenterTopicPath>(profile, seg(3));
    } else if (is("help-center") && m_n == 4 && seg(2) == QLatin1String("article")) {
        append<HelpCenterArticlePath>(profile, seg(3));
    } else if (is("organizations")) {
        append<OrganizationsPath>(profile);
    }
}

QueryMap RouteReader::preparedQueryAll() const
{
    const QMap<QString, QStringList> all = m_address.queryParametersAll();
    const QMap<QString, PreparedQueryValue> prepared = getPreparedQueryParametersAll(all);
    QueryMap map;
    // Keys in the order they first appear in the address.
    for (const auto &entry : m_address.query) {
        if (map.contains(entry.first))
            continue;
        const PreparedQueryValue value = prepared.value(entry.first);
        if (const auto *text = std::get_if<QString>(&value))
            map.set(entry.first, *text);
        else
            map.set(entry.first, std::get<QStringList>(value));
    }
    return map;
}

void RouteReader::applyProjectRules(const ProfilePath &profile)
{
    const QueryMap query = preparedQueryAll();
    append<ProjectsPath>(profile, query);
    if (m_n < 3)
        return;
    const QString projectId = seg(2);
    if (projectId == QLatin1String("add"))
        m_stack.append(
            std::make_shared<const ProjectsAddPath>(ProjectsAddPath::parseQuery(profile, query)));
    else
        append<ProjectsOverviewPath>(profile, projectId);
    if (m_n < 4)
        return;
    const QString section = seg(3);
    if (section == QLatin1String("view"))
        append<ProjectsPublishedViewPath>(profile, projectId);
    else if (section == QLatin1String("issues"))
        append<ProjectsIssuesPath>(profile, projectId);
    else if (section == QLatin1String("budget"))
        append<ProjectsBillingPath>(profile, projectId);
    else if (section == QLatin1String("settings"))
        append<ProjectsSettingsPath>(
            profile, projectId,
            stringToProjectSettingsMenuId(this->query(QStringLiteral("section"))));
}

void RouteReader::applySliceRules(const ProfilePath &profile)
{
    append<SlicesPath>(profile, allQuery());
    if (m_n < 4)
        return;
    const QString slug = seg(2);
    if (seg(3) == QLatin1String("items")) {
        append<SliceItemsPath>(profile, slug, allQuery());
        if (m_n >= 5) {
            if (const auto uid = parseUuid(seg(4))) {
                append<SliceItemDetailsPath>(profile, slug, *uid,
                                             splitComma(query(QStringLiteral("annotationUids"))),
                                             RectQueryParamSerializer::fromStringFailSafe(
                                                 query(QStringLiteral("viewport"))));
            } else {
                appendUnknown();
            }
        }
    } else if (seg(3) == QLatin1String("overview")) {
        append<SliceOverviewPath>(profile, slug);
    }
}

DatasetItemDetailsParams RouteReader::itemDetailsParams() const
{
    DatasetItemDetailsParams params;
    params.projectId = query(QStringLiteral("projectId"));
    params.annotationUids = splitComma(query(QStringLiteral("annotationUids")));
    params.viewport =
        RectQueryParamSerializer::fromStringFailSafe(query(QStringLiteral("viewport")));
    params.filter = query(QStringLiteral("filter"));
    params.search = query(QStringLiteral("search"));
    params.page = parseInteger(query(QStringLiteral("page")));
    params.colorMode = query(QStringLiteral("colorMode"));
    if (const auto mode = query(QStringLiteral("splitterMode")))
        params.splitterMode = windowSplitterModeFromName(*mode);
    params.showSensor = query(DatasetItemDetailsPath::kShowSensorKey);
    params.realtedItemUid = query(QStringLiteral("realtedItemUid"));
    if (const auto workUnit = query(QStringLiteral("work_unit_uid")))
        params.workUnitUid = parseUuid(*workUnit);
    params.videoLayout = query(QStringLiteral("videoLayout"));
    params.t = query(QStringLiteral("t"));
    params.videoFrame = parseInteger(query(QStringLiteral("videoFrame")));
    params.videoZoom = query(QStringLiteral("videoZoom"));
    return params;
}

void RouteReader::applyDatasetRules(const ProfilePath &profile)
{
    append<DatasetsPath>(profile, allQuery());
    const QString slug = seg(2);
    const QString section = seg(3);
    const auto is = [&section](const char *name) { return section == QLatin1String(name); };
    if (m_n == 3) {
        if (slug == QLatin1String("add"))
            append<DatasetAddPath>(profile);
        else
            append<DatasetOverviewPath>(profile, slug);
        return;
    }
    if (m_n == 4) {
        if (is("labels"))
            return append<DatasetLabelsPath>(profile, slug);
        if (is("embeddings"))
            return append<DatasetEmbeddingsPath>(profile, slug);
        if (is("versions"))
            return append<DatasetVersionsPath>(profile, slug);
        if (is("projects"))
            return append<DatasetConnectedProjectsPath>(profile, slug);
        if (is("settings"))
            return append<DatasetSettingsPath>(
                profile, slug, stringToDatasetSettingsMenuId(query(QStringLiteral("section"))));
        if (is("metrics"))
            return append<DatasetMetricsPath>(profile, slug);
        if (is("issues"))
            return append<DatasetIssuesPath>(profile, slug, allQueryOrNone());
        if (is("annotation-reports"))
            return append<AnnotationReportListPath>(profile, slug);
        if (is("capture-submissions"))
            return append<DatasetCaptureSubmissionsPath>(profile, slug);
        if (is("overview"))
            return append<DatasetOverviewPath>(profile, slug);
    }
    if (m_n == 5 && is("capture-submissions"))
        return append<DatasetCaptureSubmissionDetailPath>(profile, slug, seg(4));
    if (m_n < 4)
        return;
    if (is("items")) {
        append<DatasetItemsPath>(profile, slug, query(QStringLiteral("projectId")), allQuery());
        if (m_n == 5)
            append<DatasetItemDetailsPath>(profile, slug, seg(4), itemDetailsParams());
    } else if (is("sequences")) {
        append<DatasetSequencesPath>(profile, slug, query(QStringLiteral("projectId")), allQuery());
        if (m_n == 5)
            append<DatasetSequenceDetailPath>(
                profile, slug, seg(4),
                DatasetSequenceQueryParamsExtension::fromUriQueryParameters(m_address.query));
    } else if (is("mcap-episodes")) {
        append<DatasetMcapEpisodesPath>(profile, slug, allQuery());
        if (m_n == 5)
            append<DatasetMcapEpisodeDetailPath>(profile, slug, seg(4),
                                                 query(QStringLiteral("layout")));
    } else if (is("splat-episodes")) {
        append<DatasetSplatEpisodesPath>(profile, slug);
        if (m_n == 5)
            append<DatasetSplatEpisodeDetailPath>(profile, slug, seg(4));
    }
}

} // namespace

RouteStack getRouteStack(const QString &url, const std::optional<kestrum::api::User> &currentUser,
                         const LegacyHvHashDecoder *legacyHandleDecoder,
                         const RouteStackOptions &options)
{
    return RouteReader(url, currentUser, legacyHandleDecoder, options).read();
}

const QStringList &CommonSettings::kestrumHosts()
{
    // Deployment values, in the order production, development, local development; a
    // deployment that has no such host leaves its entry out.
    static const QStringList hosts = [] {
        QStringList list;
        for (const QString &host : {kestrum::core::Env::webHostProduction(), kestrum::core::Env::webHostDevelopment(),
                                    kestrum::core::Env::webHostLocal()}) {
            if (!host.isEmpty())
                list.append(host);
        }
        return list;
    }();
    return hosts;
}

} // namespace halvane
