#include "halvane/app/app_root.h"

#include "halvane/app/app_view.h"
#include "halvane/app/common_navigator_hv.h"
#include "halvane/common/notifications/ks_notification_bloc.h"
#include "halvane/common/notifications/notifications.h"
#include "halvane/common/query_params/legacy_hv_hash_decoder.h"
#include "halvane/common/utils/support_chat.h"
#include "halvane/annotations/object_mask_loader.h"
#include "halvane/authentication/authentication_bloc.h"
#include "halvane/authentication/authentication_repository.h"
#include "halvane/authentication/browser_sign_in_gate.h"
#include "halvane/datasets/items/annotation_opacity_cubit.h"
#include "halvane/datasets/items/annotation_opacity_settings_repository.h"
#include "halvane/datasets/sequences/cubit/dataset_sequence_item_detail_cubit.h"
#include "halvane/datasets/sequences/cubit/dataset_sequence_item_list_cubit.h"
#include "halvane/datasets/sequences/cubit/metrics_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/related_image_space_dataset_annotations_cubit.h"
#include "halvane/datasets/sequences/repository/dataset_camera_calibration_repository.h"
#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"
#include "halvane/datasets/sequences/repository/owner_sequence_repository.h"
#include "halvane/datasets/sequences/repository/related_dataset_items_repository.h"
#include "halvane/datasets/sequences/repository/sequence_annotations_repository.h"
#include "halvane/datasets/sequences/cubit/sequence_annotations_loader_cubit.h"
#include "annotation_editor/editor_3d/settings/viewer_3d_settings_repository.h"
#include "halvane/frame/left_nav_bloc.h"
#include "halvane/frame/frame_environment.h"
#include "halvane/frame/user_cubit_provider.h"
#include "halvane/i18n/common_s_hv.h"
#include "halvane/i18n/i18n_bloc.h"
#include "halvane/i18n/settings_repository.h"
#include "halvane/login/login_page_factories.h"
#include "halvane/login/login_services.h"
#include "halvane/pages/page_services.h"
#include "halvane/pages/page_table.h"
#include "halvane/routing/route_paths.h"
#include "halvane/routing/current_route_bloc.h"
#include "halvane/routing/navigation.h"
#include "halvane/routing/navigation_history_cubit.h"
#include "halvane/routing/navigation_history_listener.h"
#include "halvane/routing/platform_navigation_service.h"
#include "halvane/services/logout/logout_bloc.h"
#include "halvane/services/maintenance/maintenance_cubit.h"
#include "halvane/services/maintenance/maintenance_repository.h"
#include "halvane/services/page_sessions/page_session_tracker_repository.h"
#include "halvane/services/telemetry/firebase_analytics_telemetry.h"
#include "halvane/services/theme/theme_bloc.h"
#include "halvane/shared_widgets/common_user_provider.h"
#include "halvane/shared_widgets/network_image_loader.h"
#include "halvane/shared_widgets/shared_texture_pool.h"
#include "halvane/shared_widgets/ktx_texture_uploader.h"
#include "halvane/shared_widgets/three_js_ktx_loader.h"
#include "halvane/datasets/sequences/page/routed/sequence_detail_page_services.h"
#include "halvane/datasets/sequences/page/routed/sequence_viewer_widget_host.h"
#include "halvane/shell/app_router_delegate.h"
#include "halvane/shell/app_wide_wrappers.h"
#include "halvane/shell/maintenance_views.h"
#include "halvane/shell/shell_services.h"
#include "halvane/shell/webgpu_staff_restriction_enforcer.h"
#include "halvane/users/current_user_bloc.h"
#include "halvane/users/current_user_repository.h"
#include "halvane/users/user_repository.h"

