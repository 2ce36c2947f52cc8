#include "frame_test_support.h"

#include "halvane/frame/left_nav_menu_expanded.h"
#include "halvane/routing/route_paths.h"
#include "halvane/routing/profile_path.h"

#include <QLabel>

using namespace halvane;
using namespace halvane::frame;
using frame_test::Kind;
using testing_support::processEvents;
using testing_support::waitUntil;
using Id = LeftNavMenuId;

namespace {

bool isActive(const LeftNavState &state, Id id)
{
    const MenuItemPtr<Id> item = state.getMenuItem(id);
    return item && item->isActive();
}

std::vector<Id> activeIds(const LeftNavState &state)
{
    std::vector<Id> ids;
    for (int i = 0; i <= static_cast<int>(Id::analyticsHeatmap); ++i)
        if (isActive(state, static_cast<Id>(i)))
            ids.push_back(static_cast<Id>(i));
    return ids;
}

bool groupExpanded(const LeftNavState &state, Id id)
{
    const auto *group = dynamic_cast<const GroupHeaderMenuItem<Id> *>(state.getMenuItem(id).get());
    return group && group->isExpanded();
}

} // namespace

TEST(LeftNavBlocRoutes, RouteClassesMapToTheirEntriesAndOwnRoutesNeedTheSignedInUser)
{
    const std::optional<QString> jane = QStringLiteral("jane");
    struct Case
    {
        const char *name;
        RoutePathPtr route;
        std::optional<QString> user;
        std::optional<Id> expected;
    };
    const Case cases[] = {
        {"home", makeRoutePath<HomePath>(), jane, Id::home},
        {"own datasets", makeRoutePath<DatasetsPath>(ProfilePath("jane")), jane,
         Id::datasetsYourDatasets},
        {"someone else's datasets", makeRoutePath<DatasetsPath>(ProfilePath("bob")), jane,
         std::nullopt},
        {"datasets while signed out", makeRoutePath<DatasetsPath>(ProfilePath("jane")),
         std::nullopt, std::nullopt},
        {"own projects", makeRoutePath<ProjectsPath>(ProfilePath("jane")), jane,
         Id::projectsYourProjects},
        {"help center under any handle", makeRoutePath<HelpCenterPath>(ProfilePath("bob")), jane,
         Id::helpCenter},
        {"profile of anyone", makeRoutePath<ProfilePath>(QStringLiteral("bob")), jane, Id::profile},
        {"new project", makeRoutePath<ProjectsAddPath>(ProfilePath("bob")), jane,
         Id::projectsAddNew},
        {"exports", makeRoutePath<ExportsPath>(ProfilePath("bob")), jane, Id::projectsExports},
        {"public datasets", makeRoutePath<DatasetsPublicPath>(), jane, Id::datasetsPublicDatasets},
        {"login", makeRoutePath<LoginPath>(), jane, std::nullopt},
        {"coworker login", makeRoutePath<CoworkerPath>(), jane, std::nullopt},
        {"organization overview", makeRoutePath<OrganizationOverviewPath>(QStringLiteral("acme")),
         jane, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LeftNavBloc::menuIdForRoute(*c.route, c.user), c.expected);
    }
}

class LeftNavBlocTest : public frame_test::FrameFixture
{
};

TEST_F(LeftNavBlocTest, OwnDatasetListActivatesTheEntryAndItsGroupAndFollowsSignOutAndIn)
{
    LeftNavBloc bloc(makeRoutePath<DatasetsPath>(ProfilePath("jane")),
                     frame_test::userOf(Kind::customer));
    bloc.followUsers(currentUser);
    ASSERT_TRUE(waitUntil([&] { return isActive(bloc.state(), Id::datasetsYourDatasets); }));
    EXPECT_EQ(activeIds(bloc.state()),
              (std::vector<Id>{Id::datasetsHeader, Id::datasetsYourDatasets}));
    EXPECT_EQ(bloc.state().activeItemId(), Id::datasetsYourDatasets);

    signIn(Kind::none);
    ASSERT_TRUE(waitUntil([&] { return activeIds(bloc.state()).empty(); }));
    // The last active id is kept while nothing is active.
    EXPECT_EQ(bloc.state().activeItemId(), Id::datasetsYourDatasets);

    signIn(Kind::customer);
    EXPECT_TRUE(waitUntil([&] { return isActive(bloc.state(), Id::datasetsYourDatasets); }));
}

