#include "halvane/shell/app_wide_wrappers.h"

#include "halvane/users/current_user_bloc.h"

#include "kestrum_api/version/upgrade_cubit.h"
#include "kestrum_common/utils/debug_cubit.h"

namespace halvane {

namespace {

// Staff users have debug access.
bool hasDebugAccess(const users::CurrentUserBloc *currentUser)
{
    if (!currentUser)
        return false;
    const auto user = currentUser->state().currentUser();
    return user && user->isStaff.value_or(false);
}

} // namespace

UpgradeBanner::UpgradeBanner(kestrum::api::UpgradeCubit *cubit, QWidget *parent)
    : QWidget(parent), m_cubit(cubit)
{
    setObjectName(QStringLiteral("hv-upgrade-banner"));
    hide();
}

HvPerformanceOverlay::HvPerformanceOverlay(users::CurrentUserBloc &currentUser,
                                           kestrum::common::DebugCubit &debug, QObject *parent)
    : QObject(parent), m_currentUser(&currentUser), m_debug(&debug),
      m_hadDebugAccess(hasDebugAccess(&currentUser))
{
    connect(&currentUser, &kestrum::core::StateHolder::stateChanged, this, [this] { refresh(); });
}

bool HvPerformanceOverlay::overlayShown() const
{
    return m_debug && hasDebugAccess(m_currentUser) && m_debug->state().showPerformanceOverlay;
}

void HvPerformanceOverlay::refresh()
{
    const bool access = hasDebugAccess(m_currentUser);
    if (access == m_hadDebugAccess)
        return;
    m_hadDebugAccess = access;
    if (m_debug)
        m_debug->onDebugAccessChanged(access);
}

} // namespace halvane
