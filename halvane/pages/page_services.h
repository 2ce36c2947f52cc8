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
// outside links. The root owns them and gives them to its page table.
struct PageServices
{
    std::function<void()> logout;
    QString supportAddress;
    std::function<void(const QUrl &)> openUrl;
    // What the login and validate-e-mail pages read; without it their addresses show the
    // not-found page. Not owned.
    const login::LoginServices *login = nullptr;
};

} // namespace halvane
