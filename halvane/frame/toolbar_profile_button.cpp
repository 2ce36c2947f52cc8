#include "halvane/frame/toolbar_profile_button.h"

#include "halvane/i18n/s.h"
#include "halvane/routing/route_paths.h"
#include "halvane/i18n/texts_for.h"
#include "halvane/routing/profile_path.h"
#include "halvane/users/current_user_bloc.h"

#include "kestrum_ui_kit/avatar/ui_kit_avatar.h"
#include "kestrum_ui_kit/buttons/ui_kit_web_base_toolbar_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_profile_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace halvane::frame {

using namespace kestrum::ui_kit;
using kestrum::common::DebugCubit;
using kestrum::common::DebugCubitState;

namespace {

std::optional<QString> nonEmpty(const std::optional<QString> &text)
{
    if (text && !text->isEmpty())
        return text;
    return std::nullopt;
}

std::optional<QString> fullNameOf(const kestrum::api::User &user)
{
    QStringList parts;
    if (user.firstName && !user.firstName->isEmpty())
        parts << *user.firstName;
    if (user.lastName && !user.lastName->isEmpty())
        parts << *user.lastName;
    return nonEmpty(parts.join(QLatin1Char(' ')));
}

void goToOwnProfile(const FrameEnvironment &env)
{
    // A visitor has no profile: the tap does nothing.
    const std::optional<QString> handle = ownProfileHandle(currentUser(env));
    if (handle && env.go)
        env.go(makeRoutePath<ProfilePath>(*handle));
}

UIKitDropdownMenuButtonItem debugToggle(const FrameEnvironment &env, const QString &label,
                                        bool selected, void (DebugCubit::*toggle)(),
                                        UIKitIcon icon = {}, std::function<void()> after = {})
{
    UIKitDropdownMenuButtonItem item;
    item.label = label;
    item.icon = icon;
    item.selected = selected;
    QPointer<DebugCubit> debug = env.debug;
    item.onTap = [debug, toggle, after] {
        if (!debug)
            return;
        (debug.data()->*toggle)();
        if (after)
            after();
    };
    return item;
}

QString enableDisable(bool on, const char *rest)
{
    return (on ? QStringLiteral("Disable") : QStringLiteral("Enable")) + QString::fromUtf8(rest);
}

} // namespace

QWidget *buildUserProfile(const FrameEnvironment &env, QWidget *parent)
{
    const std::optional<kestrum::api::User> user = currentUser(env);
    ToolbarButtonOptions options;
    options.color = QColor(Qt::transparent);
    options.hoverColor = UIKitColor::getBackground3(parent);
    options.tapColor = UIKitColor::getBackground4(parent);
    options.height = 51;
    options.borderRadius = 0;
    options.onPressed = [env] { goToOwnProfile(env); };
    auto *button = new UIKitWebBaseToolbarButton(options, parent);
    button->setObjectName(QStringLiteral("hv-common-profile-header"));
    auto *row = new QHBoxLayout(button);
    row->setContentsMargins(8, 0, 0, 0);
    row->setSpacing(8);
    UIKitAvatarOptions avatarOptions;
    avatarOptions.radius = 18;
    avatarOptions.borderRadius = 4;
    if (user) {
        avatarOptions.username = user->username;
        avatarOptions.pictureUrl = nonEmpty(user->picture);
    }
    row->addWidget(new UIKitAvatar(avatarOptions, button));
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    auto *fullName = new QLabel(user ? fullNameOf(*user).value_or(QString()) : QString(), button);
    fullName->setObjectName(QStringLiteral("hv-common-profile-full-name"));
    fullName->setTextFormat(Qt::PlainText);
    fullName->setFont(UIKitTheme::ksBodySmall().withWeight(300).font);
    auto *userName =
        new QLabel(user ? nonEmpty(user->username).value_or(QString()) : QString(), button);
    userName->setObjectName(QStringLiteral("hv-common-profile-user-name"));
    userName->setTextFormat(Qt::PlainText);
    userName->setFont(UIKitTheme::ksBodyExtraSmall().withWeight(300).font);
    QPalette faded = userName->palette();
    faded.setColor(QPalette::WindowText,
                   UIKitColor::withOpacity(UIKitColor::getTextColor(parent), 0.5));
    userName->setPalette(faded);
    column->addStretch(1);
    column->addWidget(fullName);
    column->addWidget(userName);
    column->addStretch(1);
    row->addLayout(column, 1);
    return button;
}

