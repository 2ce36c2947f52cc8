#pragma once

#include <QPointer>

#include <functional>

class QWidget;

namespace kestrum::api {
class Swagger;
}
namespace kestrum::common {
class DebugCubit;
}

namespace halvane {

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
    kestrum::api::Swagger *swagger = nullptr;

    // Widgets of the app-wide notices, made by their owners: the banners above a signed-in
    // user's page and the overlay laid over the whole app. Each returns a new widget.
    std::function<QWidget *()> upgradeBanner;
    std::function<QWidget *()> maintenanceBanner;
    std::function<QWidget *()> maintenanceOverlay;
};

} // namespace halvane
