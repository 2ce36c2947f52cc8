#pragma once

#include "auth_test_support.h"

#include "halvane/routing/current_route_bloc.h"
#include "halvane/routing/platform_navigation_service.h"

#include "kestrum_core/state/cubit.h"

#include <QStringList>

namespace route_guard_test {

// The authentication state holder as the route state sees it, switched by the test.
class AuthenticationStates final
    : public kestrum::core::Cubit<halvane::authentication::AuthenticationState>
{
public:
    AuthenticationStates() : Cubit(halvane::authentication::AuthenticationUnknown{}) {}
    void set(halvane::authentication::AuthenticationState state) { emit(std::move(state)); }
};

// A real current-user repository over the service on 127.0.0.1, an authentication state the
// test switches, the route state on top, and the addresses reported to the platform.
class RouteGuardFixture : public auth_test::AuthFixture
{
protected:
    void SetUp() override
    {
        QObject::connect(&platformNavigation, &halvane::PlatformNavigationService::locationReported,
                         &reportsContext,
                         [this](const QUrl &url, bool) { reported << url.toString(); });
    }

    // Signs the user with this JSON body in (fetch, then authenticated).
    void signIn(const QByteArray &userJson)
    {
        service.route("GET", "/users/me/", testing_support::HttpResponse::json(200, userJson));
        testing_support::runTask(currentUser.getUser());
        ASSERT_TRUE(testing_support::waitUntil([&] { return currentUser.user().has_value(); }));
        authentication.set(halvane::authentication::AuthenticationAuthenticated{});
        settle();
    }
    void signOut()
    {
        authentication.set(halvane::authentication::AuthenticationUnauthenticated{});
        settle();
    }
    // Lets the route state take the new authentication state: the waiting address is read,
    // or the page on screen is guarded again.
    void settle()
    {
        testing_support::processEvents();
        ASSERT_TRUE(testing_support::waitUntil([&] { return known() != nullptr; }));
        testing_support::processEvents();
    }

    void open(const QString &address)
    {
        bloc.add(
            halvane::CurrentRouteNewRouteRequested{address, halvane::AddToBrowserHistory{false}});
    }

    [[nodiscard]] const halvane::CurrentRouteKnown *known() const
    {
        return std::get_if<halvane::CurrentRouteKnown>(&bloc.state());
    }
    // Waits until the path on screen has this full URL.
    [[nodiscard]] bool shows(const QString &fullUrl)
    {
        return testing_support::waitUntil([&] {
            return known() && known()->currentPath() &&
                   known()->currentPath()->fullUrl() == fullUrl;
        });
    }
    [[nodiscard]] QStringList stackClasses() const
    {
        QStringList names;
        if (known()) {
            for (const auto &path : known()->stack)
                names << path->className();
        }
        return names;
    }

    AuthenticationStates authentication;
    halvane::PlatformNavigationService platformNavigation;
    halvane::CurrentRouteBloc bloc{authentication, nullptr, currentUser, platformNavigation};
    QObject reportsContext;
    QStringList reported;
};

inline constexpr const char *kPlainUser =
    R"({"uid":"u1","handle":"me","in_waitlist":false,"date_joined":"2025-01-01T10:00:00Z"})";

} // namespace route_guard_test