std::vector<UIKitDropdownMenuEntry> ToolbarProfileButton::debugEntries(const FrameEnvironment &env,
                                                                       const DebugCubitState &s)
{
    UIKitDropdownMenuSubmenuItem multiWindows;
    multiWindows.label = QStringLiteral("Multi Windows");
    multiWindows.items = {
        debugToggle(env, QStringLiteral("Resize areas"), s.multiWindowConfigShowResizeAreas,
                    &DebugCubit::toggleMultiWindowConfigShowResizeAreas),
        debugToggle(env, QStringLiteral("Split half areas"), s.multiWindowConfigShowSplitHalfAreas,
                    &DebugCubit::toggleMultiWindowConfigShowSplitHalfAreas),
        debugToggle(env, QStringLiteral("Full length areas"),
                    s.multiWindowConfigShowFullLengthAreas,
                    &DebugCubit::toggleMultiWindowConfigShowFullLengthAreas),
        debugToggle(env, QStringLiteral("Add to Edge areas"), s.multiWindowConfigShowAddToEdgeAreas,
                    &DebugCubit::toggleMultiWindowConfigShowAddToEdgeAreas),
    };
    // The camera-cache switch of the log lines follows the opposite of the value shown.
    const bool cacheLogsShown = s.enableCameraImagesCacheLogs;
    return {
        debugToggle(env, QStringLiteral("Show performance overlay"), s.showPerformanceOverlay,
                    &DebugCubit::toggleShowPerformanceOverlay, UIKitIcon::light(0xF624)),
        debugToggle(env, enableDisable(s.priceEstimationEnabled, " price estimation"),
                    s.priceEstimationEnabled, &DebugCubit::togglePriceEstimationEnabled,
                    UIKitIcon::light(0xF1EC)),
        debugToggle(env, QStringLiteral("Show input count on stations"), s.stationsShowInputCount,
                    &DebugCubit::toggleStationsShowInputCount),
        debugToggle(env, QStringLiteral("Show Project Builder V2"), s.showProjectBuilderV2,
                    &DebugCubit::toggleShowProjectBuilderV2),
        debugToggle(env, QStringLiteral("Show Project Overview V2"), s.showProjectOverviewV2,
                    &DebugCubit::toggleShowProjectOverviewV2),
        debugToggle(env, QStringLiteral("Show Map on Item details"), s.showMapOnItemDetail,
                    &DebugCubit::toggleShowMapOnItemDetail),
        debugToggle(env, QStringLiteral("Show camera focus area in 3d"), s.showCameraFocusAreaIn3d,
                    &DebugCubit::toggleShowCameraFocusAreaIn3d),
        debugToggle(env, QStringLiteral("Show boxes in cloud"), s.showPointCloudApproximation,
                    &DebugCubit::toggleShowPointCloudApproximation),
        debugToggle(env, enableDisable(cacheLogsShown, " camera cache logs"), cacheLogsShown,
                    &DebugCubit::toggleEnableCameraImagesCacheLogs, {},
                    [cacheLogsShown] {
                        kestrum::common::debug_switches::setCameraImagesCacheLogs(!cacheLogsShown);
                    }),
        debugToggle(env, QStringLiteral("Show image roll and layers"), s.enable2DImageRoll,
                    &DebugCubit::toggleEnable2DImageRoll),
        debugToggle(env, QStringLiteral("Show staff banner"), s.showStaffBanner,
                    &DebugCubit::toggleShowStaffBanner),
        debugToggle(env, QStringLiteral("Show notifications"), s.showNotifications,
                    &DebugCubit::toggleShowNotifications),
        debugToggle(env, QStringLiteral("Show all learning modules"), s.showAllLearningModules,
                    &DebugCubit::toggleShowAllLearningModules),
        debugToggle(env, QStringLiteral("All trainings passed"), s.allTrainingsPassed,
                    &DebugCubit::toggleAllTrainingsPassed),
        debugToggle(env, QStringLiteral("Cuboid grid: show images"), s.cuboidGridShowImages,
                    &DebugCubit::toggleCuboidGridShowImages),
        multiWindows,
    };
}

