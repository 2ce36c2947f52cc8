#include "halvane/app/app_root.h"
#include "halvane/app/app_view.h"
#include "halvane/common/notifications/notifications.h"
#include "halvane/authentication/authentication_bloc.h"
#include "halvane/i18n/s.h"
#include "halvane/login/otp_login_form_base.h"
#include "halvane/login/login_pages.h"
#include "halvane/login/login_services.h"
#include "halvane/routing/current_route_bloc.h"
#include "halvane/routing/navigation.h"

#include "kestrum_api/credentials/credential_file_vault.h"
#include "kestrum_api/credentials/credential_store.h"
#include "kestrum_common/localizations/locale.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "platform/deep_link/deep_link_channel.h"
#include "testing/http_test_server.h"
#include "testing/test_helpers.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

using halvane::AppRoot;
using halvane::CurrentRouteBloc;
using halvane::CurrentRouteKnown;
using testing_support::HttpResponse;
using testing_support::waitUntil;

// The whole root composition against the service and the identity provider as real servers
// on 127.0.0.1, with preferences and credentials in a temporary folder.
class AppEndToEndTest : public ::testing::Test
{
protected:
    testing_support::TempTree temp;
    testing_support::HttpTestServer service;
    testing_support::HttpTestServer provider;
    kestrum::core::PreferencesStore preferences{temp.filePath(QStringLiteral("prefs.ini"))};
    kestrum::core::PreferencesStoreAsync preferencesAsync{
        temp.filePath(QStringLiteral("prefs.ini"))};
    kestrum::core::ManualClock clock;
    std::vector<QUrl> opened;
    std::unique_ptr<AppRoot> root;

