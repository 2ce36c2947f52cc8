#pragma once

#include "halvane/login/login_services.h"
#include "halvane/routing/route_path.h"

#include <QPointer>
#include <QWidget>

class QStackedLayout;

namespace halvane {

class CurrentRouteBloc;

// The routed content until the shell's router is in the app: follows the current route and
// shows the login pages for their addresses and an empty page for every other one.
class AppStartRouteHost final : public QWidget
{
    Q_OBJECT
public:
    AppStartRouteHost(CurrentRouteBloc &currentRoute, login::LoginServices services,
                      QWidget *parent = nullptr);

    [[nodiscard]] QWidget *page() const { return m_page; }

private:
    void showPath(const RoutePathPtr &path);

    login::LoginServices m_services;
    QStackedLayout *m_layout = nullptr;
    QPointer<QWidget> m_page;
    QString m_address;
};

} // namespace halvane
