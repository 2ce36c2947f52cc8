#pragma once

#include "auth_test_support.h"

#include "halvane/frame/left_nav_bloc.h"
#include "halvane/frame/frame_environment.h"
#include "halvane/i18n/s.h"
#include "halvane/routing/route_paths.h"
#include "halvane/routing/navigation_history_cubit.h"
#include "halvane/users/current_user_bloc.h"

#include "kestrum_common/localizations/locale.h"
#include "kestrum_common/utils/debug_cubit.h"

#include <QWidget>

namespace frame_test {

enum class Kind { none, customer, coworker, staffCustomer, staffCoworker, otherType };

inline std::optional<kestrum::api::User> userOf(Kind kind, const QString &name = "jane")
{
    if (kind == Kind::none)
        return std::nullopt;
    kestrum::api::User user;
    user.uid = QStringLiteral("u-") + name;
    user.username = name;
    user.firstName = QStringLiteral("Jane");
    user.lastName = QStringLiteral("Doe");
    switch (kind) {
    case Kind::customer:
    case Kind::staffCustomer:
        user.type = kestrum::api::UserType::customer;
        break;
    case Kind::coworker:
    case Kind::staffCoworker:
        user.type = kestrum::api::UserType::coworker;
        break;
    default:
        break;
    }
    user.isStaff = kind == Kind::staffCustomer || kind == Kind::staffCoworker;
    return user;
}

// The app's holders over a real service and credential store, and an environment whose
// operations record what they were asked.
class FrameFixture : public auth_test::AuthFixture
{
protected:
    halvane::users::CurrentUserBloc currentUserBloc{currentUser};
    halvane::LeftNavBloc leftNav{halvane::makeRoutePath<halvane::HomePath>(), std::nullopt};
    kestrum::common::DebugCubit debug;
    halvane::NavigationHistoryCubit history;
    std::vector<QString> calls;
    std::vector<halvane::RoutePathPtr> visited;
    halvane::frame::FrameEnvironment env;

    void SetUp() override
    {
        halvane::S::load(kestrum::common::Locale{QStringLiteral("en")});
        env.currentUser = &currentUserBloc;
        env.leftNav = &leftNav;
        env.debug = &debug;
        env.history = &history;
        env.go = [this](halvane::RoutePathPtr path) {
            calls.push_back(QStringLiteral("go ") + path->fullUrl());
            visited.push_back(std::move(path));
        };
        env.stepBack = [this] { calls.push_back(QStringLiteral("back")); };
        env.stepForward = [this] { calls.push_back(QStringLiteral("forward")); };
        env.reload = [this] { calls.push_back(QStringLiteral("reload")); };
        env.openSearch = [this](const QWidget *, std::optional<QString> slug) {
            searchShown = true;
            calls.push_back(QStringLiteral("search ") + slug.value_or(QStringLiteral("-")));
        };
        env.isSearchShown = [this](const QWidget *) { return searchShown; };
        env.closeSearch = [this](const QWidget *) {
            searchShown = false;
            calls.push_back(QStringLiteral("close search"));
        };
        env.logout = [this] { calls.push_back(QStringLiteral("logout")); };
        env.trackMenuSelection = [this](const QString &menu, const QString &item) {
            calls.push_back(QStringLiteral("track ") + menu + QLatin1Char(' ') + item);
        };
        env.payoutsUrl = QUrl(QStringLiteral("https://payouts.example.test/"));
        env.openExternalUrl = [this](const QUrl &url) {
            calls.push_back(QStringLiteral("open ") + url.toString());
        };
        env.flipAllTrainingsPassedOverride = [this] { calls.push_back(QStringLiteral("flip")); };
        env.refreshSessions = [this] { calls.push_back(QStringLiteral("refresh")); };
    }

    // Publishes the user (or the signed-out state) and waits until the holder has it.
    void signIn(Kind kind, const QString &name = QStringLiteral("jane"))
    {
        const std::optional<kestrum::api::User> user = userOf(kind, name);
        if (user)
            currentUser.onUserWasExternallyUpdated(*user);
        else
            currentUser.invalidateCachedUserDueToLogout();
        ASSERT_TRUE(testing_support::waitUntil([&] {
            const auto &value = currentUserBloc.state().value;
            if (!user)
                return std::holds_alternative<halvane::users::CurrentUserUnavailable>(value);
            return currentUserBloc.state().currentUser() == user;
        }));
        testing_support::processEvents();
    }

    bool searchShown = false;
};

// The names of the visible widgets with the key prefix under root, in layout order of
// creation (depth first).
inline QStringList visibleKeys(const QWidget *root, const QString &prefix)
{
    QStringList keys;
    for (const QWidget *child : root->findChildren<QWidget *>()) {
        if (child->objectName().startsWith(prefix) && child->isVisibleTo(root->window()) &&
            child->maximumWidth() > 0)
            keys << child->objectName();
    }
    return keys;
}

} // namespace frame_test
