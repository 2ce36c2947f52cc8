#include "kestrum_core/settings/settings.h"

#include "kestrum_core/settings/env.h"

#include <QRegularExpression>

namespace kestrum::core {

QString environmentName(Environment environment)
{
    switch (environment) {
    case Environment::production:
        return QStringLiteral("production");
    case Environment::development:
        return QStringLiteral("development");
    case Environment::local:
        return QStringLiteral("local");
    case Environment::unknown:
        return QStringLiteral("unknown");
    }
    return QStringLiteral("unknown");
}

Environment parseEnvironment(const QString &name)
{
    for (const auto environment :
         {Environment::production, Environment::development, Environment::local}) {
        if (environmentName(environment) == name)
            return environment;
    }
    return Environment::unknown;
}

ApiSettings Settings::makeApi(const QString &serverApiUrl)
{
    QString baseUrl = serverApiUrl;
    static const QRegularExpression trailingSlash(QStringLiteral("/$"));
    baseUrl.replace(trailingSlash, QString());
    return ApiSettings{baseUrl, ApiCookieKeys{}};
}

Auth0Settings Settings::makeAuth0(const QString &clientId, const QString &connections,
                                  const QString &allowedConnections, const QString &domain,
                                  const QString &headerPrefix)
{
    const QString list = connections.isEmpty() ? allowedConnections : connections;
    return Auth0Settings{clientId, list.split(QLatin1Char(',')), domain, headerPrefix};
}

QUrl Settings::makeBaseAdminUri(const QString &baseUrl)
{
    QUrl url(baseUrl);
    url.setPath(url.host().isEmpty() ? QStringLiteral("admin") : QStringLiteral("/admin"));
    return url;
}

const ApiSettings &Settings::api()
{
    static const ApiSettings value = makeApi(Env::serverApiUrl());
    return value;
}

const Auth0Settings &Settings::auth0()
{
    static const Auth0Settings value =
        makeAuth0(Env::auth0ClientId(), Env::auth0Connections(), Env::auth0AllowedConnections(),
                  Env::auth0Domain(), Env::auth0HeaderPrefix());
    return value;
}

const SentrySettings &Settings::sentry()
{
    static const SentrySettings value{Env::hvSentryDsn()};
    return value;
}

const IntercomSettings &Settings::intercom()
{
    static const IntercomSettings value{Env::intercomProjectKey()};
    return value;
}

Environment Settings::environment()
{
    static const Environment value = parseEnvironment(Env::environment());
    return value;
}

const QString &Settings::encryptionKey()
{
    return Env::encryptionKey();
}

const GraphRendering &Settings::graphRendering()
{
    static const GraphRendering value;
    return value;
}

const QUrl &Settings::baseAdminUri()
{
    static const QUrl value = makeBaseAdminUri(api().baseUrl);
    return value;
}

const QString &Settings::halvaneMacosSchemeUrl()
{
    static const QString value = Env::halvaneBundleId() + QStringLiteral("://");
    return value;
}

const QUrl &Settings::makerWebsite()
{
    static const QUrl value = makeSitePage(Env::halvaneUrl(), QString());
    return value;
}

const QUrl &Settings::coworkerSignupPage()
{
    static const QUrl value = makeSitePage(Env::halvaneUrl(), QStringLiteral("/coworkers"));
    return value;
}

const QUrl &Settings::statusPage()
{
    static const QUrl value = makeWebAddress(Env::statusPageUrl());
    return value;
}

QUrl Settings::makeWebAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

QUrl Settings::makeSitePage(const QString &site, const QString &path)
{
    const QString trimmed = site.trimmed();
    if (trimmed.isEmpty())
        return {};
    QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return {};
    QString base = url.path();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + path);
    return url;
}

const QString &Settings::hvUsernameObfuscationKey()
{
    return Env::hvUsernameObfuscationKey();
}

const QString &MapSettings::hvMapboxApiKey()
{
    return Env::hvMapboxApiKey();
}

const QString &MapSettings::tileUrlTemplate()
{
    return Env::hvMapTileUrlTemplate();
}

} // namespace kestrum::core
