#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace kestrum::core {

// The environment the build was made for. The order matters: start-up picks names and
// analytics option sets by position.
enum class Environment { production, development, local, unknown };

[[nodiscard]] QString environmentName(Environment environment);
// The environment of that name; unknown for any other text, the empty one included.
[[nodiscard]] Environment parseEnvironment(const QString &name);
[[nodiscard]] inline bool isNotProductionLike(Environment environment)
{
    return environment != Environment::production;
}

struct ApiCookieKeys
{
    QString idToken = QStringLiteral("idtoken");
    bool operator==(const ApiCookieKeys &) const = default;
};

struct ApiSettings
{
    QString baseUrl;
    ApiCookieKeys cookieKeys;
    bool operator==(const ApiSettings &) const = default;
};

struct Auth0Settings
{
    QString clientId;
    QStringList connections;
    QString domain;
    QString headerPrefix;
    bool operator==(const Auth0Settings &) const = default;
};

struct SentrySettings
{
    QString dsn;
};

struct IntercomSettings
{
    QString projectKey;
};

struct GraphRendering
{
    double curveFactor = 0.4;
};

// The typed settings derived from the deployment values; each computed on first read.
class Settings
{
public:
    static const ApiSettings &api();
    static const Auth0Settings &auth0();
    static const SentrySettings &sentry();
    static const IntercomSettings &intercom();
    static Environment environment();
    static const QString &encryptionKey();
    static const GraphRendering &graphRendering();
    static const QUrl &baseAdminUri();
    static const QString &halvaneMacosSchemeUrl();
    static const QString &hvUsernameObfuscationKey();
    // The maker's public web site (Env.halvaneUrl) and its public page for coworker sign-ups;
    // an empty address when the deployment names no site.
    static const QUrl &makerWebsite();
    static const QUrl &coworkerSignupPage();
    // The service's public status page (Env.statusPageUrl); an empty address when the
    // deployment names none or names no absolute http(s) address.
    static const QUrl &statusPage();

    // The derivations, as pure functions.
    // One trailing "/" removed: "http://h/api//" gives "http://h/api/".
    [[nodiscard]] static ApiSettings makeApi(const QString &serverApiUrl);
    [[nodiscard]] static Auth0Settings makeAuth0(const QString &clientId,
                                                 const QString &connections,
                                                 const QString &allowedConnections,
                                                 const QString &domain,
                                                 const QString &headerPrefix);
    // The base URL with its whole path replaced by "admin".
    [[nodiscard]] static QUrl makeBaseAdminUri(const QString &baseUrl);
    // A page of the site: the site's path without trailing "/" followed by `path` (which
    // starts with "/"); empty for a blank site or one that is not an absolute address.
    [[nodiscard]] static QUrl makeSitePage(const QString &site, const QString &path);
    // An absolute http or https address; empty for anything else (blank text included).
    [[nodiscard]] static QUrl makeWebAddress(const QString &text);
};

class MapSettings
{
public:
    static const QString &hvMapboxApiKey();
    // The tile service address with "{z}", "{x}", "{y}", "{r}" and named values.
    static const QString &tileUrlTemplate();
};

} // namespace kestrum::core
