#include "halvane/shell/route_page_content.h"

#include "halvane/routing/current_route_bloc.h"
#include "halvane/shell/route_page_frame.h"
#include "halvane/shell/route_page_frame_bloc.h"

#include <QTimer>

namespace halvane {

PageKey PageKey::unique()
{
    return PageKey{{}, std::make_shared<const int>(0)};
}

RoutePageContent::RoutePageContent(RoutePathPtr routePath, std::optional<PageKey> keyOverride)
    : m_routePath(std::move(routePath)),
      m_key(keyOverride ? std::move(*keyOverride) : PageKey{m_routePath->getGlobalKey(), {}})
{}

RoutePageContentState::RoutePageContentState(RoutePathPtr routePath, QWidget *parent)
    : QWidget(parent), m_routePath(std::move(routePath))
{}

RoutePageContentState::~RoutePageContentState()
{
    m_routeSubscription.cancel();
    if (m_frameBloc)
        m_frameBloc->close();
}

void RoutePageContentState::attach(CurrentRouteBloc &currentRoute)
{
    if (m_frameBloc)
        return;
    m_frameBloc = new RoutePageFrameBloc(this);
    m_frameBloc->add(RoutePageFrameUpdateConfig{initialPageFrameConfig()});
    m_currentRoute = &currentRoute;
    QTimer::singleShot(0, this, [this] { bindIfCurrent(); });
    m_routeSubscription =
        currentRoute.listen(this, [this](const CurrentRouteState &) { bindIfCurrent(); });
}

void RoutePageContentState::bindIfCurrent()
{
    if (!m_currentRoute || !m_frameBloc)
        return;
    const auto *known = std::get_if<CurrentRouteKnown>(&m_currentRoute->state());
    if (!known || !known->currentPath())
        return;
    if (known->currentPath()->getGlobalKey() == m_routePath->getGlobalKey())
        RoutePageFrame::bindToBloc(this, m_frameBloc);
}

} // namespace halvane
