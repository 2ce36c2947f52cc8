#pragma once

#include "halvane/authentication/authentication_state.h"
#include "halvane/routing/current_route_state.h"

#include "kestrum_api/models/user.h"
#include "kestrum_core/state/bloc.h"

#include <QSet>

#include <optional>

namespace halvane::users {
class CurrentUserRepository;
}

namespace halvane {

class LegacyHvHashDecoder;
class PlatformNavigationService;

// The one holder of where the app is: the route stack of the page on screen and the index of
// the current path in it. Every navigation ends as an event here; new addresses are read
// through the route table and every result passes the route guard (signed-out users see only
// public pages, wait-listed users the wait list, new users without a handle the handle
// picker, and a sign-in carries the user to the address requested before it).
//
// Handlers are synchronous: each event is handled and its state published before the next.
class CurrentRouteBloc : public kestrum::core::Bloc<CurrentRouteEvent, CurrentRouteState>
{
    Q_OBJECT
public:
    using AuthenticationStateHolder = kestrum::core::Cubit<authentication::AuthenticationState>;

    // Follows the authentication states from now on; the decoder may be null. Every address
    // the app shows is reported to `platformNavigation`.
    CurrentRouteBloc(AuthenticationStateHolder &authentication,
                     const LegacyHvHashDecoder *legacyHandleDecoder,
                     users::CurrentUserRepository &currentUser,
                     PlatformNavigationService &platformNavigation, QObject *parent = nullptr);

    // Tells the platform's navigation service that the app now shows `address`.
    void updateWebUrl(const QString &address, bool replace) const;

    // The organization slugs the organizations list knows now (absent while it loads). A new
    // set that holds the handle of the address on screen reads that address again, so that an
    // address read as a user's profile becomes the organization's.
    void onKnownOrganizationSlugsChanged(const std::optional<QSet<QString>> &slugs);

    // Whether signed-out users may see the path.
    [[nodiscard]] static bool isPublic(const RoutePath &path);

private:
    void onClose() override;
    void onAuthenticationChanged(const authentication::AuthenticationState &state);

    using Emitter = kestrum::core::Emitter<CurrentRouteState>;
    void onNewRoute(const CurrentRouteNewRouteRequested &event, const Emitter &emit);
    void onPush(const CurrentRoutePushRequested &event, const Emitter &emit);
    void onReplace(const CurrentRoutePushReplacementRequested &event, const Emitter &emit);
    void onPop(const Emitter &emit);

    [[nodiscard]] RouteStack readStack(const QString &address) const;
    [[nodiscard]] CurrentRouteKnown guard(const RouteStack &stack, int index) const;
    [[nodiscard]] CurrentRouteKnown goToWaitList() const;
    [[nodiscard]] CurrentRouteKnown goToPostLoginRedirect(const QString &address) const;
    [[nodiscard]] const kestrum::api::User &requireUser() const;
    [[nodiscard]] std::optional<QString> handleOfCurrentPath(const RoutePath &path) const;

    AuthenticationStateHolder &m_authentication;
    const LegacyHvHashDecoder *m_legacyHandleDecoder;
    users::CurrentUserRepository &m_currentUser;
    PlatformNavigationService &m_platformNavigation;
    kestrum::core::Subscription m_authenticationSubscription;
    std::optional<QSet<QString>> m_knownOrganizationSlugs;
    std::optional<QSet<QString>> m_lastActedOrganizationSlugs;
};

} // namespace halvane
