#include "halvane/tests/app_root_fixture.h"
#include "halvane/frame/left_nav_bloc.h"
#include "halvane/frame/frame_environment.h"
#include "halvane/routing/navigation_history_cubit.h"
#include "halvane/frame/left_nav_menu_expanded.h"
#include "halvane/frame/toolbar.h"
#include "halvane/routing/route_paths.h"
#include "halvane/services/theme/theme_bloc.h"
#include "kestrum_ui_kit/sign_in/ui_kit_waitlist.h"

#include <QTest>

namespace {

using namespace app_root_testing;
using testing_support::HttpResponse;
using testing_support::waitUntil;

TEST_F(AppRootFrameTest, PageShownThroughTheAppViewGetsTheToolbarAndLeftNavigation)
{
    start(true);
    goTo(QStringLiteral("/page_frame_non_scrollable"));
    ASSERT_TRUE(waitUntil(
        [&] { return shown("hv-page-frame-toolbar") && shown("hv-page-frame-left-navigation"); }));
    // The app's own toolbar and menu, not the plain bar of a frame without them. The frame
    // rebuilds its toolbar when its state settles, so look for the one that stays shown.
    halvane::frame::Toolbar *toolbar = nullptr;
    EXPECT_TRUE(waitUntil([&] {
        toolbar = nullptr;
        for (auto *candidate :
             keyed("hv-page-frame-toolbar")->findChildren<halvane::frame::Toolbar *>())
            if (candidate->isVisibleTo(view.get()))
                toolbar = candidate;
        return toolbar != nullptr;
    }));
    ASSERT_NE(toolbar, nullptr);
    EXPECT_TRUE(toolbar->isVisibleTo(view.get()));
    EXPECT_NE(
        qobject_cast<halvane::frame::LeftNavMenuExpanded *>(keyed("hv-page-frame-left-navigation")),
        nullptr);
    // The staff banner marks the signed-in staff user.
    EXPECT_TRUE(waitUntil([&] { return shown("hv-page-frame-border-banner"); }));
    testing_support::processEvents();
    grab(QStringLiteral("page_frame_demo"));
}

TEST_F(AppRootFrameTest, LoginPageHasNeitherToolbarNorBanner)
{
    start(false);
    ASSERT_TRUE(waitUntil([&] { return currentAddress() == QStringLiteral("/login"); }));
    ASSERT_TRUE(waitUntil([&] { return shown("hv-page-frame-left-navigation"); }));
    EXPECT_FALSE(shown("hv-page-frame-toolbar"));
    EXPECT_FALSE(shown("hv-page-frame-border-banner"));
    testing_support::processEvents();
    grab(QStringLiteral("login"));
}

TEST_F(AppRootFrameTest, WaitListedUserSeesTheWaitListCardWhoseLogoutSignsOut)
{
    service.route("POST", "/users/logout/", HttpResponse::json(200, "{}"));
    start(true,
          R"({"uid":"w1","username":"wait","type":"customer","handle":"wait",)"
          R"("in_waitlist":true,"date_joined":"2025-01-01T00:00:00Z"})",
          QStringLiteral("/login"));
    // The login address is public, so a user on the wait list may stay there; any other
    // address brings the wait-list page.
    request(QStringLiteral("/@wait/datasets"));
    ASSERT_TRUE(waitUntil([&] { return currentAddress() == QStringLiteral("/waitlist"); }))
        << currentAddress().toStdString();
    kestrum::ui_kit::UIKitWaitlist *card = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        card = view->findChild<kestrum::ui_kit::UIKitWaitlist *>();
        return card && card->isVisibleTo(view.get());
    }));
    EXPECT_FALSE(shown("hv-page-frame-toolbar")) << "the page has no other control";
    auto *logout = card->logoutButton();
    ASSERT_NE(logout, nullptr);
    QTest::mouseClick(logout, Qt::LeftButton, {}, logout->rect().center());
    EXPECT_TRUE(waitUntil([&] { return currentAddress().startsWith(QStringLiteral("/login")); }))
        << currentAddress().toStdString();
    bool loggedOut = false;
    for (const auto &request : service.requests())
        loggedOut = loggedOut || request.path == "/users/logout/";
    EXPECT_TRUE(loggedOut);
}

TEST_F(AppRootFrameTest, FrameOperationsReachTheRootsHolders)
{
    start(true);
    const halvane::frame::FrameEnvironment env = root->frameEnvironment();
    ASSERT_TRUE(env.go && env.stepBack && env.stepForward && env.changeTheme && env.themeMode);

    // Navigation goes through the route state; back and forward walk the history. The history
    // records a page after the route state shows it, so each step waits for both.
    ASSERT_FALSE(env.history.isNull());
    const auto shownAndRecorded = [&](const QString &address) {
        return waitUntil([&] {
            const auto recorded = env.history->state().currentPath();
            return currentAddress() == address && recorded && recorded->fullUrl() == address;
        });
    };
    const QString fixed = QStringLiteral("/page_frame_non_scrollable");
    const QString scrolling = QStringLiteral("/page_frame_scrollable");
    env.go(halvane::makeRoutePath<halvane::NonScrollablePageFrameDemoPath>());
    ASSERT_TRUE(shownAndRecorded(fixed)) << currentAddress().toStdString();
    env.go(halvane::makeRoutePath<halvane::ScrollablePageFrameDemoPath>());
    ASSERT_TRUE(shownAndRecorded(scrolling)) << currentAddress().toStdString();
    env.stepBack();
    EXPECT_TRUE(shownAndRecorded(fixed)) << currentAddress().toStdString();
    env.stepForward();
    EXPECT_TRUE(shownAndRecorded(scrolling)) << currentAddress().toStdString();
    env.stepBack();
    ASSERT_TRUE(shownAndRecorded(fixed));

    // The left navigation follows the route on screen.
    auto &leftNav = root->get<halvane::LeftNavBloc>();
    EXPECT_TRUE(waitUntil([&] {
        return leftNav.currentRoute() &&
               leftNav.currentRoute()->fullUrl() == QStringLiteral("/page_frame_non_scrollable");
    }));

    // The theme choice is the root's theme state.
    env.changeTheme(halvane::frame::FrameThemeMode::dark);
    EXPECT_TRUE(waitUntil([&] {
        return root->get<halvane::services::ThemeBloc>().state().mode ==
               halvane::services::ThemeMode::dark;
    }));
    EXPECT_EQ(env.themeMode(), halvane::frame::FrameThemeMode::dark);

    // Outside pages open through the root's opener.
    env.openExternalUrl(QUrl(QStringLiteral("https://example.test/x")));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), QUrl(QStringLiteral("https://example.test/x")));

    // The profile menu's sign-out ends the session at the service and lands on the login.
    service.route("POST", "/users/logout/", HttpResponse::json(200, "{}"));
    ASSERT_TRUE(env.logout);
    env.logout();
    EXPECT_TRUE(waitUntil([&] { return currentAddress().startsWith(QStringLiteral("/login")); }))
        << currentAddress().toStdString();
    bool loggedOut = false;
    for (const auto &request : service.requests())
        loggedOut = loggedOut || request.path == "/users/logout/";
    EXPECT_TRUE(loggedOut);
}

} // namespace
