#include "halvane/app/app_start_route_host.h"

#include "halvane/login/login_page_factories.h"
#include "halvane/routing/account_paths.h"
#include "halvane/routing/current_route_bloc.h"

#include <QStackedLayout>
#include <QTimer>

namespace halvane {

AppStartRouteHost::AppStartRouteHost(CurrentRouteBloc &currentRoute, login::LoginServices services,
                                     QWidget *parent)
    : QWidget(parent), m_services(std::move(services)), m_layout(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("hv-app-start-route-host"));
    const auto render = [this](const CurrentRouteState &state) {
        const auto *known = std::get_if<CurrentRouteKnown>(&state);
        if (known && known->currentPath())
            showPath(known->currentPath());
    };
    render(currentRoute.state());
    currentRoute.listen(this, render);
    // The app starts at the login address once the event loop runs.
    QPointer<CurrentRouteBloc> route(&currentRoute);
    QTimer::singleShot(0, this, [route] {
        if (route && std::holds_alternative<CurrentRouteInitial>(route->state()))
            route->add(CurrentRouteNewRouteRequested{QStringLiteral("/login"),
                                                     AddToBrowserHistory{false}});
    });
}

void AppStartRouteHost::showPath(const RoutePathPtr &path)
{
    const QString address = path->fullUrl();
    if (address == m_address && m_page)
        return;
    m_address = address;
    QWidget *next = nullptr;
    if (const auto *coworker = dynamic_cast<const CoworkerPath *>(path.get()))
        next = login::createCoworkerLoginPage(m_services, *coworker);
    else if (const auto *login = dynamic_cast<const LoginPath *>(path.get()))
        next = login::createLoginPage(m_services, *login);
    else
        next = new QWidget;
    if (m_page) {
        m_layout->removeWidget(m_page);
        m_page->deleteLater();
    }
    m_page = next;
    m_layout->addWidget(next);
    m_layout->setCurrentWidget(next);
}

} // namespace halvane
