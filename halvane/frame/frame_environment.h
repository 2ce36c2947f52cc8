#pragma once

#include "halvane/routing/route_path.h"

#include "kestrum_api/models/user.h"

#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QWidget;

namespace kestrum::common {
class DebugCubit;
}

namespace halvane {

class LeftNavBloc;
class NavigationHistoryCubit;
class KeyboardShortcutsCubit;
class S;

namespace users {
class CurrentUserBloc;
struct CurrentUserState;
} // namespace users

namespace frame {

enum class FrameThemeMode { light, dark, system };

// What the page frame's widgets use of the app: its state holders (not owned; any may be
// missing, which hides what depends on it) and the operations the shell provides. Every
// operation may be empty; an empty one does nothing.
struct FrameEnvironment
{
    QPointer<users::CurrentUserBloc> currentUser;
    QPointer<LeftNavBloc> leftNav;
    QPointer<kestrum::common::DebugCubit> debug;
    QPointer<NavigationHistoryCubit> history;

    // Navigation: go replaces the current page.
    std::function<void(RoutePathPtr)> go;
    std::function<void()> stepBack;
    std::function<void()> stepForward;
    std::function<void()> reload;

    // The global search dialog: open with the extra parameter (a dataset slug), whether it
    // is the top route, and close it.
    std::function<void(const QWidget *context, std::optional<QString> datasetSlug)> openSearch;
    std::function<bool(const QWidget *context)> isSearchShown;
    std::function<void(const QWidget *context)> closeSearch;

    std::function<void()> logout;
    std::function<FrameThemeMode()> themeMode;
    std::function<void(FrameThemeMode)> changeTheme;
    // Calls `changed` after every change of the theme choice for as long as `context` lives.
    std::function<void(QObject *context, std::function<void()> changed)> followThemeChanges;

    // The external payouts web site, opened in the system browser without waiting.
    QUrl payoutsUrl;
    std::function<void(const QUrl &)> openExternalUrl;

    // Usage event of a left navigation choice ("hv_menu_selection").
    std::function<void(const QString &menuId, const QString &selectedItem)> trackMenuSelection;
    // Learning rule override and the session lists that depend on it.
    std::function<void()> flipAllTrainingsPassedOverride;
    std::function<void()> refreshSessions;

    // The contents of the coworker dialogs for a user (task history, lessons with the
    // all-modules flag); none: the dialog shows an empty box.
    std::function<QWidget *(const kestrum::api::User &, QWidget *parent)> taskHistoryView;
    std::function<QWidget *(const kestrum::api::User &, bool showAllModules, QWidget *parent)>
        lessonsView;
    // The new-dataset upload form; it calls `done` when the upload completed.
    std::function<QWidget *(std::function<void()> done, QWidget *parent)> uploadDatasetView;
    // The export form for dataset uids, slice uids and project ids.
    std::function<QWidget *(QStringList datasetUids, QStringList sliceUids, QStringList projectIds,
                            QWidget *parent)>
        exportFormView;

    // Version and build number of the running app; none while unknown.
    std::function<std::optional<std::pair<QString, QString>>()> appVersion;
};

// The kind of the signed-in user; all false without an available user.
struct UserKind
{
    bool isCustomer = false;
    bool isCoworker = false;
    bool isStaff = false;

    bool operator==(const UserKind &) const = default;
};

[[nodiscard]] UserKind userKindOf(const users::CurrentUserState &state);
[[nodiscard]] UserKind userKindOf(const std::optional<kestrum::api::User> &user);
// The kind now published by the environment's current-user holder.
[[nodiscard]] UserKind currentUserKind(const FrameEnvironment &env);
[[nodiscard]] std::optional<kestrum::api::User> currentUser(const FrameEnvironment &env);
// Staff, or a member of exactly that group; false without a user.
[[nodiscard]] bool isAdminOrInGroup(const std::optional<kestrum::api::User> &user,
                                    const QString &group);

// The signed-in user's own profile: the handle, or the user name without one; nothing when
// neither is known.
[[nodiscard]] std::optional<QString>
ownProfileHandle(const std::optional<kestrum::api::User> &user);

// Runs an operation when it is set.
template <typename F, typename... Args> void callIfSet(const F &function, Args &&...args)
{
    if (function)
        function(std::forward<Args>(args)...);
}

} // namespace frame
} // namespace halvane
