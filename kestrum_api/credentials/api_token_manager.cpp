#include "api_token_manager.h"

#include "kestrum_api/credentials/credential_store.h"
#include "kestrum_api/credentials/legacy_api_key_cipher.h"

#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/settings/settings.h"
#include "kestrum_core/utils/production_print.h"

#include <stdexcept>

namespace kestrum::api {

const QString ApiTokenManager::kApiKeyKey = QStringLiteral("hv_token-manager_api-key");
const QString ApiTokenManager::kInvalidTokenHashesKey =
    QStringLiteral("hv_token-manager_invalid-token-hashes");

ApiTokenManager::ApiTokenManager(core::PreferencesStore &preferences, CredentialStore &credentials)
    : ApiTokenManager(preferences, credentials, core::Settings::encryptionKey())
{}

ApiTokenManager::ApiTokenManager(core::PreferencesStore &preferences, CredentialStore &credentials,
                                 QString legacyEncryptionKey)
    : m_preferences(preferences), m_credentials(credentials),
      m_legacyEncryptionKey(std::move(legacyEncryptionKey))
{}

QString ApiTokenManager::idTokenKey() const
{
    return core::Settings::api().cookieKeys.idToken;
}

void ApiTokenManager::migrateLegacyPreferences()
{
    const QString idKey = idTokenKey();
    if (m_preferences.containsKey(idKey)) {
        if (const auto token = m_preferences.getString(idKey); token && !token->isEmpty())
            m_credentials.write(idKey, *token);
        m_preferences.remove(idKey);
        core::productionPrint(
            QStringLiteral("Moved the stored user token to the credential store"));
    }

    if (!m_preferences.containsKey(kApiKeyKey))
        return;
    const auto stored = m_preferences.getString(kApiKeyKey);
    const auto result =
        LegacyApiKeyCipher(m_legacyEncryptionKey).decode(stored.value_or(QString()));
    switch (result.outcome) {
    case LegacyApiKeyCipher::Outcome::decoded:
        m_credentials.write(kApiKeyKey, result.apiKey);
        m_preferences.remove(kApiKeyKey);
        core::productionPrint(QStringLiteral("Moved the stored API key to the credential store"));
        break;
    case LegacyApiKeyCipher::Outcome::undecodable:
        m_preferences.remove(kApiKeyKey);
        core::productionPrint(QStringLiteral("Removed a stored API key that could not be decoded"));
        break;
    case LegacyApiKeyCipher::Outcome::unusableKey:
        // Kept: a build with the right key can still move it.
        break;
    }
}

QCoro::Task<std::optional<KestrumAuthToken>> ApiTokenManager::getAuthToken()
{
    migrateLegacyPreferences();
    QCoro::Task<std::optional<QString>> readingUserToken = m_credentials.read(idTokenKey());
    const std::optional<QString> userToken = co_await std::move(readingUserToken);
    QCoro::Task<std::optional<QString>> readingApiKey = m_credentials.read(kApiKeyKey);
    const std::optional<QString> apiKey = co_await std::move(readingApiKey);
    if (userToken)
        co_return KestrumAuthToken(UserTokenKestrumAuthToken{*userToken});
    if (apiKey)
        co_return KestrumAuthToken(ApiKeyKestrumAuthToken{*apiKey});
    co_return std::nullopt;
}

void ApiTokenManager::storeIdToken(const QString &token)
{
    m_credentials.write(idTokenKey(), token);
}

void ApiTokenManager::clearIdToken()
{
    m_credentials.remove(idTokenKey());
    m_preferences.remove(idTokenKey());
}

void ApiTokenManager::saveApiKey(const QString &apiKey)
{
    m_credentials.write(kApiKeyKey, apiKey);
}

void ApiTokenManager::clearApiKey()
{
    m_credentials.remove(kApiKeyKey);
    m_preferences.remove(kApiKeyKey);
}

void ApiTokenManager::removeAuthToken()
{
    clearApiKey();
    clearIdToken();
}

std::vector<qint64> ApiTokenManager::getInvalidTokensHashes() const
{
    const QStringList stored =
        m_preferences.getStringList(kInvalidTokenHashesKey).value_or(QStringList());
    std::vector<qint64> hashes;
    hashes.reserve(static_cast<std::size_t>(stored.size()));
    for (const QString &text : stored) {
        bool ok = false;
        const qint64 hash = text.trimmed().toLongLong(&ok);
        if (!ok)
            throw std::invalid_argument("A stored invalid-token hash is not a decimal integer");
        hashes.push_back(hash);
    }
    return hashes;
}

QCoro::Task<void> ApiTokenManager::setInvalidTokensHashes(std::vector<qint64> hashes)
{
    const std::size_t keep = std::min<std::size_t>(hashes.size(), kMaxInvalidTokenHashes);
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(keep));
    for (auto it = hashes.end() - static_cast<std::ptrdiff_t>(keep); it != hashes.end(); ++it)
        texts.push_back(QString::number(*it));
    if (!m_preferences.setStringList(kInvalidTokenHashesKey, texts))
        throw std::runtime_error("Could not write the invalid-token hashes to the preferences");
    co_return;
}

QCoro::Task<void> ApiTokenManager::invalidateCurrentToken()
{
    co_return;
}

void ApiTokenManager::setAuthIndicatorCookie() {}

} // namespace kestrum::api
