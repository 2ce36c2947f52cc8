#include "halvane/tests/app_root_fixture.h"

#include "halvane/app/common_navigator_hv.h"
#include "halvane/datasets/sequences/cubit/metrics_loader_cubit.h"
#include "halvane/i18n/i18n_bloc.h"
#include "halvane/login/login_pages.h"
#include "halvane/login/login_services.h"
#include "halvane/pages/page_services.h"
#include "halvane/routing/route_paths.h"
#include "halvane/services/maintenance/maintenance_cubit.h"
#include "halvane/shared_widgets/common_user_provider.h"
#include "halvane/shared_widgets/network_image_loader.h"
#include "halvane/shared_widgets/shared_texture_pool.h"
#include "halvane/users/current_user_repository.h"

#include "kestrum_api/extensions/swagger.h"
#include "kestrum_common/records/model_cache.h"
#include "kestrum_common/utils/all_trainings_passed_switch.h"
#include "kestrum_common/utils/common_app_interfaces.h"
#include "kestrum_common/utils/debug_cubit.h"
#include "kestrum_common/utils/sequence_file_cache.h"
#include "kestrum_core/settings/settings.h"
#include "kestrum_ui_kit/cards/network_image_cache.h"
#include "kestrum_ui_kit/dialogs/ks_dialog.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_video_player/video_player_platform.h"
#include "platform/animation/animation_runtime.h"
#include "testing/task_runner.h"

#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QTest>

