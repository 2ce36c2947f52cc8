// The desktop host program: one instance per user. A second launch hands its deep link to the
// running window and exits; the first runs the start-up sequence and the app.
#include "first_paint_exit.h"

#include "halvane/app/app_root.h"
#include "halvane/app/app_startup.h"
#include "halvane/app/app_view.h"
#include "halvane/common/utils/currencies.h"

#include "kestrum_api/credentials/credential_store.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/settings/env.h"
#include "kestrum_core/settings/settings.h"
#include "kestrum_telemetry/kestrum_telemetry_singleton.h"
#include "kestrum_video_player/video_player_platform.h"
#include "platform/console/console_print.h"
#include "platform/deep_link/deep_link_channel.h"
#include "platform/deep_link/private_runtime_folder.h"

#include "kestrum_video_player/video_player_platform.h"

#include <QApplication>
#include <QStandardPaths>
#include <QThread>

#include <memory>

int main(int argc, char **argv)
{
    // The video engine's decoding backend is chosen before the application object exists.
    kestrum::video_player::KestrumVideoPlayer::ensureInitialized();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvane"));
    QApplication::setOrganizationName(QStringLiteral("Halvane"));
    QApplication::setApplicationVersion(QStringLiteral(HALVANE_VERSION));

    QString scheme = kestrum::core::Settings::halvaneMacosSchemeUrl();
    scheme.chop(3); // "://"
    // Without a private folder for the socket the links are not handed over at all.
    const std::optional<QString> socketPath =
        platform::deepLinkSocketPath(kestrum::core::Env::halvaneBundleId());
    if (!socketPath)
        platform::consolePrint(QStringLiteral("Deep links: no private runtime folder"));
    platform::DeepLinkChannel deepLinks(socketPath.value_or(QString()), scheme);
    const QStringList arguments = QApplication::arguments().mid(1);
    const auto initialLink = deepLinks.linkFromArguments(arguments);
    // A development aid: an app address among the arguments is the first route.
    const auto firstRoute = halvane::firstRouteFromArguments(arguments);
    if (deepLinks.handToRunningInstance(initialLink))
        return 0;
    deepLinks.listen();
    const QString applications =
        QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    if (!applications.isEmpty())
        (void)platform::registerDesktopScheme(applications, kestrum::core::Env::halvaneBundleId(),
                                              QStringLiteral("Kestrum"), scheme,
                                              QApplication::applicationFilePath());

    FirstPaintExit::installIfAsked(&application);
    QThread::msleep(100);
    platform::debugPrint(QStringLiteral("Fullscreen service: Platform not supported"));
    kestrum::core::PreferencesStore preferences;
    kestrum::core::PreferencesStoreAsync preferencesAsync;

    std::unique_ptr<halvane::AppRoot> root;
    std::unique_ptr<halvane::AppView> view;
    const auto runApp = [&](bool) {
        halvane::AppRoot::Config config;
        config.preferences = &preferences;
        config.preferencesAsync = &preferencesAsync;
        config.deepLinks = &deepLinks;
        config.initialLink = initialLink;
        config.packageInfo = halvane::services::AppPackageInfo{
            QStringLiteral(HALVANE_VERSION), QStringLiteral(HALVANE_BUILD_NUMBER)};
        config.firstRoute = firstRoute;
        root = std::make_unique<halvane::AppRoot>(std::move(config));
        view.reset(root->createView());
        view->setGeometry(10, 10, 1280, 720);
        view->show();
    };
    halvane::StartupSteps steps;
    steps.initCurrencies = [] { halvane::CurrenciesInitializer::init(); };
    steps.startCrashReporting = [](const std::function<void()> &runner, const QString &environment,
                                   const QStringList &ignorePatterns, const QString &dsn) {
        kestrum::telemetry::KestrumTelemetry::instance().init(runner, environment, ignorePatterns,
                                                              dsn);
    };
    halvane::runStartupSequence(steps, kestrum::core::Settings::environment(),
                                kestrum::core::Env::hvSentryDsn(), runApp);
    const int result = QApplication::exec();
    view.reset();
    root.reset();
    return result;
}