    void SetUp() override
    {
        halvane::S::load(kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
        service.route("GET", "/users/me/", HttpResponse::json(401, R"({"detail":"no"})"));
    }
    void start(platform::DeepLinkChannel *links = nullptr, std::optional<QUrl> initial = {})
    {
        AppRoot::Config config;
        config.preferences = &preferences;
        config.preferencesAsync = &preferencesAsync;
        config.credentials = std::make_unique<kestrum::api::CredentialStore>(
            nullptr, std::make_unique<kestrum::api::CredentialFileVault>(
                         temp.filePath(QStringLiteral("vault"))));
        config.apiBaseUrl = QUrl(service.baseUrl());
        config.identityProvider = kestrum::common::OtpIdentityProvider{
            provider.url(), QStringLiteral("client-1"), QStringLiteral("aud")};
        config.clock = &clock;
        config.openUrl = [this](const QUrl &url) { opened.push_back(url); };
        config.deepLinks = links;
        config.initialLink = std::move(initial);
        root = std::make_unique<AppRoot>(std::move(config));
        ASSERT_TRUE(waitUntil([&] {
            return std::holds_alternative<halvane::authentication::AuthenticationUnauthenticated>(
                root->get<halvane::authentication::AuthenticationBloc>().state());
        }));
    }
    QString currentAddress() const
    {
        const auto *known = std::get_if<CurrentRouteKnown>(&root->get<CurrentRouteBloc>().state());
        return known && known->currentPath() ? known->currentPath()->fullUrl() : QString();
    }
    // The requests to one path, in arrival order (the app also polls other endpoints, such
    // as the maintenance status, from start-up on).
    std::vector<testing_support::HttpRequest> requestsTo(const QByteArray &path) const
    {
        std::vector<testing_support::HttpRequest> found;
        for (const auto &request : service.requests())
            if (request.path == path)
                found.push_back(request);
        return found;
    }
    void go(const QString &address)
    {
        root->get<CurrentRouteBloc>().add(
            halvane::CurrentRouteNewRouteRequested{address, halvane::AddToBrowserHistory{false}});
    }
};

TEST_F(AppEndToEndTest, CoworkerSignsInByEmailCodeAndLandsOnTheRedirect)
{
    service.route("POST", "/coworkers/email-exists/",
                  HttpResponse::json(200, R"({"email":"ann@work.co","exists":true})"));
    service.route(
        "POST", "/users/login/",
        HttpResponse::json(200, R"({"id_token":"service-token","user":{"uid":"u1",)"
                                R"("username":"ann","type":"coworker","handle":"ann",)"
                                R"("in_waitlist":false,"date_joined":"2025-01-01T00:00:00Z"}})"));
    provider.route("POST", "/passwordless/start", HttpResponse::json(200, "{}"));
    provider.route("POST", "/oauth/token",
                   HttpResponse::json(200, R"({"id_token":"provider-id","refresh_token":"r"})"));
    start();
    // The app view hosts the router: it starts at the login address and shows the login
    // pages the page table builds.
    std::unique_ptr<halvane::AppView> view(root->createView());
    view->resize(1280, 720);
    view->show();
    ASSERT_TRUE(waitUntil([&] { return currentAddress() == QStringLiteral("/login"); }))
        << currentAddress().toStdString();
    ASSERT_TRUE(waitUntil([&] { return view->findChild<halvane::login::LoginPage *>(); }));
    const QPointer<halvane::login::LoginPage> withoutRedirect =
        view->findChild<halvane::login::LoginPage *>();

    go(QStringLiteral("/@u/datasets"));
    ASSERT_TRUE(waitUntil([&] {
        return currentAddress() == QStringLiteral("/login?redirect=%2F%40u%2Fdatasets");
    })) << currentAddress().toStdString();

    // The customer page switches to the coworker page keeping the redirect. The page of the
    // new address replaces the one built for "/login" once the route state has changed.
    halvane::login::LoginPage *customer = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (auto *page : view->findChildren<halvane::login::LoginPage *>())
            if (page != withoutRedirect && page->isVisible())
                customer = page;
        return customer != nullptr;
    }));
    // Pages reach the app's navigation and notification operations.
    EXPECT_NE(halvane::Navigation::of(customer), nullptr);
    EXPECT_NE(halvane::Notifications::of(customer), nullptr);
    auto *switchButton = customer->findChild<QWidget *>(QStringLiteral("hv-login-switch-button"));
    ASSERT_NE(switchButton, nullptr);
    QTest::mouseClick(switchButton, Qt::LeftButton, {}, switchButton->rect().center());
    ASSERT_TRUE(waitUntil([&] {
        return currentAddress() == QStringLiteral("/coworker?redirect=%2F%40u%2Fdatasets");
    })) << currentAddress().toStdString();
    halvane::login::CoworkerLoginPage *coworker = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        coworker = view->findChild<halvane::login::CoworkerLoginPage *>();
        return coworker && coworker->isVisible();
    }));
    auto &page = *coworker;
    auto *email = page.findChild<QLineEdit *>(QStringLiteral("hv-login-email-field"));
    ASSERT_NE(email, nullptr);
    QTest::keyClicks(email, QStringLiteral("ann@work.co"));
    testing_support::processEvents();
    auto *send = page.findChild<QWidget *>(QStringLiteral("hv-login-send-code-button"));
    QTest::mouseClick(send, Qt::LeftButton, {}, send->rect().center());
    auto *host = page.findChild<halvane::login::OtpLoginFormBase *>();
    ASSERT_TRUE(waitUntil([&] { return host->isOnCodeStep(); }));
    for (int i = 0; i < 6; ++i)
        QTest::keyClicks(page.findChild<QLineEdit *>(QStringLiteral("hv-otp-digit-%1").arg(i)),
                         QString::number(i + 1));

    ASSERT_TRUE(waitUntil([&] { return currentAddress() == QStringLiteral("/@u/datasets"); }))
        << currentAddress().toStdString();
    const auto logins = requestsTo("/users/login/");
    ASSERT_EQ(logins.size(), 1u);
    const auto &login = logins.back();
    EXPECT_EQ(login.query, "type=coworker");
    EXPECT_TRUE(login.body.contains("id_token=provider-id"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(AppEndToEndTest, SecondLaunchLinkSignsInOnlyAfterABrowserSignInAndBringsTheWindowForward)
{
    service.route(
        "POST", "/users/login/",
        HttpResponse::json(200, R"({"id_token":"service-token","user":{"uid":"c1",)"
                                R"("type":"customer","handle":"cu",)"
                                R"("in_waitlist":false,"date_joined":"2025-01-01T00:00:00Z"}})"));
    const QString name =
        QStringLiteral("halvane-e2e-") + QUuid::createUuid().toString(QUuid::Id128);
    platform::DeepLinkChannel running(name, QStringLiteral("com.halvane.desktop"));
    ASSERT_TRUE(running.listen());
    // A link in the start-up arguments that nobody asked for is ignored.
    start(&running, QUrl(QStringLiteral("com.halvane.desktop://login?id_token=forged")));
    std::unique_ptr<halvane::AppView> view(root->createView());
    view->show();
    view->showMinimized();
    testing_support::processEvents();
    // Only the start-up user check: the forged link signed nobody in.
    EXPECT_EQ(requestsTo("/users/me/").size(), 1u);
    EXPECT_TRUE(requestsTo("/users/login/").empty());

    platform::DeepLinkChannel secondLaunch(name, QStringLiteral("com.halvane.desktop"));
    const QUrl link(QStringLiteral("com.halvane.desktop://login?id_token=from-browser"));
    ASSERT_TRUE(secondLaunch.handToRunningInstance(link));
    ASSERT_TRUE(waitUntil([&] { return !view->isMinimized(); }));
    testing_support::processEvents();
    EXPECT_EQ(requestsTo("/users/me/").size(), 1u);
    EXPECT_TRUE(requestsTo("/users/login/").empty());

    // After the customer started a browser sign-in, the same link signs in.
    halvane::login::LoginPage page(root->get<halvane::login::LoginServices>(), QString());
    page.resize(1280, 720);
    page.show();
    auto *google =
        page.findChild<kestrum::ui_kit::UIKitPushButton *>(QStringLiteral("hv-login-google"));
    QTest::mouseClick(google, Qt::LeftButton, {}, google->rect().center());
    ASSERT_TRUE(waitUntil([&] { return opened.size() == 1; }));
    EXPECT_TRUE(opened.front().toString().contains(QStringLiteral("connection=google-oauth2")));
    ASSERT_TRUE(secondLaunch.handToRunningInstance(link));
    ASSERT_TRUE(waitUntil([&] {
        return std::holds_alternative<halvane::authentication::AuthenticationAuthenticated>(
            root->get<halvane::authentication::AuthenticationBloc>().state());
    }));
    const auto logins = requestsTo("/users/login/");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_TRUE(logins.back().body.contains("id_token=from-browser"));
    EXPECT_EQ(logins.back().query, "type=customer");
}

} // namespace
