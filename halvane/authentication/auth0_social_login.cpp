#include "halvane/authentication/auth0_social_login.h"

#include "halvane/authentication/browser_sign_in_gate.h"

#include <QDesktopServices>

namespace halvane::authentication {

UrlOpener desktopUrlOpener()
{
    return [](const QUrl &url) { QDesktopServices::openUrl(url); };
}

QString connectionName(Auth0SocialConnection connection)
{
    switch (connection) {
    case Auth0SocialConnection::apple:
        return QStringLiteral("apple");
    case Auth0SocialConnection::gitHub:
        return QStringLiteral("github");
    case Auth0SocialConnection::microsoft:
        return QStringLiteral("windowslive");
    case Auth0SocialConnection::google:
        break;
    }
    return QStringLiteral("google-oauth2");
}

QUrl auth0AuthorizeUrl(const Auth0AuthorizeSettings &settings, Auth0SocialConnection connection)
{
    const QString redirect = settings.apiBaseUrl +
                             QStringLiteral("/users/login/?type=customer&redirect_url=") +
                             settings.appSchemeUrl + QStringLiteral("login");
    const QString address =
        QStringLiteral("https://") + settings.domain +
        QStringLiteral("/authorize?response_type=code&client_id=") + settings.clientId +
        QStringLiteral("&redirect_uri=") + QString::fromLatin1(QUrl::toPercentEncoding(redirect)) +
        QStringLiteral("&scope=openid%20profile%20email&connection=") + connectionName(connection);
    return QUrl(address, QUrl::StrictMode);
}

void startAuth0SocialLogin(const Auth0AuthorizeSettings &settings, Auth0SocialConnection connection,
                           BrowserSignInGate &gate, const UrlOpener &opener)
{
    try {
        const QUrl url = auth0AuthorizeUrl(settings, connection);
        if (!url.isValid())
            return;
        gate.markBrowserSignInStarted();
        opener(url);
    } catch (...) {
        // The page stays as it is whatever happens.
    }
}

} // namespace halvane::authentication
