#pragma once

// The real app against the local development service as its own process: the identity
// provider, the service and storage are the ones `scripts/run` uses. The app opens the sample
// sequence's address first, as the runner does with an address among its arguments.

#include "halvane/app/app_root.h"
#include "halvane/app/app_view.h"
#include "halvane/authentication/authentication_repository.h"
#include "halvane/datasets/sequences/page/routed/sequence_detail_page.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/i18n/s.h"
#include "halvane/login/login_pages.h"
#include "halvane/login/otp_login_form_base.h"
#include "halvane/routing/current_route_bloc.h"

#include "kestrum_api/credentials/credential_file_vault.h"
#include "kestrum_api/credentials/credential_store.h"
#include "kestrum_api/models/user_type.h"
#include "kestrum_common/login/auth_otp_login_repository.h"
#include "kestrum_common/localizations/locale.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/time/clock.h"
#include "testing/local_service_process.h"
#include "testing/task_runner.h"
#include "testing/test_helpers.h"

#include <QLineEdit>
#include <QNetworkAccessManager>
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
    // Signs in as the service's user through the coworker login page, as a user does; false when
    // a step of the form does not show in time.
    [[nodiscard]] bool signInThroughLoginPage()
    {
        halvane::login::LoginPage *customer = nullptr;
        if (!testing_support::waitUntil(
                [&] { return (customer = view->findChild<halvane::login::LoginPage *>()); }, 15000))
            return false;
        click(customer->findChild<QWidget *>(QStringLiteral("hv-login-switch-button")));
        halvane::login::CoworkerLoginPage *page = nullptr;
        if (!testing_support::waitUntil([&] {
                page = view->findChild<halvane::login::CoworkerLoginPage *>();
                return page && page->isVisible();
            }))
            return false;
        QTest::keyClicks(page->findChild<QLineEdit *>(QStringLiteral("hv-login-email-field")),
                         service.email());
        testing_support::processEvents();
        click(page->findChild<QWidget *>(QStringLiteral("hv-login-send-code-button")));
        auto *host = page->findChild<halvane::login::OtpLoginFormBase *>();
        if (!host || !testing_support::waitUntil([&] { return host->isOnCodeStep(); }, 10000))
            return false;
        typeCode(page, service.code());
        return true;
    }
    void signIn() { ASSERT_TRUE(signInThroughLoginPage()); }
    // Signs in with the service's code straight through the identity provider and the
    // authentication repository, once the route guard shows the sign-in page: quicker where the
    // form is not what a test looks at. False when the sign-in page does not show in time.
    [[nodiscard]] bool signInWithCode()
    {
        if (!testing_support::waitUntil(
                [&] { return view->findChild<halvane::login::LoginPage *>() != nullptr; }, 15000))
            return false;
        QNetworkAccessManager network;
        kestrum::common::EmailLoginRepository provider(
            network, kestrum::common::OtpIdentityProvider::fromDomain(
                         service.identityDomain(), QStringLiteral("local-client-id")));
        const auto tokens =
            testing_support::runTask(provider.validateCode(service.code(), service.email()));
        testing_support::runTask(
            root->get<halvane::authentication::AuthenticationRepository>().loginWithIdToken(
                tokens.idToken, kestrum::api::UserType::coworker));
        return true;
    }
    // The sample sequence's page and its viewer once the viewer shows with its components; both
    // null when it does not show in time.
    struct SampleViewer
    {
        halvane::sequences::DatasetSequenceDetailPageState *page = nullptr;
        halvane::sequences::SequenceViewerWidget *viewer = nullptr;
    };
    [[nodiscard]] SampleViewer waitForSampleViewer(int timeoutMs = 30000)
    {
        SampleViewer sample;
        const bool shown = testing_support::waitUntil(
            [&] {
                sample.page =
                    view->findChild<halvane::sequences::DatasetSequenceDetailPageState *>();
                sample.viewer =
                    sample.page
                        ? sample.page->findChild<halvane::sequences::SequenceViewerWidget *>()
                        : nullptr;
                return sample.viewer && sample.viewer->isVisible() &&
                       sample.viewer->componentsCreated();
            },
            timeoutMs);
        return shown ? sample : SampleViewer{};
    }
    static void typeCode(QWidget *page, const QString &code)
    {
        for (int i = 0; i < code.size(); ++i)
            QTest::keyClicks(page->findChild<QLineEdit *>(QStringLiteral("hv-otp-digit-%1").arg(i)),
                             code.mid(i, 1));
    }
};

} // namespace app_local_service_test