TEST_F(LeftNavBlocTest, OpeningClosingAndCollapsingLeaveTheSelectionAlone)
{
    LeftNavBloc bloc(makeRoutePath<HomePath>(), std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return isActive(bloc.state(), Id::home); }));
    EXPECT_FALSE(groupExpanded(bloc.state(), Id::analyticsHeader));
    EXPECT_TRUE(groupExpanded(bloc.state(), Id::datasetsHeader));

    bloc.add(LeftNavMenuOpeningRequested{});
    ASSERT_TRUE(waitUntil([&] { return bloc.state().isOpened(); }));
    bloc.add(LeftNavCollapseAllRequested{});
    ASSERT_TRUE(waitUntil([&] { return !groupExpanded(bloc.state(), Id::datasetsHeader); }));
    for (Id group : {Id::datasetsHeader, Id::projectsHeader, Id::modelsHeader, Id::coworkerHeader,
                     Id::analyticsHeader})
        EXPECT_FALSE(groupExpanded(bloc.state(), group));
    bloc.add(LeftNavMenuClosingRequested{});
    ASSERT_TRUE(waitUntil([&] { return !bloc.state().isOpened(); }));
    EXPECT_EQ(activeIds(bloc.state()), std::vector<Id>{Id::home});
    EXPECT_EQ(bloc.state().activeItemId(), Id::home);
}

TEST_F(LeftNavBlocTest, RouteChangesAfterCloseAreDropped)
{
    LeftNavBloc bloc(makeRoutePath<HomePath>(), std::nullopt);
    bloc.followUsers(currentUser);
    ASSERT_TRUE(waitUntil([&] { return isActive(bloc.state(), Id::home); }));
    bloc.close();
    bloc.onRouteChanged(makeRoutePath<DatasetsPublicPath>());
    signIn(Kind::customer);
    processEvents();
    EXPECT_TRUE(isActive(bloc.state(), Id::home));
}

class LeftNavMenuTest : public frame_test::FrameFixture
{
protected:
    QStringList shownEntries(const LeftNavMenuExpanded &menu)
    {
        QStringList names;
        for (const LeftNavEntryRow *row : menu.findChildren<LeftNavEntryRow *>()) {
            if (row->isHidden())
                continue;
            names << leftNavMenuIdName(row->entry().id) +
                         (row->entry().isEnabled ? "" : " (disabled)");
        }
        return names;
    }
};

