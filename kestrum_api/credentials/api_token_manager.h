#pragma once

#include "kestrum_api/credentials/kestrum_auth_token.h"

#include <QString>

#include <QCoroTask>

#include <optional>
#include <vector>

namespace kestrum::core {
class PreferencesStore;
}

namespace kestrum::api {

class CredentialStore;

// The credentials the app calls the service with: the signed-in user's identity token, an
// API key, and the hashes of invalidated tokens.
//
// The token and the key live in the credential store, never in the preferences. Values that
// earlier versions kept in the preferences (the token in clear, the key encrypted with the
// build-time key) are moved to the credential store on the next read and removed from the
// preferences; a key that cannot be decoded is removed. The hash list is not secret and stays
// in the preferences. No method logs or prints a secret.
class ApiTokenManager
{
public:
    static constexpr int kMaxInvalidTokenHashes = 50;
    static const QString kApiKeyKey;
    static const QString kInvalidTokenHashesKey;

    // legacyEncryptionKey decodes API keys stored by earlier versions; it encrypts nothing.
    ApiTokenManager(core::PreferencesStore &preferences, CredentialStore &credentials);
    ApiTokenManager(core::PreferencesStore &preferences, CredentialStore &credentials,
                    QString legacyEncryptionKey);

    // The user token when one is stored, else the API key, else nothing. Both are read on
    // every call. Throws when the credential service fails.
    QCoro::Task<std::optional<KestrumAuthToken>> getAuthToken();

    // Writes and removals return at once; the next getAuthToken sees them. The id token is
    // written to the credential store; clearing also removes a copy an older version left
    // in the preferences.
    void storeIdToken(const QString &token);
    void clearIdToken();
    void saveApiKey(const QString &apiKey);
    void clearApiKey();
    // Removes the API key, then the user token.
    void removeAuthToken();

    // Throws std::invalid_argument when a stored entry is not a decimal integer.
    [[nodiscard]] std::vector<qint64> getInvalidTokensHashes() const;
    // Keeps the last kMaxInvalidTokenHashes. Throws std::runtime_error when the write fails.
    QCoro::Task<void> setInvalidTokensHashes(std::vector<qint64> hashes);

    // Completes at once and changes nothing: the service keeps no list of revoked tokens.
    QCoro::Task<void> invalidateCurrentToken();
    // Does nothing on the desktop, where no browser cookie tells other pages of a sign-in.
    void setAuthIndicatorCookie();

private:
    [[nodiscard]] QString idTokenKey() const;
    // Moves values that earlier versions kept in the preferences to the credential store.
    void migrateLegacyPreferences();

    core::PreferencesStore &m_preferences;
    CredentialStore &m_credentials;
    QString m_legacyEncryptionKey;
};

} // namespace kestrum::api
