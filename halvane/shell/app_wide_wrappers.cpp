#include "halvane/shell/app_wide_wrappers.h"

#include "halvane/shell/performance_graph.h"
#include "halvane/users/current_user_bloc.h"

#include "kestrum_api/version/upgrade_cubit.h"
#include "kestrum_common/utils/debug_cubit.h"
#include "kestrum_core/utils/platform_checker.h"

#include <QEvent>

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

GraphicsAccelerationWarningCheck::GraphicsAccelerationWarningCheck()
    : m_platformName(kestrum::core::PlatformChecker::instance().platformName())
{}

HvPerformanceOverlay::HvPerformanceOverlay(users::CurrentUserBloc &currentUser,
                                           kestrum::common::DebugCubit &debug, QWidget *host,
                                           QObject *parent)
    : QObject(parent), m_currentUser(&currentUser), m_debug(&debug), m_host(host),
      m_hadDebugAccess(hasDebugAccess(&currentUser))
{
    connect(&currentUser, &kestrum::core::StateHolder::stateChanged, this, [this] { refresh(); });
    connect(&debug, &kestrum::core::StateHolder::stateChanged, this, [this] { refreshGraph(); });
    if (m_host)
        m_host->installEventFilter(this);
    refreshGraph();
}

HvPerformanceOverlay::~HvPerformanceOverlay()
{
    if (m_host)
        m_host->removeEventFilter(this);
    delete m_graph;
}

bool HvPerformanceOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}

void HvPerformanceOverlay::place()
{
    if (!m_graph || !m_host)
        return;
    const QSize size = m_graph->sizeHint();
    m_graph->setGeometry(m_host->width() - size.width(), 0, size.width(), size.height());
    m_graph->raise();
}

void HvPerformanceOverlay::refreshGraph()
{
    const bool shown = overlayShown() && m_host;
    if (shown && !m_graph) {
        m_graph = new PerformanceGraph(m_host);
        place();
        m_graph->show();
    } else if (!shown && m_graph) {
        delete m_graph;
    }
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
    refreshGraph();
}

} // namespace halvane