TEST_F(LeftNavMenuTest, EntriesFollowTheKindOfUser)
{
    struct Case
    {
        const char *name;
        Kind kind;
        QStringList entries;
    };
    const Case cases[] = {
        {"nobody signed in", Kind::none, {"home"}},
        {"coworker",
         Kind::coworker,
         {"home", "helpCenter", "coworkerHeader", "coworkerTasks", "coworkerLessons",
          "coworkerWallet", "userRankings (disabled)"}},
        {"customer",
         Kind::customer,
         {"home", "datasetsHeader", "datasetsAddNew", "datasetsYourDatasets",
          "datasetsPublicDatasets", "projectsHeader", "projectsAddNew", "projectsYourProjects"}},
        // Analytics starts collapsed: only its header shows.
        {"staff customer",
         Kind::staffCustomer,
         {"home", "datasetsHeader", "datasetsAddNew", "datasetsYourDatasets",
          "datasetsPublicDatasets", "projectsHeader", "projectsAddNew", "projectsYourProjects",
          "analyticsHeader"}},
        {"staff coworker",
         Kind::staffCoworker,
         {"home", "helpCenter", "coworkerHeader", "coworkerTasks", "coworkerLessons",
          "coworkerWallet", "analyticsHeader", "userRankings (disabled)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        signIn(c.kind);
        LeftNavMenuExpanded menu(env);
        EXPECT_EQ(shownEntries(menu), c.entries);
        EXPECT_EQ(menu.width(), LeftNavMenuExpanded::kPanelWidth + 24);
    }
    signIn(Kind::staffCustomer);
    LeftNavMenuExpanded menu(env);
    const auto *analytics =
        menu.findChild<LeftNavEntryRow *>(QStringLiteral("hv-common-left-nav-analyticsHeader"));
    ASSERT_TRUE(analytics);
    EXPECT_TRUE(analytics->entry().showAdminLabel);
    EXPECT_EQ(analytics->entry().children.size(), 5u);
}

TEST_F(LeftNavMenuTest, ChoosingAnEntryTracksSelectsClosesThenNavigates)
{
    signIn(Kind::customer);
    leftNav.add(LeftNavMenuOpeningRequested{});
    ASSERT_TRUE(waitUntil([&] { return leftNav.state().isOpened(); }));
    std::vector<QString> seenWhenNavigating;
    env.go = [&](RoutePathPtr path) {
        calls.push_back("go " + path->fullUrl());
        // Selection and closing were sent (queued) before the navigation runs.
        waitUntil([&] { return !leftNav.state().isOpened(); }, 2000);
        seenWhenNavigating.push_back(leftNav.state().isOpened() ? "open" : "closed");
        seenWhenNavigating.push_back(
            leftNavMenuIdName(leftNav.state().activeItemId().value_or(Id::home)));
    };
    LeftNavMenuExpanded menu(env);
    auto *row = menu.findChild<LeftNavEntryRow *>(
        QStringLiteral("hv-common-left-nav-datasetsYourDatasets"));
    ASSERT_TRUE(row);
    row->tap();
    EXPECT_EQ(calls, (std::vector<QString>{"track left_nav datasetsYourDatasets",
                                           "go " + DatasetsPath(ProfilePath("jane")).fullUrl()}));
    EXPECT_EQ(seenWhenNavigating, (std::vector<QString>{"closed", "datasetsYourDatasets"}));
}

TEST_F(LeftNavMenuTest, CoworkerEntriesMarkThemselvesAndRankingsDoNothing)
{
    signIn(Kind::coworker);
    LeftNavMenuExpanded menu(env);
    auto *wallet =
        menu.findChild<LeftNavEntryRow *>(QStringLiteral("hv-common-left-nav-coworkerWallet"));
    ASSERT_TRUE(wallet);
    wallet->tap();
    EXPECT_EQ(calls, (std::vector<QString>{"track left_nav coworkerWallet",
                                           "open https://payouts.example.test/"}));
    EXPECT_TRUE(waitUntil([&] { return isActive(leftNav.state(), Id::coworkerWallet); }));
    calls.clear();
    auto *rankings =
        menu.findChild<LeftNavEntryRow *>(QStringLiteral("hv-common-left-nav-userRankings"));
    ASSERT_TRUE(waitUntil([&] {
        rankings =
            menu.findChild<LeftNavEntryRow *>(QStringLiteral("hv-common-left-nav-userRankings"));
        return rankings && !rankings->isHidden();
    }));
    rankings->tap();
    EXPECT_TRUE(calls.empty());
}

TEST_F(LeftNavMenuTest, VersionLineAppearsOnceThePackageInformationIsKnown)
{
    std::optional<std::pair<QString, QString>> version;
    env.appVersion = [&] { return version; };
    LeftNavMenuExpanded menu(env);
    EXPECT_FALSE(menu.findChild<QLabel *>(QStringLiteral("hv-common-left-nav-version")));
    version = std::make_pair(QStringLiteral("2.3.1"), QStringLiteral("45"));
    menu.rebuild();
    const auto *label = menu.findChild<QLabel *>(QStringLiteral("hv-common-left-nav-version"));
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->text().contains(QStringLiteral("2.3.1 (45)")));
}

TEST(LeftNavMenuIds, EventsReportBareNamesWhileErrorsNameTheEnumeration)
{
    const std::pair<Id, const char *> cases[] = {
        {Id::home, "home"},
        {Id::imageTo3D, "imageTo3D"},
        {Id::competitions, "competitions"},
        {Id::coworkerWallet, "coworkerWallet"},
        {Id::analyticsHeatmap, "analyticsHeatmap"},
    };
    for (const auto &[id, name] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(leftNavMenuIdName(id), name);
        EXPECT_EQ(menuIdText(id), QStringLiteral("LeftNavMenuId.") + name);
    }
    // One enumeration for the app and the shared records.
    static_assert(std::is_same_v<LeftNavMenuId, kestrum::common::LeftNavMenuId>);
}
