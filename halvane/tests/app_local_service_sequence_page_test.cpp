// The real app against the local service process: sign in, open the sample sequence's address
// and see the sequence page load its frames; pictures of it in light and dark mode.

#include "halvane/app/app_root.h"
#include "halvane/app/app_view.h"
#include "halvane/datasets/sequences/page/sequence_frames_overview.h"
#include "halvane/datasets/sequences/page/routed/sequence_detail_page.h"
#include "halvane/i18n/s.h"
#include "halvane/login/login_pages.h"
#include "halvane/login/otp_login_form_base.h"
#include "halvane/routing/current_route_bloc.h"
#include "halvane/routing/platform_navigation_service.h"
#include "halvane/services/theme/theme_bloc.h"

#include "kestrum_api/credentials/credential_file_vault.h"
#include "kestrum_api/credentials/credential_store.h"
#include "kestrum_common/localizations/locale.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/time/clock.h"
#include "testing/local_service_process.h"
#include "testing/test_helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

using halvane::AppRoot;
using halvane::CurrentRouteBloc;
using halvane::CurrentRouteKnown;
using testing_support::waitUntil;

class AppLocalServiceSequencePageTest : public ::testing::Test
{
protected:
    testing_support::TempTree temp;
    testing_support::LocalServiceProcess service;
    kestrum::core::PreferencesStore preferences{temp.filePath(QStringLiteral("prefs.ini"))};
    kestrum::core::PreferencesStoreAsync preferencesAsync{
        temp.filePath(QStringLiteral("prefs.ini"))};
    kestrum::core::ManualClock clock;
    std::unique_ptr<AppRoot> root;
    std::unique_ptr<halvane::AppView> view;

    void SetUp() override
    {
        halvane::S::load(kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
        ASSERT_TRUE(service.start()) << service.errorText().toStdString();
        AppRoot::Config config;
        config.preferences = &preferences;
        config.preferencesAsync = &preferencesAsync;
        config.credentials = std::make_unique<kestrum::api::CredentialStore>(
            nullptr, std::make_unique<kestrum::api::CredentialFileVault>(
                         temp.filePath(QStringLiteral("vault"))));
        config.apiBaseUrl = service.serviceUrl();
        config.identityProvider = kestrum::common::OtpIdentityProvider::fromDomain(
            service.identityDomain(), QStringLiteral("local-client-id"));
        config.clock = &clock;
        config.openUrl = [](const QUrl &) {};
        config.firstRoute = service.sampleAddress();
        root = std::make_unique<AppRoot>(std::move(config));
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
        const auto *known = std::get_if<CurrentRouteKnown>(&root->get<CurrentRouteBloc>().state());
        return known && known->currentPath() ? known->currentPath()->fullUrl() : QString();
    }
    void click(QWidget *widget) const
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    void signIn()
    {
        halvane::login::LoginPage *customer = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] { return (customer = view->findChild<halvane::login::LoginPage *>()); }, 15000));
        click(customer->findChild<QWidget *>(QStringLiteral("hv-login-switch-button")));
        halvane::login::CoworkerLoginPage *page = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            page = view->findChild<halvane::login::CoworkerLoginPage *>();
            return page && page->isVisible();
        }));
        QTest::keyClicks(page->findChild<QLineEdit *>(QStringLiteral("hv-login-email-field")),
                         service.email());
        testing_support::processEvents();
        click(page->findChild<QWidget *>(QStringLiteral("hv-login-send-code-button")));
        auto *host = page->findChild<halvane::login::OtpLoginFormBase *>();
        ASSERT_TRUE(waitUntil([&] { return host->isOnCodeStep(); }, 10000));
        const QString code = service.code();
        for (int i = 0; i < code.size(); ++i)
            QTest::keyClicks(page->findChild<QLineEdit *>(QStringLiteral("hv-otp-digit-%1").arg(i)),
                             code.mid(i, 1));
    }
    QImage pictureIn(halvane::services::ThemeMode mode)
    {
        root->get<halvane::services::ThemeBloc>().add(halvane::services::ThemeChanged{mode});
        testing_support::processEvents(20);
        QTest::qWait(400);
        return view->grab().toImage();
    }
};

TEST_F(AppLocalServiceSequencePageTest, SignedInTheSampleSequenceOpensWithItsFrames)
{
    const QString sample = service.sampleAddress();
    signIn();
    ASSERT_TRUE(waitUntil([&] { return currentAddress().startsWith(sample); }, 15000))
        << currentAddress().toStdString();

    halvane::sequences::DatasetSequenceDetailPageState *page = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            return (page = view->findChild<halvane::sequences::DatasetSequenceDetailPageState *>());
        },
        15000));
    halvane::sequences::SequenceFramesOverview *frames = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            frames = page->findChild<halvane::sequences::SequenceFramesOverview *>();
            return frames && frames->isVisible() && frames->loadedFrameCount() > 0 &&
                   frames->shownPointCount() > 0;
        },
        30000));

    // The opening mode goes into the address half a second later, without leaving the page.
    clock.advance(std::chrono::milliseconds(500));
    const auto &platform = root->get<halvane::PlatformNavigationService>();
    ASSERT_TRUE(waitUntil([&] {
        return platform.lastLocation().toString() == sample + "?page_mode=viewerCuboid";
    })) << platform.lastLocation().toString().toStdString();
    EXPECT_EQ(currentAddress(), sample) << "the route itself stays";
    EXPECT_EQ(view->findChild<halvane::sequences::DatasetSequenceDetailPageState *>(), page);

    ASSERT_TRUE(waitUntil([&] { return frames->loadedFrameCount() == 5; }, 30000))
        << frames->loadedFrameCount();
    // The frame of the address (none: the first) once it is in.
    EXPECT_EQ(frames->shownFrameIndex(), 0);
    const QImage light = pictureIn(halvane::services::ThemeMode::light);
    const QImage dark = pictureIn(halvane::services::ThemeMode::dark);
    ASSERT_FALSE(light.isNull());
    const QString folder = QCoreApplication::applicationDirPath() + "/sequence_page_screenshots";
    QDir().mkpath(folder);
    ASSERT_TRUE(light.save(folder + "/sequence_page_light.png"));
    ASSERT_TRUE(dark.save(folder + "/sequence_page_dark.png"));
    EXPECT_NE(light.pixelColor(640, 700), dark.pixelColor(640, 700));
}

} // namespace
