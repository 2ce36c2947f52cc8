#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace halvane {

namespace login {
struct LoginServices;
}

// What pages of the page table that have no services of their own use of the app: the
// sign-out, the support address (a deployment value; empty when none) and the opener of
// outside links. The app registers them once; without them the operations do nothing.
struct PageServices
{
    std::function<void()> logout;
    QString supportAddress;
    std::function<void(const QUrl &)> openUrl;
    // What the login and validate-e-mail pages read; without it their addresses show the
    // not-found page. Not owned.
    const login::LoginServices *login = nullptr;
};

// The services every page made from now on reaches; null clears them. Not owned.
void setPageServices(const PageServices *services);
[[nodiscard]] const PageServices *pageServices();

} // namespace halvane
