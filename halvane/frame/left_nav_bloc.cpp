#include "halvane/frame/left_nav_bloc.h"

#include "halvane/routing/content_paths.h"
#include "halvane/routing/profile_path.h"
#include "halvane/users/current_user_repository.h"

#include <QHash>

namespace halvane {

namespace {

using Id = LeftNavMenuId;

// How a route class maps to an entry: always, only under the signed-in user's own profile,
// or under any profile.
enum class Scope { always, own };

struct RouteEntry
{
    Id id;
    Scope scope;
};

const QHash<QString, RouteEntry> &routeTable()
{
    static const QHash<QString, RouteEntry> table = [] {
        QHash<QString, RouteEntry> entries;
        const auto add = [&entries](std::initializer_list<const char *> names, Id id, Scope scope) {
            for (const char *name : names)
                entries.insert(QString::fromLatin1(name), RouteEntry{id, scope});
        };
        add({"HomePath"}, Id::home, Scope::always);
        add({"ProfilePath", "SettingsPath", "OrgSettingsPath", "ValidateEmailPath", "WaitListPath",
             "UnknownPath", "SampleProjectBlockPath", "SampleBoardPath", "CoworkerWalletPath",
             "CoworkerPayoutsPath", "LearningHistoryPath", "TaskHistoryPath"},
            Id::profile, Scope::always);
        add({"DatasetsPublicPath"}, Id::datasetsPublicDatasets, Scope::always);
        add({"DatasetAddPath"}, Id::datasetsAddNew, Scope::always);
        add({"DatasetsPath", "DatasetOverviewPath", "DatasetItemsPath", "DatasetItemDetailsPath",
             "DatasetSequencesPath", "DatasetSequenceDetailPath", "DatasetMcapEpisodesPath",
             "DatasetMcapEpisodeDetailPath", "DatasetSplatEpisodesPath",
             "DatasetSplatEpisodeDetailPath", "DatasetLabelsPath", "DatasetEmbeddingsPath",
             "DatasetVersionsPath", "DatasetConnectedProjectsPath", "DatasetSettingsPath",
             "DatasetMetricsPath", "DatasetIssuesPath", "DatasetCaptureSubmissionsPath",
             "DatasetCaptureSubmissionDetailPath"},
            Id::datasetsYourDatasets, Scope::own);
        add({"SlicesPath", "SliceItemsPath", "SliceItemDetailsPath"}, Id::slicesYourSlices,
            Scope::own);
        add({"ProjectsAddPath"}, Id::projectsAddNew, Scope::always);
        add({"ProjectsPath", "ProjectsOverviewPath", "ProjectsSettingsPath", "ProjectsBillingPath",
             "ProjectsIssuesPath", "ProjectsPublishedViewPath", "ProjectsDraftEditPath",
             "ProjectsDraftSettingsPath", "ProjectsDraftBillingPath", "ProjectsDraftOverviewPath",
             "ModelsPath"},
            Id::projectsYourProjects, Scope::own);
        add({"AnnotationReportListPath"}, Id::projectsQC, Scope::always);
        add({"ExportsPath"}, Id::projectsExports, Scope::always);
        add({"ImageTo3DPath", "ImageTo3DJobDetailPath"}, Id::imageTo3D, Scope::own);
        add({"HelpCenterPath", "HelpCenterTopicPath", "HelpCenterArticlePath"}, Id::helpCenter,
            Scope::always);
        add({"AnalyticsDashboardPath"}, Id::analyticsOverview, Scope::always);
        add({"AnalyticsActiveUsersPath"}, Id::analyticsActiveUsers, Scope::always);
        add({"AnalyticsSessionReplayPath"}, Id::analyticsSessionReplay, Scope::always);
        add({"AnalyticsEngagementPath"}, Id::analyticsEngagement, Scope::always);
        add({"AnalyticsHeatmapPath"}, Id::analyticsHeatmap, Scope::always);
        return entries;
    }();
    return table;
}

MenuItemPtr<Id> collapsed(const MenuItemPtr<Id> &item)
{
    if (const auto *group = dynamic_cast<const GroupHeaderMenuItem<Id> *>(item.get()))
        return group->copyWith(std::nullopt, std::nullopt, false);
    return item;
}

} // namespace

LeftNavBloc::LeftNavBloc(RoutePathPtr initialRoute,
                         const std::optional<kestrum::api::User> &currentUser, QObject *parent)
    : MenuBloc(LeftNavState::initial(), parent)
{
    on<LeftNavCollapseAllRequested>([this](const LeftNavCollapseAllRequested &, Emitter emit) {
        emit(state().copy(std::nullopt, collapsed));
    });
    on<LeftNavMenuOpeningRequested>([this](const LeftNavMenuOpeningRequested &, Emitter emit) {
        emit(state().copy(std::nullopt, {}, true));
    });
    on<LeftNavMenuClosingRequested>([this](const LeftNavMenuClosingRequested &, Emitter emit) {
        emit(state().copy(std::nullopt, {}, false));
    });
    if (currentUser)
        m_userName = currentUser->username;
    onRouteChanged(std::move(initialRoute));
}

void LeftNavBloc::followUsers(users::CurrentUserRepository &repository)
{
    QObject::disconnect(m_userSubscription);
    m_userSubscription =
        repository.listen(this, [this](const users::CurrentUserRepository::OptionalUser &user) {
            if (!isClosed())
                onUserChanged(user);
        });
}

void LeftNavBloc::onRouteChanged(RoutePathPtr route)
{
    if (isClosed())
        return;
    m_currentRoute = std::move(route);
    const std::optional<Id> id =
        m_currentRoute ? menuIdForRoute(*m_currentRoute, m_userName) : std::nullopt;
    if (id)
        add(MenuItemSelected<Id>{*id});
    else
        add(MenuItemClearSelection{});
}

void LeftNavBloc::onUserChanged(const std::optional<kestrum::api::User> &user)
{
    const std::optional<QString> name = user ? user->username : std::nullopt;
    if (name == m_userName)
        return;
    m_userName = name;
    onRouteChanged(m_currentRoute);
}

std::optional<LeftNavMenuId> LeftNavBloc::menuIdForRoute(const RoutePath &route,
                                                         const std::optional<QString> &userName)
{
    const auto found = routeTable().constFind(route.className());
    if (found == routeTable().constEnd())
        return std::nullopt;
    if (found->scope == Scope::always)
        return found->id;
    // Own: under a profile whose handle is the signed-in user's name.
    if (!userName)
        return std::nullopt;
    const auto *content = dynamic_cast<const ProfileContentPath *>(&route);
    if (!content || content->profilePath().handle() != *userName)
        return std::nullopt;
    return found->id;
}

void LeftNavBloc::onClose()
{
    QObject::disconnect(m_userSubscription);
    MenuBloc::onClose();
}

} // namespace halvane