namespace {

using namespace app_root_testing;

// What the root hands to the pages and shared views, seen through its app view.
class AppRootServicesTest : public AppRootFrameTest
{
};

TEST_F(AppRootServicesTest, LoginServicesReferToTheRootsOwnObjects)
{
    start(false);
    const auto &login = root->get<halvane::login::LoginServices>();
    // Without these the sign-up cannot verify or create an account, the validate-e-mail page
    // cannot record the address and the language selector has no language to follow.
    EXPECT_EQ(login.api, root->find<kestrum::api::Swagger>());
    // The sign-up's verification client is a client of its own, sending no credential.
    EXPECT_NE(login.unauthenticatedApi, login.api);
    EXPECT_EQ(login.currentUser, root->find<halvane::users::CurrentUserRepository>());
    EXPECT_EQ(login.i18n, root->find<halvane::i18n::I18nBloc>());
    EXPECT_NE(login.unauthenticatedApi, nullptr);
    EXPECT_NE(login.api, nullptr);
    EXPECT_NE(login.currentUser, nullptr);
    EXPECT_NE(login.i18n, nullptr);
    EXPECT_EQ(login.makerWebsite, kestrum::core::Settings::makerWebsite());
    EXPECT_EQ(login.coworkerSignupPage, kestrum::core::Settings::coworkerSignupPage());
}

TEST_F(AppRootServicesTest, TheSavedAppearanceIsShownAtStart)
{
    struct Case
    {
        const char *name;
        const char *stored;
        halvane::services::ThemeMode mode;
        bool dark;
    };
    const Case cases[] = {
        {"dark", "dark", halvane::services::ThemeMode::dark, true},
        {"light", "light", halvane::services::ThemeMode::light, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(preferences.setString(halvane::services::ThemeBloc::kPreferenceKey,
                                          QString::fromLatin1(c.stored)));
        start(false);
        const auto &theme = root->get<halvane::services::ThemeBloc>();
        ASSERT_TRUE(waitUntil([&] { return theme.state().mode == c.mode; }));
        EXPECT_TRUE(waitUntil(
            [&] { return kestrum::ui_kit::UIKitTheme::isDarkMode(view.get()) == c.dark; }));
        TearDown();
    }
}

TEST_F(AppRootServicesTest, LoginPagesGetTheServicesOfTheLivingRootOnly)
{
    start(false);
    const halvane::PageServices *pages = root->find<halvane::PageServices>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->login, root->find<halvane::login::LoginServices>());
    ASSERT_TRUE(waitUntil([&] { return view->findChild<halvane::login::LoginPage *>(); }));

    // Once the root is gone its page table, kept by whoever held it, makes no page with the
    // services that went with it.
    const auto pageTable = root->shellServices().pageTable;
    ASSERT_TRUE(pageTable);
    const auto login = std::make_shared<halvane::LoginPath>();
    const auto page = pageTable(login);
    std::unique_ptr<QWidget> loginState(page->createState());
    EXPECT_NE(loginState->findChild<halvane::login::LoginPage *>(), nullptr);
    loginState.reset();
    TearDown();
    const auto afterRoot = pageTable(login);
    std::unique_ptr<QWidget> goneState(afterRoot->createState());
    EXPECT_EQ(goneState->findChild<halvane::login::LoginPage *>(), nullptr);

    // A new root's login page is built with the new root's services.
    start(false);
    ASSERT_NE(root->find<halvane::PageServices>(), nullptr);
    EXPECT_EQ(root->find<halvane::PageServices>()->login,
              root->find<halvane::login::LoginServices>());
    EXPECT_TRUE(waitUntil([&] { return view->findChild<halvane::login::LoginPage *>(); }));
}

TEST_F(AppRootServicesTest, NarrowLoginPageLogoOpensTheMakersSite)
{
    ASSERT_TRUE(kestrum::core::Settings::makerWebsite().isValid())
        << "the default deployment names a site";
    start(false);
    view->resize(800, 720);
    ASSERT_TRUE(waitUntil([&] { return shown("hv-login-narrow-logo"); }));
    QWidget *logo = keyed("hv-login-narrow-logo");
    QTest::mouseClick(logo, Qt::LeftButton, {}, logo->rect().center());
    ASSERT_TRUE(waitUntil([&] { return !opened.empty(); }));
    EXPECT_EQ(opened.back(), kestrum::core::Settings::makerWebsite());
}

TEST_F(AppRootServicesTest, SharedScreensReachTheAppsNavigatorFromThePageOnScreen)
{
    start(true);
    goTo(QStringLiteral("/page_frame_non_scrollable"));
    ASSERT_TRUE(waitUntil([&] { return shown("hv-page-frame-toolbar"); }));
    QWidget *page = keyed("hv-page-frame-toolbar");
    kestrum::common::CommonNavigator *navigator = nullptr;
    ASSERT_NO_THROW(navigator = &kestrum::common::CommonNavigator::of(page));
    EXPECT_EQ(navigator, root->find<kestrum::common::CommonNavigator>());
    EXPECT_NE(dynamic_cast<halvane::CommonNavigatorHv *>(navigator), nullptr);

    // Through it a shared screen closes the dialogs over the app; the page stays.
    kestrum::ui_kit::KsDialogRoute *dialog =
        kestrum::ui_kit::showKsDialog([](kestrum::ui_kit::KsDialogRoute &) { return new QWidget; },
                                      page, kestrum::ui_kit::KsDialogSize::sm);
    ASSERT_NE(dialog, nullptr);
    QPointer<kestrum::ui_kit::KsDialogRoute> dialogGuard(dialog);
    testing_support::processEvents();
    ASSERT_TRUE(dialog->isOpen());
    navigator->closeAllPopups(page);
    testing_support::processEvents();
    EXPECT_TRUE(!dialogGuard || !dialogGuard->isOpen());
    EXPECT_TRUE(shown("hv-page-frame-toolbar"));
}

TEST_F(AppRootServicesTest, StaffDebugSwitchTurnsTheLearningOverride)
{
    namespace switches = kestrum::common::debug_switches;
    switches::setAllTrainingsPassed(false);
    start(true);
    goTo(QStringLiteral("/page_frame_non_scrollable"));
    ASSERT_TRUE(waitUntil([&] { return shown("hv-page-frame-toolbar"); }));
    testing_support::processEvents();

    auto &debug = root->get<kestrum::common::DebugCubit>();
    debug.toggleAllTrainingsPassed();
    EXPECT_TRUE(waitUntil([] { return switches::allTrainingsPassed(); }));
    debug.toggleAllTrainingsPassed();
    EXPECT_TRUE(waitUntil([] { return !switches::allTrainingsPassed(); }));
    switches::setAllTrainingsPassed(false);
}

TEST_F(AppRootServicesTest, FrameShowsTheVersionOnlyWhenTheHostToldIt)
{
    start(false);
    EXPECT_FALSE(root->frameEnvironment().appVersion);
    TearDown();

    packageInfo = halvane::services::AppPackageInfo{QStringLiteral("2.3.1"), QStringLiteral("45")};
    start(false);
    const auto appVersion = root->frameEnvironment().appVersion;
    ASSERT_TRUE(appVersion);
    EXPECT_EQ(appVersion(), (std::optional<std::pair<QString, QString>>{
                                std::pair{QStringLiteral("2.3.1"), QStringLiteral("45")}}));
}

QByteArray pngBytes(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST_F(AppRootServicesTest, PagesFindTheImageLoaderTexturePoolAndSignedInUser)
{
    service.route("GET", "/pictures/a.png",
                  HttpResponse::text(200, pngBytes(QSize(3, 2)), "image/png"));
    service.route("POST", "/users/logout/", HttpResponse::json(200, "{}"));
    start(true);
    goTo(QStringLiteral("/page_frame_non_scrollable"));
    ASSERT_TRUE(waitUntil([&] { return shown("hv-page-frame-toolbar"); }));
    QWidget *page = keyed("hv-page-frame-toolbar");

    halvane::NetworkImageLoader *loader = halvane::NetworkImageLoader::of(page);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader, root->find<halvane::NetworkImageLoader>());
    EXPECT_EQ(&kestrum::ui_kit::NetworkImageCache::of(page),
              root->find<kestrum::ui_kit::NetworkImageCache>());
    // The loader works over the root's cache: a picture from the service arrives decoded.
    const QImage picture = testing_support::runTask(
        loader->loadImage(service.baseUrl() + QStringLiteral("/pictures/a.png")));
    EXPECT_EQ(picture.size(), QSize(3, 2));

    ASSERT_NE(root->find<halvane::SharedTexturePool>(), nullptr);
    EXPECT_EQ(halvane::SharedTexturePool::of(page), root->find<halvane::SharedTexturePool>());
    // The caches a sequence page needs are the root's too.
    EXPECT_NE(root->find<kestrum::common::ModelCache>(), nullptr);
    EXPECT_NE(root->find<kestrum::common::SequenceFileCache>(), nullptr);
    EXPECT_NE(root->find<halvane::sequences::MetricsLoaderCubitProvider>(), nullptr);
    // Video elements and animation players find the root's video platform and animation runtime.
    EXPECT_EQ(&kestrum::video_player::VideoPlayerPlatform::of(page),
              root->find<kestrum::video_player::NativeVideoPlayerPlatform>());
    EXPECT_EQ(kestrum::common::findProvided<platform::AnimationRuntime>(page),
              root->find<platform::UnsupportedAnimationRuntime>());

    // The signed-in user as shared views read it, and none once signed out.
    const auto user = halvane::CommonUserProvider::of(page);
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(user->user().username, std::optional<QString>(QStringLiteral("ann")));
    EXPECT_EQ(user->isStaff(), std::optional<bool>(true));
    root->frameEnvironment().logout();
    ASSERT_TRUE(waitUntil([&] { return currentAddress().startsWith(QStringLiteral("/login")); }));
    EXPECT_FALSE(halvane::CommonUserProvider::of(view.get()).has_value());
}

// The maintenance status the service announces, and where the app shows it.
struct MaintenanceCase
{
    const char *name;
    QByteArray status; // "%SOON%" stands for a start 20 minutes after the test clock's time
    bool active;
    bool banner;
    bool overlay;
};

class AppRootMaintenanceTest : public AppRootFrameTest,
                               public ::testing::WithParamInterface<MaintenanceCase>
{
};

TEST_P(AppRootMaintenanceTest, PolledFromStartAndShownInTheBannerOrOverlay)
{
    const MaintenanceCase &c = GetParam();
    QByteArray status = c.status;
    status.replace("%SOON%", clock.now().toUTC().addSecs(20 * 60).toString(Qt::ISODate).toUtf8());
    service.route("GET", "/maintenance-status/", HttpResponse::json(200, status));
    start(true);
    goTo(QStringLiteral("/page_frame_non_scrollable"));
    // The root starts polling at once, without any page asking.
    auto &maintenance = root->get<halvane::services::MaintenanceCubit>();
    ASSERT_TRUE(waitUntil([&] {
        for (const auto &request : service.requests())
            if (request.path == "/maintenance-status/")
                return true;
        return false;
    }));
    ASSERT_TRUE(waitUntil([&] {
        return maintenance.state().isActive == c.active &&
               maintenance.state().isScheduled == c.banner;
    })) << status.toStdString();
    testing_support::processEvents();
    EXPECT_TRUE(waitUntil([&] { return shown("hv-maintenance-warning-banner") == c.banner; }));
    EXPECT_TRUE(waitUntil([&] {
        QWidget *overlay = keyed("hv-maintenance-overlay");
        return (overlay && overlay->isVisible()) == c.overlay;
    }));
    if (c.banner) {
        auto *text = keyed("hv-maintenance-warning-banner-text");
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->property("text").toString().contains(QStringLiteral("Upgrade")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, AppRootMaintenanceTest,
    ::testing::Values(
        MaintenanceCase{"NothingAnnounced", R"({"is_active":false})", false, false, false},
        MaintenanceCase{"ScheduledSoon",
                        R"({"is_active":false,"scheduled_at":"%SOON%","message":"Upgrade"})", false,
                        true, false},
        MaintenanceCase{"Running", R"({"is_active":true,"message":"Upgrade"})", true, false, true},
        MaintenanceCase{"DryRun", R"({"is_active":true,"dry_run":true})", true, false, false}),
    [](const ::testing::TestParamInfo<MaintenanceCase> &info) { return info.param.name; });

TEST(RootSitePageTest, PageOfTheMakersSite)
{
    struct Case
    {
        const char *site;
        const char *path;
        const char *expected; // empty: no address
    };
    const Case cases[] = {
        {"https://maker.test", "", "https://maker.test"},
        {"https://maker.test/", "/docs", "https://maker.test/docs"},
        {"  https://maker.test/en//  ", "/coworkers", "https://maker.test/en/coworkers"},
        {"", "/docs", ""},
        {"   ", "/docs", ""},
        {"maker.test", "/docs", ""},
        {"https://", "/docs", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.site);
        const QUrl page = kestrum::core::Settings::makeSitePage(QString::fromUtf8(c.site),
                                                                QString::fromUtf8(c.path));
        EXPECT_EQ(page.toString(), QString::fromUtf8(c.expected));
    }
}

} // namespace
