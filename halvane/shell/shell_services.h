#pragma once

#include "halvane/frame/frame_environment.h"
#include "halvane/shell/route_page_table.h"

#include <QPointer>
#include <QUrl>

#include <functional>

class QWidget;

namespace kestrum::api {
class Swagger;
}
namespace kestrum::common {
class DebugCubit;
}

namespace halvane {

class KsNotificationBloc;
class NavigationHistoryCubit;

namespace users {
class CurrentUserBloc;
}

// The app-wide objects the shell reads; none is owned and any may be missing, which hides
// what depends on it.
struct ShellServices
{
    QPointer<users::CurrentUserBloc> currentUser;
    QPointer<kestrum::common::DebugCubit> debug;
    QPointer<NavigationHistoryCubit> history;
    // The in-app notifications shown over the page body.
    QPointer<KsNotificationBloc> notifications;
    kestrum::api::Swagger *swagger = nullptr;

    // The page of each route path (the app's page table); without it no page can be shown.
    RoutePageTable pageTable;

    // Widgets of the app-wide notices, made by their owners: the banners above a signed-in
    // user's page and the overlay laid over the whole app. Each returns a new widget.
    std::function<QWidget *()> upgradeBanner;
    std::function<QWidget *()> maintenanceBanner;
    // The billing alerts of the signed-in user's organizations, below the maintenance banner.
    std::function<QWidget *()> organizationBanner;
    std::function<QWidget *()> maintenanceOverlay;

    // The page frame's toolbar and left navigation; without it the frame draws a plain bar.
    std::optional<frame::FrameEnvironment> frameEnvironment;

    // The help menu's outside pages (deployment values) and the ways to reach them.
    QUrl docsUrl;
    QUrl statusUrl;
    QUrl securityUrl;
    std::function<void(const QUrl &)> openExternalUrl;
    // Opens the support chat; what goes wrong is told over the window of `context`.
    std::function<void(QWidget *context)> openSupportChat;
    std::function<void(QWidget *context)> openKeyboardShortcutsHelp;
};

} // namespace halvane
