#include "route_guard_test_support.h"

#include "halvane/routing/route_paths.h"
#include "halvane/routing/profile_path.h"

namespace {

using halvane::CurrentRouteInitial;
using halvane::CurrentRouteKnown;
using halvane::CurrentRoutePopRequested;
using halvane::CurrentRoutePushReplacementRequested;
using halvane::CurrentRoutePushRequested;
using halvane::HomePath;
using halvane::LoginPath;
using halvane::makeRoutePath;
using route_guard_test::kPlainUser;
using testing_support::processEvents;
using testing_support::waitUntil;

using RouteGuardTest = route_guard_test::RouteGuardFixture;

TEST_F(RouteGuardTest, AddressWaitsWhileAuthenticationIsUnknown)
{
    EXPECT_EQ(bloc.state(), halvane::CurrentRouteState(CurrentRouteInitial{"/"}));
    open(QStringLiteral("/@u/datasets"));
    ASSERT_TRUE(waitUntil([&] {
        return bloc.state() == halvane::CurrentRouteState(CurrentRouteInitial{"/@u/datasets"});
    }));
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(RouteGuardTest, SignedOutPrivateAddressGoesToLoginAndSignInCarriesTheUserBack)
{
    open(QStringLiteral("/@u/datasets"));
    processEvents();
    signOut();
    const QString login = QStringLiteral("/login?redirect=%2F%40u%2Fdatasets");
    ASSERT_TRUE(shows(login));
    EXPECT_EQ(stackClasses(), QStringList{"LoginPath"});
    const auto *loginPath = dynamic_cast<const LoginPath *>(known()->currentPath().get());
    ASSERT_NE(loginPath, nullptr);
    EXPECT_EQ(loginPath->redirectPath(), QStringLiteral("/@u/datasets"));
    EXPECT_EQ(reported.last(), login);

    signIn(kPlainUser);
    ASSERT_TRUE(shows(QStringLiteral("/@u/datasets")));
    EXPECT_EQ(stackClasses(), (QStringList{"HomePath", "ProfilePath", "DatasetsPath"}));
    EXPECT_EQ(known()->currentIndex, 2);
    EXPECT_EQ(reported.last(), QStringLiteral("/@u/datasets"));
}

TEST_F(RouteGuardTest, SignedOutPublicAddressesStay)
{
    signOut();
    for (const QString &address : {QStringLiteral("/papers/"), QStringLiteral("/")}) {
        SCOPED_TRACE(address.toStdString());
        open(address);
        ASSERT_TRUE(waitUntil([&] {
            return known() && !dynamic_cast<const LoginPath *>(known()->currentPath().get()) &&
                   known()->currentPath()->fullUrl().startsWith(address.left(3));
        }));
    }
}

TEST_F(RouteGuardTest, UnsafeOrLoginRedirectsAfterSignInLandHome)
{
    const struct
    {
        const char *redirect;
    } cases[] = {
        {"//evil.example/x"}, {"https://evil.example/"}, {"/\\evil"}, {"/login"}, {"/coworker"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.redirect);
        route_guard_test::AuthenticationStates auth;
        halvane::CurrentRouteBloc route(auth, nullptr, currentUser, platformNavigation);
        auth.set(halvane::authentication::AuthenticationUnauthenticated{});
        processEvents();
        route.add(halvane::CurrentRouteNewRouteRequested::path(LoginPath(c.redirect),
                                                               halvane::AddToBrowserHistory{}));
        ASSERT_TRUE(
            waitUntil([&] { return std::holds_alternative<CurrentRouteKnown>(route.state()); }));
        if (!currentUser.user())
            signIn(kPlainUser);
        auth.set(halvane::authentication::AuthenticationAuthenticated{});
        ASSERT_TRUE(waitUntil([&] {
            const auto *k = std::get_if<CurrentRouteKnown>(&route.state());
            return k && k->stack.size() == 1 &&
                   dynamic_cast<const HomePath *>(k->currentPath().get());
        }));
    }
}

TEST_F(RouteGuardTest, WaitListedUserSeesTheWaitListOrTheOpenedPublicPageAlone)
{
    signIn(R"({"uid":"u1","handle":"me","in_waitlist":true})");
    open(QStringLiteral("/"));
    ASSERT_TRUE(shows(QStringLiteral("/waitlist")));
    EXPECT_EQ(stackClasses(), QStringList{"WaitListPath"});

    open(QStringLiteral("/@me/datasets"));
    processEvents();
    EXPECT_EQ(stackClasses(), QStringList{"WaitListPath"});

    open(QStringLiteral("/article/abc"));
    ASSERT_TRUE(shows(QStringLiteral("/article/abc")));
    EXPECT_EQ(stackClasses(), QStringList{"ArticlePath"});
}

TEST_F(RouteGuardTest, HandlePickerOnlyForUsersWithoutHandleWhoJoinedAfterTheCutOff)
{
    const struct
    {
        const char *json;
        bool picker;
    } cases[] = {
        {R"({"uid":"u1","handle":"","date_joined":"2026-04-02T00:00:00"})", true},
        {R"({"uid":"u1","date_joined":"2026-04-01T00:00:00.000001"})", true},
        {R"({"uid":"u1","handle":null,"date_joined":"2026-04-01T00:00:00"})", false},
        {R"({"uid":"u1","handle":"me","date_joined":"2026-05-01T00:00:00"})", false},
        {R"({"uid":"u1","handle":""})", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        service.enqueue(testing_support::HttpResponse::json(200, c.json));
        testing_support::runTask(currentUser.getUser());
        processEvents();
        route_guard_test::AuthenticationStates auth;
        halvane::CurrentRouteBloc route(auth, nullptr, currentUser, platformNavigation);
        auth.set(halvane::authentication::AuthenticationAuthenticated{});
        processEvents();
        route.add(
            halvane::CurrentRouteNewRouteRequested{"/@u/datasets", halvane::AddToBrowserHistory{}});
        ASSERT_TRUE(waitUntil([&] {
            const auto *k = std::get_if<CurrentRouteKnown>(&route.state());
            return k && k->currentPath()->fullUrl() != QStringLiteral("/");
        }));
        const auto *k = std::get_if<CurrentRouteKnown>(&route.state());
        EXPECT_EQ(k->currentPath()->className(),
                  c.picker ? QStringLiteral("HandlePickerPath") : QStringLiteral("DatasetsPath"));
    }
}

TEST_F(RouteGuardTest, PushPopAndReplaceKeepThePathsBelowTheCurrentOne)
{
    signIn(kPlainUser);
    open(QStringLiteral("/@u/datasets"));
    ASSERT_TRUE(shows(QStringLiteral("/@u/datasets")));

    bloc.add(CurrentRoutePopRequested{});
    ASSERT_TRUE(waitUntil([&] { return known()->currentIndex == 1; }));
    EXPECT_EQ(known()->stack.size(), 3) << "popped paths stay in the stack";
    EXPECT_EQ(reported.last(), QStringLiteral("/@u"));

    const auto dataset = makeRoutePath<halvane::DatasetOverviewPath>(
        halvane::ProfilePath(QStringLiteral("u")), QStringLiteral("cars"));
    bloc.add(CurrentRoutePushRequested{dataset});
    ASSERT_TRUE(shows(dataset->fullUrl()));
    EXPECT_EQ(stackClasses(), (QStringList{"HomePath", "ProfilePath", "DatasetOverviewPath"}));

    // Replacing with the path just below the current one makes it current, no duplicate.
    bloc.add(CurrentRoutePushReplacementRequested{makeRoutePath<halvane::ProfilePath>("u")});
    ASSERT_TRUE(shows(QStringLiteral("/@u")));
    EXPECT_EQ(stackClasses(), (QStringList{"HomePath", "ProfilePath"}));

    // Pop down to index 0, then a further pop and a replace there are ignored.
    bloc.add(CurrentRoutePopRequested{});
    ASSERT_TRUE(shows(QStringLiteral("/")));
    const halvane::CurrentRouteState atRoot = bloc.state();
    bloc.add(CurrentRoutePopRequested{});
    bloc.add(CurrentRoutePushReplacementRequested{dataset});
    processEvents();
    EXPECT_EQ(bloc.state(), atRoot);
}

TEST_F(RouteGuardTest, UnknownAddressIsAPageOfItsOwn)
{
    signIn(kPlainUser);
    open(QStringLiteral("/no/such/page"));
    ASSERT_TRUE(waitUntil([&] { return known()->currentPath()->fullUrl() != "/"; }));
    EXPECT_EQ(known()->currentPath()->className(), QStringLiteral("UnknownPath"));
}

TEST_F(RouteGuardTest, KnownOrganizationsReadAProfileAddressAgainOnce)
{
    signIn(kPlainUser);
    open(QStringLiteral("/@acme"));
    ASSERT_TRUE(shows(QStringLiteral("/@acme")));
    ASSERT_EQ(known()->currentPath()->className(), QStringLiteral("ProfilePath"));

    bloc.onKnownOrganizationSlugsChanged(QSet<QString>{QStringLiteral("other")});
    processEvents();
    EXPECT_EQ(known()->currentPath()->className(), QStringLiteral("ProfilePath"));

    bloc.onKnownOrganizationSlugsChanged(QSet<QString>{QStringLiteral("acme")});
    ASSERT_TRUE(waitUntil([&] { return known()->currentPath()->className() != "ProfilePath"; }));
    const QString orgClass = known()->currentPath()->className();
    EXPECT_TRUE(orgClass.startsWith(QStringLiteral("Organization"))) << orgClass.toStdString();

    const int reports = int(reported.size());
    bloc.onKnownOrganizationSlugsChanged(QSet<QString>{QStringLiteral("acme")});
    processEvents();
    EXPECT_EQ(reported.size(), reports) << "an identical list reads nothing again";
}

TEST_F(RouteGuardTest, SignOutRequestsLoginWithThePageOnScreen)
{
    signIn(kPlainUser);
    open(QStringLiteral("/@u/datasets"));
    ASSERT_TRUE(shows(QStringLiteral("/@u/datasets")));
    signOut();
    ASSERT_TRUE(shows(QStringLiteral("/login?redirect=%2F%40u%2Fdatasets")));
}

} // namespace