#include "kestrum_api/credentials/api_token_manager.h"
#include "kestrum_api/credentials/credential_store.h"
#include "kestrum_api/extensions/api_client.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_api/version/hv_version_monitor.h"
#include "kestrum_api/version/upgrade_cubit.h"
#include "kestrum_common/localizations/common_s.h"
#include "kestrum_common/records/model_cache.h"
#include "kestrum_common/tasks/dataset_bulk_edition_repository.h"
#include "kestrum_common/utils/all_trainings_passed_switch.h"
#include "kestrum_common/utils/debug_cubit.h"
#include "kestrum_common/utils/http_client.h"
#include "kestrum_common/utils/sequence_file_cache.h"
#include "kestrum_common/utils/tree_provider.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/settings/env.h"
#include "kestrum_core/settings/settings.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_api/runtime/api_json.h"
#include "kestrum_ui_kit/dialogs/ks_snackbar.h"
#include "kestrum_ui_kit/cards/network_image_cache.h"
#include "kestrum_video_player/video_player_platform.h"
#include "platform/analytics/analytics_client.h"
#include "platform/animation/animation_runtime.h"
#include "platform/support_chat/support_chat_client.h"

#include <nlohmann/json.hpp>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QUrl>

namespace halvane {

using namespace kestrum;

namespace {

frame::FrameThemeMode toFrameTheme(services::ThemeMode mode)
{
    switch (mode) {
    case services::ThemeMode::light:
        return frame::FrameThemeMode::light;
    case services::ThemeMode::dark:
        return frame::FrameThemeMode::dark;
    case services::ThemeMode::system:
        break;
    }
    return frame::FrameThemeMode::system;
}

services::ThemeMode toThemeMode(frame::FrameThemeMode mode)
{
    switch (mode) {
    case frame::FrameThemeMode::light:
        return services::ThemeMode::light;
    case frame::FrameThemeMode::dark:
        return services::ThemeMode::dark;
    case frame::FrameThemeMode::system:
        break;
    }
    return services::ThemeMode::system;
}

// Opens the support chat. The desktop app has no chat service, so the client refuses: the
// refusal is told as a snackbar over the caller's window and goes no further.
QCoro::Task<> openSupportChatOver(QPointer<QWidget> context,
                                  std::shared_ptr<platform::SupportChatClient> client)
{
    QString failure;
    try {
        co_await IntercomUtils::displayMessenger(*client);
        co_return;
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (context)
        ui_kit::showKsSnackbar(context, failure, ui_kit::KsFeedbackVariant::warning);
}

// A page on the maker's web site; nothing when the deployment names no site.
QUrl makerPage(const QString &path)
{
    return core::Settings::makeSitePage(core::Env::halvaneUrl(), path);
}

} // namespace

template <typename T> T &AppRoot::own(std::unique_ptr<T> object)
{
    T &kept = *object;
    m_owned.push_back(std::shared_ptr<void>(std::move(object)));
    return kept;
}

template <typename T> T &AppRoot::keep(std::unique_ptr<T> object)
{
    T &kept = own(std::move(object));
    provide(kept);
    return kept;
}

AppRoot::AppRoot(Config config, QObject *parent) : QObject(parent), m_config(std::move(config))
{
    Q_ASSERT(m_config.preferences && m_config.preferencesAsync);
    core::Clock &clock = m_config.clock ? *m_config.clock : core::Clock::system();
    provide(clock);
    provide(*m_config.preferences);
    provide(*m_config.preferencesAsync);
    // Video playback and packaged animations; pages find both below the view.
    keep(std::make_unique<video_player::NativeVideoPlayerPlatform>(clock));
    keep(std::make_unique<platform::UnsupportedAnimationRuntime>());
    if (!m_config.openUrl)
        m_config.openUrl = authentication::desktopUrlOpener();

    // Base services.
    auto &network = keep(std::make_unique<QNetworkAccessManager>());
    auto &credentials = keep(m_config.credentials ? std::move(m_config.credentials)
                                                  : api::CredentialStore::createDefault());
    auto &tokens = keep(std::make_unique<api::ApiTokenManager>(*m_config.preferences, credentials));
    auto &versionMonitor = keep(std::make_unique<api::HvVersionMonitor>());
    const QUrl apiBaseUrl = m_config.apiBaseUrl.value_or(QUrl(core::Settings::api().baseUrl));
    api::ApiClient::Config clientConfig;
    clientConfig.baseUrl = apiBaseUrl.toString();
    auto &swagger = keep(api::ApiClient::create(network, tokens, versionMonitor, clientConfig));
    // Sign-in, the sign-up's e-mail verification and the maintenance status go without the
    // credential and the version parameter. Not found by type: `Swagger` is the client above.
    auto &unauthenticatedApi = own(api::ApiClient::createUnauthenticated(network, apiBaseUrl));

    // Pictures from the network: one cache, and the queue through which annotated images load.
    auto &imageCache = keep(std::make_unique<ui_kit::NetworkImageCache>());
    keep(std::make_unique<NetworkImageLoader>(imageCache));
    // Page textures, the downloaded-model cache and the frame-file store of sequences.
    auto &texturePool =
        keep(std::make_unique<SharedTexturePool>(clock, ThreeJsKtxLoader::forPool(network, clock)));
    auto &textureUploader = keep(std::make_unique<KtxTextureUploader>());
    texturePool.rendererGetter = [&textureUploader]() -> TextureUploader * {
        return &textureUploader;
    };
    provide<common::ModelCache>(keep(std::make_unique<common::ModelCacheImpl>()));
    provide<common::SequenceFileCache>(keep(std::make_unique<common::DesktopSequenceFileCache>()));

    // The shared package's texts: the catalogue's answers, provided below the app view.
    auto commonTexts = std::make_shared<i18n::CommonSHv>();
    m_owned.push_back(commonTexts);
    provide<common::CommonS>(*commonTexts);
    m_commonTexts = commonTexts;
    // The support-chat service's client; the service does not run in the desktop app.
    auto supportChat = std::make_shared<platform::UnavailableSupportChatClient>();
    m_owned.push_back(supportChat);
    provide<platform::SupportChatClient>(*supportChat);
    m_supportChat = supportChat;

    // The analytics sink over the app's own analytics client (events kept in memory).
    auto &analytics = keep(std::make_unique<platform::AnalyticsClient>());
    auto &telemetry = keep(
        std::make_unique<services::FirebaseAnalyticsTelemetry>(analytics, m_config.packageInfo));
    provide<services::Telemetry>(telemetry);

    // The signed-in user, then the repositories.
    auto &currentUser = keep(std::make_unique<users::CurrentUserRepository>(swagger));
    auto &authentication = keep(std::make_unique<authentication::AuthenticationRepository>(
        swagger, unauthenticatedApi, tokens, currentUser));
    const common::OtpIdentityProvider provider =
        m_config.identityProvider.value_or(common::OtpIdentityProvider::fromDomain(
            core::Env::auth0Domain(), core::Env::auth0ClientId()));
    keep(std::make_unique<common::EmailLoginRepository>(network, provider, swagger));
    keep(std::make_unique<common::SmsLoginRepository>(network, provider));
    // Other users' profiles, each fetched once per run (owner avatars, profile pages).
    auto &otherUsers = keep(std::make_unique<users::UserRepository>(swagger));
    keep(std::make_unique<frame::UserCubitProvider>(currentUser, otherUsers));
    auto &pageSessions = keep(std::make_unique<services::PageSessionTrackerRepository>(
        swagger, currentUser, *m_config.preferencesAsync, clock));
    auto &maintenance = keep(std::make_unique<services::MaintenanceRepository>(unauthenticatedApi));
    auto &settingsRepository =
        keep(std::make_unique<i18n::SettingsRepository>(*m_config.preferencesAsync));
    // Sequence data: the storage client of frame files, the sequence and related-item reads,
    // the stored object masks, and the sequence holders that outlive their pages.
    auto &storage = keep(std::make_unique<common::HttpClient>());
    auto &sequences =
        keep(std::make_unique<sequences::DatasetSequenceRepository>(swagger, storage));
    // The sequences of all of an owner's datasets, for the owner's sequence board.
    keep(std::make_unique<sequences::OwnerSequenceRepository>(swagger));
    auto &relatedItems = keep(std::make_unique<sequences::RelatedDatasetItemsRepository>(swagger));
    auto &objectMasks = keep(std::make_unique<annotations::ObjectMaskLoader>(clock));
    keep(std::make_unique<sequences::DatasetSequenceItemListCubitProvider>(sequences));
    keep(std::make_unique<sequences::DatasetSequenceItemDetailCubitProvider>(sequences));
    keep(std::make_unique<sequences::MetricsLoaderCubitProvider>(sequences));
    keep(std::make_unique<sequences::RelatedImageSpaceDatasetAnnotationsCubitProvider>(
        relatedItems, objectMasks));
    // The sequence viewer's annotation reads, their loaders kept across pages, and the 3D
    // viewer settings.
    auto &sequenceAnnotations =
        keep(std::make_unique<sequences::SequenceAnnotationsRepository>(swagger));
    auto &objectPipelines =
        keep(std::make_unique<sequences::SequenceObjectPipelineRepository>(swagger));
    auto &cameraCalibrations =
        keep(std::make_unique<sequences::DatasetCameraCalibrationRepository>(swagger));
    auto &annotationsLoaders =
        keep(std::make_unique<sequences::SequenceAnnotationsLoaderCubitProvider>(
            sequenceAnnotations, objectPipelines));
    auto &viewer3dSettings = keep(
        std::make_unique<annotation_editor::Viewer3dSettingsRepository>(*m_config.preferences));
    // How opaque drawn annotations are: one holder for the app's life, kept in the preferences.
    auto &annotationOpacity = keep(std::make_unique<items::AnnotationOpacityCubit>(
        keep(std::make_unique<items::AnnotationOpacitySettingsRepository>(*m_config.preferences))));

    // App-wide state holders.
    keep(std::make_unique<common::DebugCubit>());
    auto &authenticationBloc =
        keep(std::make_unique<authentication::AuthenticationBloc>(authentication, currentUser));
    auto &currentUserBloc = keep(std::make_unique<users::CurrentUserBloc>(currentUser));
    auto &platformNavigation = keep(std::make_unique<PlatformNavigationService>());
    // Legacy profile links ("@hv@...") decode with the deployment's key; without one, every
    // such link reads as an unknown address.
    const QString obfuscationKey = core::Settings::hvUsernameObfuscationKey().trimmed();
    const LegacyHvHashDecoder *legacyHandles =
        obfuscationKey.isEmpty() ? nullptr
                                 : &keep(std::make_unique<LegacyHvHashDecoder>(
                                       LegacyHvHashDecoder::fromSecret(obfuscationKey)));
    keep(std::make_unique<CurrentRouteBloc>(authenticationBloc, legacyHandles, currentUser,
                                            platformNavigation));
    auto &history = keep(std::make_unique<NavigationHistoryCubit>());
    // Every change of the page on screen goes into the history that back and forward walk.
    keep(std::make_unique<NavigationHistoryListener>(get<CurrentRouteBloc>(), history));
    // The left navigation marks the entry of the page on screen: it starts on the start
    // address and then follows every known route and every change of the signed-in user.
    auto &leftNav = keep(std::make_unique<LeftNavBloc>(makeRoutePath<LoginPath>(), std::nullopt));
    leftNav.followUsers(currentUser);
    QPointer<LeftNavBloc> leftNavGuard(&leftNav);
    get<CurrentRouteBloc>().listen(this, [leftNavGuard](const CurrentRouteState &state) {
        const auto *known = std::get_if<CurrentRouteKnown>(&state);
        if (leftNavGuard && known && known->currentPath())
            leftNavGuard->onRouteChanged(known->currentPath());
    });
    keep(std::make_unique<Navigation>(get<CurrentRouteBloc>(), find<NavigationHistoryCubit>()));
    auto &i18nBloc = keep(std::make_unique<i18n::I18nBloc>(
        common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt}, settingsRepository));
    auto &themeBloc = keep(std::make_unique<services::ThemeBloc>(*m_config.preferences));
    auto &logout = keep(std::make_unique<services::LogoutBloc>(
        tokens, authentication, currentUser, pageSessions, *m_config.preferences, telemetry));
    keep(std::make_unique<KsNotificationBloc>(clock));
    QPointer<authentication::AuthenticationBloc> authState(&authenticationBloc);
    keep(std::make_unique<authentication::BrowserSignInGate>(authentication, [authState] {
        return authState && std::holds_alternative<authentication::AuthenticationAuthenticated>(
                                authState->state());
    }));

