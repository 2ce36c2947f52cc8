#pragma once

#include "halvane/routing/current_route_state.h"
#include "halvane/shell/app_wide_wrappers.h"
#include "halvane/shell/route_page_content.h"
#include "halvane/shell/shell_services.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QStackedLayout;

namespace halvane {

class CurrentRouteBloc;
class EntriesTrackingOverlay;
class PageContentStack;
class RoutePageFrame;

// The app's one page: turns each route stack into a stack of page contents, keeps the
// contents of the prefix shared with the previous stack, creates a page's state when the page
// is first shown and shows the current page inside the one page frame. A change of the
// current page hides tooltips and removes the floating entries the previous page placed on the
// container's overlay.
class AppContainer final : public QWidget
{
    Q_OBJECT
public:
    using PageTable = RoutePageTable;

    // Pages come from `pageTable` when given, else from the services' page table.
    AppContainer(CurrentRouteBloc &currentRoute, ShellServices services, PageTable pageTable = {},
                 QWidget *parent = nullptr);

    [[nodiscard]] const QList<RoutePageContentPtr> &contents() const { return m_contents; }
    // Null until the first known route state.
    [[nodiscard]] RoutePageFrame *frame() const { return m_frame; }
    [[nodiscard]] PageContentStack *pageStack() const { return m_pageStack; }
    [[nodiscard]] EntriesTrackingOverlay *overlay() const { return m_overlay; }
    [[nodiscard]] QWidget *loadingView() const { return m_loading; }
    // Null without the signed-in user's and the debug switches' holders.
    [[nodiscard]] HvPerformanceOverlay *performanceOverlay() const { return m_performance; }
    [[nodiscard]] const GraphicsAccelerationWarningCheck &graphicsCheck() const
    {
        return m_graphicsCheck;
    }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onRouteState(const CurrentRouteState &state);
    void buildNewStackOfContent(const RouteStack &stack);
    void showCurrentPage();

    CurrentRouteBloc &m_currentRoute;
    ShellServices m_services;
    PageTable m_pageTable;
    kestrum::core::Subscription m_subscription;

    RouteStack m_paths;
    QList<RoutePageContentPtr> m_contents;
    RoutePathPtr m_currentPath;
    RoutePathPtr m_shownPath;

    QStackedLayout *m_layers = nullptr;
    QWidget *m_loading = nullptr;
    EntriesTrackingOverlay *m_overlay = nullptr;
    RoutePageFrame *m_frame = nullptr;
    PageContentStack *m_pageStack = nullptr;
    QWidget *m_blockingOverlay = nullptr;
    GraphicsAccelerationWarningCheck m_graphicsCheck;
    HvPerformanceOverlay *m_performance = nullptr;
};

} // namespace halvane
