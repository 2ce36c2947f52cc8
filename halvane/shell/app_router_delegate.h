#pragma once

#include "halvane/shell/app_container.h"

#include <QUrl>
#include <QWidget>

namespace halvane {

class CurrentRouteBloc;

// Reads the platform's route information as the address text.
class HvRouteInformationParser
{
public:
    [[nodiscard]] static QString parseRouteInformation(const QUrl &location)
    {
        return location.toString();
    }
};

// Joins the platform's addresses to the route state and holds the app's one page, the app
// container. After the first turn of the event loop it asks for its start address ("/login"
// unless set otherwise before that turn); every address the
// platform reports later arrives through setNewRoutePath, which first closes open dialogs and
// menus. Pages never change what it holds: they navigate through Navigation.
class AppRouterDelegate final : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *kStartAddress = "/login";

    explicit AppRouterDelegate(CurrentRouteBloc &currentRoute, ShellServices services = {},
                               QWidget *parent = nullptr);

    // The address asked for after the first turn of the event loop; set it before that turn.
    void setStartAddress(const QString &address) { m_startAddress = address; }
    // Closes every open dialog and menu of the app, then requests the address without
    // reporting it back to the platform.
    void setNewRoutePath(const QString &address);
    // The platform's back request: claimed as handled; changes nothing.
    [[nodiscard]] bool popRoute() const { return true; }

    [[nodiscard]] AppContainer *container() const { return m_container; }

private:
    void closePopups();

    CurrentRouteBloc &m_currentRoute;
    AppContainer *m_container = nullptr;
    QString m_startAddress = QString::fromLatin1(kStartAddress);
};

} // namespace halvane
