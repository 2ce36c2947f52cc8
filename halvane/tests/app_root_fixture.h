#pragma once

#include "halvane/app/app_root.h"
#include "halvane/app/app_view.h"
#include "halvane/authentication/authentication_bloc.h"
#include "halvane/frame/left_nav_bloc.h"
#include "halvane/frame/frame_environment.h"
#include "halvane/frame/left_nav_menu_expanded.h"
#include "halvane/frame/toolbar.h"
#include "halvane/i18n/s.h"
#include "halvane/routing/current_route_bloc.h"
#include "halvane/routing/route_paths.h"
#include "halvane/services/theme/theme_bloc.h"
#include "halvane/shell/route_page_frame.h"

#include "kestrum_api/credentials/credential_file_vault.h"
#include "kestrum_api/credentials/credential_store.h"
#include "kestrum_common/localizations/locale.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/sign_in/ui_kit_waitlist.h"
#include "testing/http_test_server.h"
#include "testing/test_helpers.h"

#include <QDir>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

// The whole root against a scripted service, shown through its app view.
namespace app_root_testing {

using halvane::AppRoot;
using halvane::CurrentRouteBloc;
using halvane::CurrentRouteKnown;
using testing_support::HttpResponse;
using testing_support::waitUntil;

constexpr const char *kStaffUser =
    R"({"uid":"abcdef123","username":"ann","first_name":"Ann","last_name":"Lee",)"
    R"("type":"customer","is_staff":true,"handle":"ann","in_waitlist":false,)"
    R"("date_joined":"2025-01-01T00:00:00Z"})";

// The whole root against the service as a real server on 127.0.0.1, shown through its app
// view; signed in as a staff customer unless the service refuses the user.
class AppRootFrameTest : public ::testing::Test
{
protected:
    testing_support::TempTree temp;
    testing_support::HttpTestServer service;
    kestrum::core::PreferencesStore preferences{temp.filePath(QStringLiteral("prefs.ini"))};
    kestrum::core::PreferencesStoreAsync preferencesAsync{
        temp.filePath(QStringLiteral("prefs.ini"))};
    kestrum::core::ManualClock clock;
    std::vector<QUrl> opened;
    std::unique_ptr<AppRoot> root;
    std::unique_ptr<halvane::AppView> view;
    std::optional<halvane::services::AppPackageInfo> packageInfo;

    void SetUp() override
    {
        halvane::S::load(kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
    }
    void start(bool signedIn, const char *user = kStaffUser,
               const QString &landing = QStringLiteral("/"))
    {
        service.route("GET", "/users/me/",
                      signedIn ? HttpResponse::json(200, user)
                               : HttpResponse::json(401, R"({"detail":"no"})"));
        AppRoot::Config config;
        config.preferences = &preferences;
        config.preferencesAsync = &preferencesAsync;
        config.credentials = std::make_unique<kestrum::api::CredentialStore>(
            nullptr, std::make_unique<kestrum::api::CredentialFileVault>(
                         temp.filePath(QStringLiteral("vault"))));
        config.apiBaseUrl = QUrl(service.baseUrl());
        config.clock = &clock;
        config.openUrl = [this](const QUrl &url) { opened.push_back(url); };
        config.packageInfo = packageInfo;
        root = std::make_unique<AppRoot>(std::move(config));
        ASSERT_TRUE(waitUntil([&] {
            const auto &state = root->get<halvane::authentication::AuthenticationBloc>().state();
            return signedIn ? std::holds_alternative<
                                  halvane::authentication::AuthenticationAuthenticated>(state)
                            : std::holds_alternative<
                                  halvane::authentication::AuthenticationUnauthenticated>(state);
        }));
        view.reset(root->createView());
        view->resize(1280, 720);
        view->show();
        // The router asks for the login address once the event loop turns; a signed-in user
        // is carried on from there to the home address.
        const QString settled = signedIn ? landing : QStringLiteral("/login");
        ASSERT_TRUE(waitUntil([&] { return currentAddress() == settled; }))
            << currentAddress().toStdString();
        testing_support::processEvents();
    }
    void TearDown() override
    {
        view.reset();
        root.reset();
    }
    QString currentAddress() const
    {
        const auto *known = std::get_if<CurrentRouteKnown>(&root->get<CurrentRouteBloc>().state());
        return known && known->currentPath() ? known->currentPath()->fullUrl() : QString();
    }
    void request(const QString &address)
    {
        root->get<CurrentRouteBloc>().add(
            halvane::CurrentRouteNewRouteRequested{address, halvane::AddToBrowserHistory{false}});
    }
    void goTo(const QString &address)
    {
        request(address);
        ASSERT_TRUE(waitUntil([&] { return currentAddress() == address; }))
            << currentAddress().toStdString();
    }
    QWidget *keyed(const char *key) const
    {
        return view->findChild<QWidget *>(QString::fromLatin1(key));
    }
    bool shown(const char *key) const
    {
        QWidget *widget = keyed(key);
        return widget && widget->isVisibleTo(view.get());
    }
    // Saves a picture of the window when a folder is named (for looking at the app).
    void grab(const QString &name) const
    {
        const QByteArray folder = qgetenv("HALVANE_SHELL_PNG_DIR");
        if (folder.isEmpty())
            return;
        QDir().mkpath(QString::fromLocal8Bit(folder));
        view->grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name +
                          QStringLiteral(".png"));
    }
};

} // namespace app_root_testing
