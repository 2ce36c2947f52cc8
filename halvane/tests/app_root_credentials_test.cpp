#include "halvane/tests/app_root_fixture.h"

#include "kestrum_api/tests/credentials_test_support.h"

namespace {

using namespace app_root_testing;

class AppRootCredentialsTest : public AppRootFrameTest
{
};

// A secret service that never answers must not hold the start: the app shows its progress
// indicator while it waits, keeps handling events, and goes on with the fallback file once
// the service's answer limit has passed.
TEST_F(AppRootCredentialsTest, AStuckSecretServiceShowsProgressThenFallsBackInBoundedTime)
{
    service.route("GET", "/users/me/", HttpResponse::json(401, R"({"detail":"no"})"));
    int asked = 0;
    auto stuck = std::make_unique<kestrum::api::test::NeverAnsweringVault>();
    stuck->asked = &asked;
    AppRoot::Config config;
    config.preferences = &preferences;
    config.preferencesAsync = &preferencesAsync;
    config.credentials = std::make_unique<kestrum::api::CredentialStore>(
        std::move(stuck),
        std::make_unique<kestrum::api::CredentialFileVault>(temp.filePath(QStringLiteral("vault"))),
        clock, kestrum::api::CredentialStore::kPrimaryAnswerLimit);
    config.apiBaseUrl = QUrl(service.baseUrl());
    config.clock = &clock;
    config.openUrl = [this](const QUrl &url) { opened.push_back(url); };
    root = std::make_unique<AppRoot>(std::move(config));
    view.reset(root->createView());
    view->resize(1280, 720);
    view->show();

    ASSERT_TRUE(waitUntil([&] { return asked > 0; }));
    // Events still flow while the read waits: a posted call runs.
    bool posted = false;
    QMetaObject::invokeMethod(
        view.get(), [&posted] { posted = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(waitUntil([&] { return posted; }, 1000));
    EXPECT_TRUE(shown("hv-app-container-loading"));
    EXPECT_TRUE(std::holds_alternative<halvane::authentication::AuthenticationUnknown>(
        root->get<halvane::authentication::AuthenticationBloc>().state()));

    clock.advance(kestrum::api::CredentialStore::kPrimaryAnswerLimit);
    ASSERT_TRUE(waitUntil([&] { return currentAddress() == QStringLiteral("/login"); }))
        << currentAddress().toStdString();
    EXPECT_FALSE(shown("hv-app-container-loading"));
    EXPECT_TRUE(root->get<kestrum::api::CredentialStore>().usesFallback());
}

} // namespace