std::vector<UIKitDropdownMenuEntry> ToolbarProfileButton::menuEntries(const FrameEnvironment &env,
                                                                      QWidget *context)
{
    const S texts = textsFor(context);
    const UserKind kind = currentUserKind(env);
    std::vector<UIKitDropdownMenuEntry> entries;
    UIKitDropdownMenuWidgetItem header;
    header.height = 51;
    header.child = [env](QWidget *parent) { return buildUserProfile(env, parent); };
    entries.emplace_back(header);
    if (kind.isCustomer || kind.isCoworker) {
        entries.emplace_back(UIKitDropdownMenuDividerItem{});
        UIKitDropdownMenuButtonItem settings;
        settings.label = texts.homeButtonSettings();
        settings.icon = UIKitIcon::light(0xF013);
        settings.onTap = [env] {
            if (env.go)
                env.go(makeRoutePath<SettingsPath>(PersonalSettingsMenuId::profile));
        };
        entries.emplace_back(settings);
    }
    const FrameThemeMode mode = env.themeMode ? env.themeMode() : FrameThemeMode::system;
    const auto themeEntry = [&env, mode](const QString &label, char32_t glyph,
                                         FrameThemeMode entryMode) {
        UIKitDropdownMenuButtonItem item;
        item.label = label;
        if (glyph)
            item.icon = UIKitIcon::light(glyph);
        item.selected = mode == entryMode;
        item.onTap = [env, entryMode] { callIfSet(env.changeTheme, entryMode); };
        return item;
    };
    UIKitDropdownMenuSubmenuItem theme;
    theme.label = texts.homeButtonThemeTitle();
    theme.icon = UIKitIcon::light(0xF042);
    theme.items = {themeEntry(texts.homeButtonThemeLight(), 0xE28F, FrameThemeMode::light),
                   themeEntry(texts.homeButtonThemeDark(), 0xF186, FrameThemeMode::dark),
                   themeEntry(texts.homeButtonThemeSystem(), 0, FrameThemeMode::system)};
    entries.emplace_back(theme);
    if (kind.isStaff && env.debug) {
        UIKitDropdownMenuSubmenuItem debug;
        debug.label = QStringLiteral("Debug");
        debug.icon = UIKitIcon::light(0xF188);
        debug.items = debugEntries(env, env.debug->state());
        entries.emplace_back(debug);
    }
    entries.emplace_back(UIKitDropdownMenuDividerItem{});
    UIKitDropdownMenuButtonItem logout;
    logout.label = texts.homeButtonLogout();
    logout.icon = UIKitIcon::light(0xF08B);
    logout.iconColor = QColor(0xD9, 0x36, 0x36);
    logout.labelColor = QColor(0xD9, 0x36, 0x36);
    logout.onTap = [env] { callIfSet(env.logout); };
    entries.emplace_back(logout);
    return entries;
}

ToolbarProfileButton::ToolbarProfileButton(const FrameEnvironment &env, QWidget *parent)
    : RebuildingView(parent), m_env(env)
{
    setObjectName(QStringLiteral("hv-common-toolbar-profile"));
    setBuilder([this](QWidget *host) -> QWidget * {
        const std::optional<kestrum::api::User> user = currentUser(m_env);
        UIKitAvatarOptions avatarOptions;
        avatarOptions.radius = 12;
        avatarOptions.borderRadius = 4;
        if (user) {
            avatarOptions.username = user->username;
            avatarOptions.pictureUrl = nonEmpty(user->picture);
        }
        auto *avatar = new UIKitAvatar(avatarOptions);
        avatar->setObjectName(QStringLiteral("hv-common-toolbar-profile-avatar"));
        m_shownEntries = menuEntries(m_env, host);
        return new UIKitWebToolbarProfileButton(m_shownEntries, avatar, host);
    });
    if (m_env.currentUser)
        m_env.currentUser->listen(this, [this](const users::CurrentUserState &) { rebuild(); });
    // The theme submenu marks the choice made now, not the one of when the menu was built.
    callIfSet(m_env.followThemeChanges, this, [this] { rebuild(); });
    if (m_env.debug) {
        m_lastAllTrainingsPassed = m_env.debug->state().allTrainingsPassed;
        m_env.debug->listen(this, [this](const DebugCubitState &state) {
            if (m_lastAllTrainingsPassed && *m_lastAllTrainingsPassed != state.allTrainingsPassed) {
                callIfSet(m_env.flipAllTrainingsPassedOverride);
                callIfSet(m_env.refreshSessions);
            }
            m_lastAllTrainingsPassed = state.allTrainingsPassed;
            rebuild();
        });
    }
}

} // namespace halvane::frame