    // Maintenance notices: polled for the app's whole life from the start.
    auto &maintenanceCubit = keep(std::make_unique<services::MaintenanceCubit>(
        [&maintenance] { return maintenance.fetchStatus(); }, clock));
    maintenanceCubit.startPolling();

    // The upgrade state follows the minimum version the service announces.
    keep(std::make_unique<api::UpgradeCubit>(versionMonitor));

    // The place of the staff-only WebGPU restriction (no such renderer on the desktop).
    keep(std::make_unique<WebGPUStaffRestrictionEnforcer>(currentUserBloc));

    // The shared coworker screens ask for the app's pages through this adapter.
    auto &navigator = keep(std::make_unique<CommonNavigatorHv>());
    provide<common::CommonNavigator>(navigator);

    // Shared views read the signed-in user when they need it, as a fresh copy.
    auto &userProvider = keep(std::make_unique<CommonUserProvider>());
    QPointer<users::CurrentUserBloc> userState(&currentUserBloc);
    userProvider.current = [userState]() -> std::optional<common::CommonUser> {
        if (!userState)
            return std::nullopt;
        std::optional<api::User> user = userState->state().currentUser();
        if (!user)
            return std::nullopt;
        return common::CommonUser(std::move(*user));
    };

    // What the login pages read.
    auto &login = keep(std::make_unique<login::LoginServices>());
    login.authentication = &authentication;
    login.emailLogin = &get<common::EmailLoginRepository>();
    login.smsLogin = &get<common::SmsLoginRepository>();
    login.browserSignIn = &get<authentication::BrowserSignInGate>();
    login.authorize = {core::Settings::auth0().domain, core::Settings::auth0().clientId,
                       apiBaseUrl.toString(), core::Settings::halvaneMacosSchemeUrl()};
    login.openUrl = m_config.openUrl;
    login.clock = &clock;
    login.unauthenticatedApi = &unauthenticatedApi;
    login.api = &swagger;
    login.currentUser = &currentUser;
    login.i18n = &i18nBloc;
    login.makerWebsite = core::Settings::makerWebsite();
    login.coworkerSignupPage = core::Settings::coworkerSignupPage();
    QPointer<CurrentRouteBloc> route(&get<CurrentRouteBloc>());
    login.go = [route](const QString &address) {
        if (route)
            route->add(CurrentRouteNewRouteRequested{address, AddToBrowserHistory{false}});
    };

