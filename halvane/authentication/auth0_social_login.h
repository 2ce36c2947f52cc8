#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace halvane::authentication {

class BrowserSignInGate;

// Opens an address in the system's browser; QDesktopServices in the app, a recorder in tests.
using UrlOpener = std::function<void(const QUrl &)>;
[[nodiscard]] UrlOpener desktopUrlOpener();

enum class Auth0SocialConnection { apple, gitHub, microsoft, google };

[[nodiscard]] QString connectionName(Auth0SocialConnection connection);

struct Auth0AuthorizeSettings
{
    QString domain; // the identity provider's host
    QString clientId;
    QString apiBaseUrl;   // the service's API base address
    QString appSchemeUrl; // the app's scheme prefix, "<app id>://"
};

// The identity provider's authorize address for one social connection; the service's
// customer sign-in address is the redirect, encoded as one component.
[[nodiscard]] QUrl auth0AuthorizeUrl(const Auth0AuthorizeSettings &settings,
                                     Auth0SocialConnection connection);

// Starts the browser sign-in: marks a sign-in as pending at the gate, so that the id-token
// link coming back is accepted, and opens the authorize page. Never fails.
void startAuth0SocialLogin(const Auth0AuthorizeSettings &settings, Auth0SocialConnection connection,
                           BrowserSignInGate &gate, const UrlOpener &opener);

} // namespace halvane::authentication
