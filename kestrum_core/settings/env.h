#pragma once

#include <QString>

#include <cstddef>

namespace kestrum::core {

enum class EnvName {
    serverApiUrl,
    auth0Domain,
    auth0ClientId,
    auth0Connections,
    auth0AllowedConnections,
    auth0HeaderPrefix,
    hvSentryDsn,
    intercomProjectKey,
    encryptionKey,
    hvUsernameObfuscationKey,
    learningApiUrl,
    halvaneUrl,
    halvaneBundleId,
    hvMapboxApiKey,
    environment,
    webHostProduction,
    webHostDevelopment,
    webHostLocal,
    demoMediaBaseUrl,
    ombrelStorageBucket,
    ombrelImageHost,
    ombrelTestDataPath,
    hvMapTileUrlTemplate,
    exportValidatorHost,
    statusPageUrl,
};

// The number of deployment values; keep it after the last name.
inline constexpr std::size_t kEnvNameCount = static_cast<std::size_t>(EnvName::statusPageUrl) + 1;

namespace detail {
// A compiled-in value: two code-unit lists of `length` whose exclusive-or is the text.
struct EnvEntry
{
    const char16_t *masked;
    const char16_t *key;
    int length;
};
EnvEntry envEntry(EnvName name); // generated from the deployment values
} // namespace detail

// The raw deployment values fixed at build time. Each is decoded on first read and kept.
class Env
{
public:
    [[nodiscard]] static const QString &value(EnvName name);

    static const QString &serverApiUrl() { return value(EnvName::serverApiUrl); }
    static const QString &auth0Domain() { return value(EnvName::auth0Domain); }
    static const QString &auth0ClientId() { return value(EnvName::auth0ClientId); }
    static const QString &auth0Connections() { return value(EnvName::auth0Connections); }
    static const QString &auth0AllowedConnections()
    {
        return value(EnvName::auth0AllowedConnections);
    }
    static const QString &auth0HeaderPrefix() { return value(EnvName::auth0HeaderPrefix); }
    static const QString &hvSentryDsn() { return value(EnvName::hvSentryDsn); }
    static const QString &intercomProjectKey() { return value(EnvName::intercomProjectKey); }
    static const QString &encryptionKey() { return value(EnvName::encryptionKey); }
    static const QString &hvUsernameObfuscationKey()
    {
        return value(EnvName::hvUsernameObfuscationKey);
    }
    static const QString &learningApiUrl() { return value(EnvName::learningApiUrl); }
    static const QString &halvaneUrl() { return value(EnvName::halvaneUrl); }
    static const QString &halvaneBundleId() { return value(EnvName::halvaneBundleId); }
    static const QString &hvMapboxApiKey() { return value(EnvName::hvMapboxApiKey); }
    static const QString &environment() { return value(EnvName::environment); }
    static const QString &webHostProduction() { return value(EnvName::webHostProduction); }
    static const QString &webHostDevelopment() { return value(EnvName::webHostDevelopment); }
    static const QString &webHostLocal() { return value(EnvName::webHostLocal); }
    static const QString &demoMediaBaseUrl() { return value(EnvName::demoMediaBaseUrl); }
    static const QString &ombrelStorageBucket() { return value(EnvName::ombrelStorageBucket); }
    static const QString &ombrelImageHost() { return value(EnvName::ombrelImageHost); }
    static const QString &ombrelTestDataPath() { return value(EnvName::ombrelTestDataPath); }
    static const QString &hvMapTileUrlTemplate() { return value(EnvName::hvMapTileUrlTemplate); }
    // The host of one customer's export validator (HTTPS); empty where there is none.
    static const QString &exportValidatorHost() { return value(EnvName::exportValidatorHost); }
    // The service's public status page; empty where the deployment names none.
    static const QString &statusPageUrl() { return value(EnvName::statusPageUrl); }

    // Decodes one masked value (exposed for tests of the storage form).
    [[nodiscard]] static QString decode(const char16_t *masked, const char16_t *key, int length);
};

} // namespace kestrum::core