    // What the pages of the page table read (the login pages among them). Shared so that the
    // page table, which the app view may keep after the root is gone, can tell it is gone.
    auto pages = std::make_shared<PageServices>();
    QPointer<services::LogoutBloc> logoutGuard(&logout);
    pages->logout = [logoutGuard] {
        if (logoutGuard)
            logoutGuard->add(services::LogoutRequested{});
    };
    pages->openUrl = m_config.openUrl;
    pages->login = &login;
    pages->clock = &clock;
    pages->debug = find<common::DebugCubit>();
    auto sequencePage = std::make_shared<sequences::SequenceDetailPageServices>();
    sequencePage->sequenceRepository = &sequences;
    sequencePage->sequenceDetails = &get<sequences::DatasetSequenceItemDetailCubitProvider>();
    sequencePage->fetchDataset = DatasetBloc::fetchFrom(swagger);
    sequencePage->currentUser = &currentUserBloc;
    sequencePage->notifications = find<KsNotificationBloc>();
    sequencePage->clock = &clock;
    sequencePage->frameFileCache = find<common::SequenceFileCache>();
    sequencePage->httpClient = &storage;
    sequencePage->exportValidatorHost = core::Env::exportValidatorHost();
    sequencePage->openUrl = m_config.openUrl;
    sequencePage->frameEnvironment = frameEnvironment();
    sequencePage->annotationsLoaders = &annotationsLoaders;
    sequences::SequenceViewerWidgetHostServices viewerHost;
    viewerHost.viewer.clock = &clock;
    viewerHost.viewer.viewer3dSettings = &viewer3dSettings;
    viewerHost.viewer.texturePool = &texturePool;
    viewerHost.viewer.annotationsRepository = &sequenceAnnotations;
    viewerHost.viewer.pipelineRepository = &objectPipelines;
    viewerHost.viewer.annotationsLoaders = &annotationsLoaders;
    viewerHost.viewer.api = &swagger;
    viewerHost.viewer.annotationOpacity = &annotationOpacity;
    viewerHost.currentUser = &currentUserBloc;
    viewerHost.cameraCalibrationRepository = &cameraCalibrations;
    viewerHost.sequenceRepository = &sequences;
    viewerHost.bulkEditionRepository =
        &own(std::make_unique<common::DatasetBulkEditionRepository>(swagger));
    viewerHost.relatedAnnotations =
        &get<sequences::RelatedImageSpaceDatasetAnnotationsCubitProvider>();
    viewerHost.trackEvent = [&analytics](const QString &name, const api::JsonObject &properties) {
        const QByteArray text = QByteArray::fromStdString(properties.json().dump());
        analytics.logEvent(name, QJsonDocument::fromJson(text).object());
    };
    viewerHost.with3dCanvas = m_config.sequenceViewer3dCanvas;
    // The storage-origin notice quotes the origin of the app's web address.
    viewerHost.webOrigin = QUrl(core::Env::halvaneUrl())
                               .adjusted(QUrl::RemovePath | QUrl::RemoveQuery |
                                         QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                               .toString(QUrl::StripTrailingSlash);
    // "Create issue" and the issue flows open the viewer's issue form; issue links are made on
    // the app's web address.
    viewerHost.openIssueForm = &sequences::openSequencePageIssueForm;
    viewerHost.debug = pages->debug;
    viewerHost.issueServices.appBaseUrl = [] { return QUrl(core::Env::halvaneUrl()); };
    sequencePage->viewerHost = sequences::sequenceViewerWidgetHost(std::move(viewerHost));
    pages->sequencePage = std::move(sequencePage);
    m_owned.push_back(pages);
    provide(*pages);
    m_pageTable = std::make_shared<const PageTable>(std::weak_ptr<const PageServices>(pages));

    authenticationBloc.add(authentication::AuthenticationCheckRequested{});
    i18nBloc.add(i18n::I18nAppStarted{});
    // The saved light/dark choice comes back before the first paint that can see it.
    themeBloc.add(services::ThemeInited{});
}

AppRoot::~AppRoot()
{
    // Reverse creation order: state holders before the repositories and services they use.
    while (!m_owned.empty())
        m_owned.pop_back();
}

frame::FrameEnvironment AppRoot::frameEnvironment() const
{
    frame::FrameEnvironment env;
    env.currentUser = find<users::CurrentUserBloc>();
    env.leftNav = find<LeftNavBloc>();
    env.debug = find<common::DebugCubit>();
    env.history = find<NavigationHistoryCubit>();
    if (Navigation *navigation = find<Navigation>()) {
        env.go = [navigation](RoutePathPtr path) {
            if (path)
                navigation->go(*path);
        };
        env.stepBack = [navigation] { navigation->stepBack(); };
        env.stepForward = [navigation] { navigation->stepForward(); };
        env.reload = [navigation] { navigation->reload(); };
    }
    if (auto *theme = find<services::ThemeBloc>()) {
        QPointer<services::ThemeBloc> guard(theme);
        env.themeMode = [guard] {
            return guard ? toFrameTheme(guard->state().mode) : frame::FrameThemeMode::system;
        };
        env.changeTheme = [guard](frame::FrameThemeMode mode) {
            if (guard)
                guard->add(services::ThemeChanged{toThemeMode(mode)});
        };
        env.followThemeChanges = [guard](QObject *context, std::function<void()> changed) {
            if (guard && context && changed)
                guard->listen(context, [changed](const services::ThemeState &) { changed(); });
        };
    }
    if (auto *logout = find<services::LogoutBloc>()) {
        QPointer<services::LogoutBloc> guard(logout);
        env.logout = [guard] {
            if (guard)
                guard->add(services::LogoutRequested{});
        };
    }
    env.openExternalUrl = m_config.openUrl;
    if (const auto package = m_config.packageInfo) {
        env.appVersion = [package] {
            return std::optional<std::pair<QString, QString>>{
                std::pair{package->version, package->buildNumber}};
        };
    }
    // The staff "All trainings passed" switch turns the process-wide learning override.
    env.flipAllTrainingsPassedOverride = [] { common::debug_switches::flipAllTrainingsPassed(); };
    return env;
}

ShellServices AppRoot::shellServices() const
{
    ShellServices shell;
    shell.currentUser = find<users::CurrentUserBloc>();
    shell.debug = find<common::DebugCubit>();
    shell.history = find<NavigationHistoryCubit>();
    shell.notifications = find<KsNotificationBloc>();
    shell.swagger = find<api::Swagger>();
    shell.pageTable = [table = m_pageTable](const RoutePathPtr &path) {
        return table->pageContent(path);
    };
    shell.frameEnvironment = frameEnvironment();
    shell.docsUrl = makerPage(QStringLiteral("/docs"));
    shell.securityUrl = makerPage(QStringLiteral("/security"));
    shell.statusUrl = core::Settings::statusPage();
    shell.openExternalUrl = m_config.openUrl;
    shell.openSupportChat = [client = m_supportChat](QWidget *context) {
        if (auto alive = client.lock())
            openSupportChatOver(context, std::move(alive));
    };
    api::UpgradeCubit *upgrade = find<api::UpgradeCubit>();
    shell.upgradeBanner = [upgrade]() -> QWidget * { return new UpgradeBanner(upgrade); };
    if (auto *maintenance = find<services::MaintenanceCubit>()) {
        QPointer<services::MaintenanceCubit> guard(maintenance);
        shell.maintenanceBanner = [guard]() -> QWidget * {
            return guard ? static_cast<QWidget *>(new MaintenanceWarningBanner(*guard))
                         : new QWidget;
        };
        shell.maintenanceOverlay = [guard]() -> QWidget * {
            return guard ? static_cast<QWidget *>(new MaintenanceOverlay(*guard)) : new QWidget;
        };
    }
    return shell;
}

AppView *AppRoot::createView()
{
    if (m_view)
        return m_view;
    AppView::Config view;
    if (m_config.routedContent) {
        view.routedContent = m_config.routedContent(*this);
    } else {
        // The shell's router over the current route: it asks for the start address itself.
        auto *router = new AppRouterDelegate(get<CurrentRouteBloc>(), shellServices());
        if (m_config.firstRoute)
            router->setStartAddress(*m_config.firstRoute);
        view.routedContent = router;
    }
    view.theme = find<services::ThemeBloc>();
    view.i18n = find<i18n::I18nBloc>();
    view.signInGate = find<authentication::BrowserSignInGate>();
    view.deepLinks = m_config.deepLinks;
    view.initialLink = m_config.initialLink;
    m_view = new AppView(std::move(view));
    // Pages reach the navigation and notification operations from anywhere below the view.
    Navigation::install(m_view, find<Navigation>());
    Notifications::install(m_view, find<KsNotificationBloc>());
    // The shared package's screens find the app's navigation and texts below the view.
    common::CommonS::provide(m_view, m_commonTexts);
    common::provideToTree<common::CommonNavigator>(*m_view, find<common::CommonNavigator>());
    // Pictures and page textures: the root's image cache and loader, the app's texture pool.
    ui_kit::NetworkImageCache::install(m_view, find<ui_kit::NetworkImageCache>());
    common::provideToTree<NetworkImageLoader>(*m_view, find<NetworkImageLoader>());
    common::provideToTree<SharedTexturePool>(*m_view, find<SharedTexturePool>());
    common::provideToTree<CommonUserProvider>(*m_view, find<CommonUserProvider>());
    common::provideToTree<frame::UserCubitProvider>(*m_view, find<frame::UserCubitProvider>());
    video_player::VideoPlayerPlatform::provideTo(*m_view,
                                                 *find<video_player::NativeVideoPlayerPlatform>());
    common::provideToTree<platform::AnimationRuntime>(
        *m_view, find<platform::UnsupportedAnimationRuntime>());
    // Snackbars (the login forms' errors among them) show over the app window.
    ui_kit::UIKitSnackbarHost::install(m_view);
    return m_view;
}

} // namespace halvane
