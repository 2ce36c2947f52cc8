#include "halvane/shell/app_container.h"

#include "halvane/common/widgets/progress/hv_progress_indicator.h"
#include "halvane/routing/current_route_bloc.h"
#include "halvane/shell/entries_tracking_overlay.h"
#include "halvane/shell/page_content_stack.h"
#include "halvane/shell/route_page_frame.h"
#include "halvane/users/current_user_bloc.h"

#include "kestrum_common/utils/debug_cubit.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QStackedLayout>
#include <QToolTip>
#include <QVBoxLayout>

#include <stdexcept>

namespace halvane {

namespace {

// The box shown before any route is known: the app's progress indicator, 32 pixels, centred.
QWidget *makeLoadingView()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("hv-app-container-loading"));
    box->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(box);
    auto *indicator = new common::HvProgressIndicator(
        32, QStringLiteral("assets/rive/progress_indicator_circle_primary.riv"), std::nullopt,
        false, box);
    layout->addWidget(indicator, 0, Qt::AlignCenter);
    return box;
}

} // namespace

AppContainer::AppContainer(CurrentRouteBloc &currentRoute, ShellServices services,
                           PageTable pageTable, QWidget *parent)
    : QWidget(parent), m_currentRoute(currentRoute), m_services(std::move(services)),
      m_pageTable(pageTable ? std::move(pageTable) : m_services.pageTable)
{
    setObjectName(QStringLiteral("hv-app-container"));
    m_layers = new QStackedLayout(this);
    m_layers->setStackingMode(QStackedLayout::StackOne);
    m_loading = makeLoadingView();
    m_layers->addWidget(m_loading);
    if (m_services.maintenanceOverlay) {
        // Laid over everything; it decides itself whether it is visible and blocks input.
        m_blockingOverlay = m_services.maintenanceOverlay();
        m_blockingOverlay->setParent(this);
    }
    // Inside the maintenance overlay: the graphics check, then the performance graph over
    // the pages.
    if (m_services.currentUser && m_services.debug)
        m_performance =
            new HvPerformanceOverlay(*m_services.currentUser, *m_services.debug, this, this);
    m_subscription = m_currentRoute.listen(
        this, [this](const CurrentRouteState &state) { onRouteState(state); });
    onRouteState(m_currentRoute.state());
}

void AppContainer::onRouteState(const CurrentRouteState &state)
{
    const auto *known = std::get_if<CurrentRouteKnown>(&state);
    if (!known) {
        m_layers->setCurrentWidget(m_loading);
        return;
    }
    try {
        buildNewStackOfContent(known->stack);
    } catch (const std::exception &) {
        (void)kestrum::telemetry::debugPrintAndCaptureException(std::current_exception());
        return;
    }
    m_currentPath = known->currentPath();
    if (!m_overlay) {
        m_overlay = new EntriesTrackingOverlay(this);
        m_pageStack = new PageContentStack(m_currentRoute);
        m_frame = new RoutePageFrame(m_pageStack, m_services);
        m_frame->setParent(m_overlay);
        m_frame->setGeometry(m_overlay->rect());
        m_layers->addWidget(m_overlay);
    }
    m_layers->setCurrentWidget(m_overlay);
    showCurrentPage();
    if (m_performance)
        m_performance->place();
    if (m_blockingOverlay)
        m_blockingOverlay->raise();
}

void AppContainer::buildNewStackOfContent(const RouteStack &stack)
{
    if (!m_pageTable)
        throw std::logic_error("The app container has no page table");
    // The longest prefix shared with the previous stack keeps its page contents.
    RouteStack paths;
    QList<RoutePageContentPtr> contents;
    bool diverged = false;
    for (qsizetype i = 0; i < stack.size(); ++i) {
        const RoutePathPtr &path = stack.at(i);
        diverged = diverged || i >= m_paths.size() || !(*m_paths.at(i) == *path);
        if (diverged) {
            contents.append(m_pageTable(path));
            paths.append(path);
        } else {
            contents.append(m_contents.at(i));
            paths.append(m_paths.at(i));
        }
    }
    m_paths = std::move(paths);
    m_contents = std::move(contents);
}

void AppContainer::showCurrentPage()
{
    if (m_currentPath && !(m_shownPath && *m_shownPath == *m_currentPath)) {
        QToolTip::hideText();
        m_overlay->removeAllWhere([this](QWidget *entry) { return entry != m_frame; });
    }
    m_shownPath = m_currentPath;
    m_frame->setRoutePath(m_currentPath);
    m_pageStack->update(m_contents, m_currentPath);
}

void AppContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_overlay && m_frame)
        m_frame->setGeometry(m_overlay->rect());
    if (m_blockingOverlay)
        m_blockingOverlay->setGeometry(rect());
}

} // namespace halvane
