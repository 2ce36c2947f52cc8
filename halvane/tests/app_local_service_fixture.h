#pragma once

// The real app against the local development service as its own process: the identity
// provider, the service and storage are the ones `scripts/run` uses. The app opens the sample
// sequence's address first, as the runner does with an address among its arguments.

#include "halvane/app/app_root.h"
#include "halvane/app/app_view.h"
#include "halvane/i18n/s.h"
#include "halvane/login/login_pages.h"
#include "halvane/login/otp_login_form_base.h"
#include "halvane/routing/current_route_bloc.h"

#include "kestrum_api/credentials/credential_file_vault.h"
#include "kestrum_api/credentials/credential_store.h"
#include "kestrum_common/localizations/locale.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/time/clock.h"
#include "testing/local_service_process.h"
#include "testing/test_helpers.h"

#include <QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace app_local_service_test {

class AppAgainstLocalServiceTest : public ::testing::Test
{
protected:
    testing_support::TempTree temp;
    testing_support::LocalServiceProcess service;
    kestrum::core::PreferencesStore preferences{temp.filePath(QStringLiteral("prefs.ini"))};
    kestrum::core::PreferencesStoreAsync preferencesAsync{
        temp.filePath(QStringLiteral("prefs.ini"))};
    kestrum::core::ManualClock clock;
    std::unique_ptr<halvane::AppRoot> root;
    std::unique_ptr<halvane::AppView> view;

    // What a test changes in the root's configuration before the root is made.
    virtual void adjustConfig(halvane::AppRoot::Config &config) { (void)config; }

    void SetUp() override
    {
        halvane::S::load(kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
        ASSERT_TRUE(service.start()) << service.errorText().toStdString();
        halvane::AppRoot::Config config;
        config.preferences = &preferences;
        config.preferencesAsync = &preferencesAsync;
        config.credentials = std::make_unique<kestrum::api::CredentialStore>(
            nullptr, std::make_unique<kestrum::api::CredentialFileVault>(
                         temp.filePath(QStringLiteral("vault"))));
        config.apiBaseUrl = service.serviceUrl();
        // Built from the domain as the deployment gives it: a loopback domain is plain HTTP.
        config.identityProvider = kestrum::common::OtpIdentityProvider::fromDomain(
            service.identityDomain(), QStringLiteral("local-client-id"));
        config.clock = &clock;
        config.openUrl = [](const QUrl &) {};
        config.firstRoute = service.sampleAddress();
        adjustConfig(config);
        root = std::make_unique<halvane::AppRoot>(std::move(config));
        view.reset(root->createView());
        view->resize(1280, 720);
        view->show();
    }
    void TearDown() override
    {
        view.reset();
        root.reset();
    }
    QString currentAddress() const
    {
        const auto *known = std::get_if<halvane::CurrentRouteKnown>(
            &root->get<halvane::CurrentRouteBloc>().state());
        return known && known->currentPath() ? known->currentPath()->fullUrl() : QString();
    }
    void click(QWidget *widget) const
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    // Signs in as the service's user through the coworker login page, as a user does.
    void signIn()
    {
        halvane::login::LoginPage *customer = nullptr;
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return (customer = view->findChild<halvane::login::LoginPage *>()); }, 15000));
        click(customer->findChild<QWidget *>(QStringLiteral("hv-login-switch-button")));
        halvane::login::CoworkerLoginPage *page = nullptr;
        ASSERT_TRUE(testing_support::waitUntil([&] {
            page = view->findChild<halvane::login::CoworkerLoginPage *>();
            return page && page->isVisible();
        }));
        QTest::keyClicks(page->findChild<QLineEdit *>(QStringLiteral("hv-login-email-field")),
                         service.email());
        testing_support::processEvents();
        click(page->findChild<QWidget *>(QStringLiteral("hv-login-send-code-button")));
        auto *host = page->findChild<halvane::login::OtpLoginFormBase *>();
        ASSERT_TRUE(testing_support::waitUntil([&] { return host->isOnCodeStep(); }, 10000));
        typeCode(page, service.code());
    }
    static void typeCode(QWidget *page, const QString &code)
    {
        for (int i = 0; i < code.size(); ++i)
            QTest::keyClicks(page->findChild<QLineEdit *>(QStringLiteral("hv-otp-digit-%1").arg(i)),
                             code.mid(i, 1));
    }
};

} // namespace app_local_service_test
