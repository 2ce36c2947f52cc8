#include "halvane/frame/left_nav_item_factory.h"

#include "halvane/frame/left_nav_bloc.h"
#include "halvane/frame/toolbar_coworker_buttons.h"
#include "halvane/i18n/s.h"
#include "halvane/routing/route_paths.h"
#include "halvane/i18n/texts_for.h"
#include "halvane/routing/profile_path.h"

#include <QPointer>

namespace halvane::frame {

using kestrum::ui_kit::UIKitIcon;
using Id = LeftNavMenuId;

LeftNavItemFactory::LeftNavItemFactory(const FrameEnvironment &env, LeftNavState state,
                                       QWidget *context)
    : m_env(env), m_state(std::move(state)), m_context(context)
{}

std::function<void()>
LeftNavItemFactory::goUnderOwnProfile(std::function<RoutePathPtr(const QString &)> make) const
{
    return [env = m_env, make = std::move(make)] {
        const std::optional<QString> handle = ownProfileHandle(currentUser(env));
        if (handle && env.go)
            env.go(make(*handle));
    };
}

std::function<void()> LeftNavItemFactory::goTo(std::function<RoutePathPtr()> make) const
{
    return [env = m_env, make = std::move(make)] {
        if (env.go)
            env.go(make());
    };
}

std::optional<LeftNavEntry> LeftNavItemFactory::simpleItem(Id id, char32_t glyph,
                                                           const QString &title,
                                                           std::function<void()> action,
                                                           bool isEnabled, double padding) const
{
    const MenuItemPtr<Id> item = m_state.getMenuItem(id);
    if (!item)
        return std::nullopt;
    LeftNavEntry entry;
    entry.id = id;
    entry.title = title;
    entry.icon = UIKitIcon::light(glyph);
    entry.activeIcon = UIKitIcon::solid(glyph);
    entry.isActive = item->isActive();
    entry.isEnabled = isEnabled;
    entry.horizontalPadding = padding;
    if (action) {
        // Usage event, selection, closing of the panel, then the action itself.
        entry.onTap = [env = m_env, id, action = std::move(action)] {
            callIfSet(env.trackMenuSelection, QStringLiteral("left_nav"), leftNavMenuIdName(id));
            if (env.leftNav) {
                env.leftNav->add(MenuItemSelected<Id>{id});
                env.leftNav->add(LeftNavMenuClosingRequested{});
            }
            action();
        };
    }
    return entry;
}

std::optional<LeftNavEntry>
LeftNavItemFactory::groupHeaderItem(std::vector<std::optional<LeftNavEntry>> children, Id id,
                                    char32_t glyph, const QString &title, bool showAdminLabel) const
{
    const MenuItemPtr<Id> item = m_state.getMenuItem(id);
    const auto *group = dynamic_cast<const GroupHeaderMenuItem<Id> *>(item.get());
    if (!group)
        return std::nullopt;
    LeftNavEntry entry;
    entry.id = id;
    entry.title = title;
    entry.icon = UIKitIcon::light(glyph);
    entry.activeIcon = UIKitIcon::solid(glyph);
    entry.isGroup = true;
    entry.isActive = group->isActive();
    entry.isExpanded = group->isExpanded();
    entry.showAdminLabel = showAdminLabel;
    for (std::optional<LeftNavEntry> &child : children)
        if (child)
            entry.children.push_back(std::move(*child));
    return entry;
}

std::vector<LeftNavEntry> LeftNavItemFactory::buildNavItemsTree(bool isCustomer, bool isCoworker,
                                                                bool isStaff) const
{
    const S texts = textsFor(m_context);
    std::vector<std::optional<LeftNavEntry>> candidates;
    candidates.push_back(simpleItem(Id::home, 0xF015, QStringLiteral("Home"),
                                    goTo([] { return makeRoutePath<HomePath>(); }), true, 16));
    if (isCoworker) {
        candidates.push_back(simpleItem(Id::helpCenter, 0xF059, QStringLiteral("Help Center"),
                                        goUnderOwnProfile([](const QString &handle) {
                                            return makeRoutePath<HelpCenterPath>(
                                                ProfilePath(handle));
                                        })));
        QPointer<QWidget> context(m_context);
        const FrameEnvironment env = m_env;
        candidates.push_back(groupHeaderItem(
            {simpleItem(Id::coworkerTasks, 0xF0B1, QStringLiteral("Your tasks"),
                        [context, env] {
                            if (context)
                                ToolbarCoworkerHistory::showTaskHistoryDialog(context, env);
                        }),
             simpleItem(Id::coworkerLessons, 0xF02D, QStringLiteral("Your lessons"),
                        [context, env] {
                            if (context)
                                ToolbarCoworkerLessons::showLessonDialog(context, env);
                        }),
             simpleItem(Id::coworkerWallet, 0x24, QStringLiteral("Your pay"),
                        [env] { ToolbarCoworkerWallet::openPayouts(env); })},
            Id::coworkerHeader, 0xE533, QStringLiteral("Account")));
    }
    if (isCustomer) {
        candidates.push_back(groupHeaderItem(
            {simpleItem(Id::datasetsAddNew, 0x2B, texts.leftMenuDatasetsNew(),
                        goUnderOwnProfile([](const QString &handle) {
                            return makeRoutePath<DatasetAddPath>(ProfilePath(handle));
                        })),
             simpleItem(Id::datasetsYourDatasets, 0xF1C0, texts.leftMenuDatasetsMyDatasets(),
                        goUnderOwnProfile([](const QString &handle) {
                            return makeRoutePath<DatasetsPath>(ProfilePath(handle));
                        })),
             simpleItem(Id::datasetsPublicDatasets, 0xF0AC, texts.leftMenuDatasetsPublic(),
                        goTo([] { return makeRoutePath<DatasetsPublicPath>(); }))},
            Id::datasetsHeader, 0xF1C0, texts.leftMenuDatasetsTitle()));
        candidates.push_back(groupHeaderItem(
            {simpleItem(Id::projectsAddNew, 0x2B, texts.leftMenuProjectsNew(),
                        goUnderOwnProfile([](const QString &handle) {
                            return makeRoutePath<ProjectsAddPath>(ProfilePath(handle));
                        })),
             simpleItem(Id::projectsYourProjects, 0xF493, texts.leftMenuProjectsMyProjects(),
                        goUnderOwnProfile([](const QString &handle) {
                            return makeRoutePath<ProjectsPath>(ProfilePath(handle));
                        }))},
            Id::projectsHeader, 0xF493, texts.leftMenuProjectsTitle()));
    }
    if (isStaff) {
        candidates.push_back(groupHeaderItem(
            {simpleItem(Id::analyticsOverview, 0xF201, QStringLiteral("Overview"),
                        goTo([] { return makeRoutePath<AnalyticsDashboardPath>(); })),
             simpleItem(Id::analyticsActiveUsers, 0xF500, QStringLiteral("Active Users"),
                        goTo([] { return makeRoutePath<AnalyticsActiveUsersPath>(); })),
             simpleItem(Id::analyticsSessionReplay, 0xE131, QStringLiteral("Session Replay"),
                        goTo([] { return makeRoutePath<AnalyticsSessionReplayPath>(); })),
             simpleItem(Id::analyticsEngagement, 0xF7E4, QStringLiteral("Engagement"),
                        goTo([] { return makeRoutePath<AnalyticsEngagementPath>(); })),
             simpleItem(Id::analyticsHeatmap, 0xF00A, QStringLiteral("Activity Heatmap"),
                        goTo([] { return makeRoutePath<AnalyticsHeatmapPath>(); }))},
            Id::analyticsHeader, 0xF643, QStringLiteral("Analytics"), true));
    }
    std::vector<LeftNavEntry> entries;
    for (std::optional<LeftNavEntry> &candidate : candidates)
        if (candidate)
            entries.push_back(std::move(*candidate));
    return entries;
}

std::vector<LeftNavEntry> LeftNavItemFactory::buildNavItemsFooter(bool isCoworker) const
{
    std::vector<LeftNavEntry> entries;
    if (isCoworker) {
        if (std::optional<LeftNavEntry> rankings = simpleItem(
                Id::userRankings, 0xE561, QStringLiteral("Coworker Rankings"), {}, false))
            entries.push_back(std::move(*rankings));
    }
    return entries;
}

} // namespace halvane::frame
