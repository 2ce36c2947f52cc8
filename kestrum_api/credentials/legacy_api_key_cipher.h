#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kestrum::api {

// Reads API keys stored in the preferences by earlier versions of the app, encrypted with the
// build-time key (AES with PKCS#7 padding; a 24-byte key gives AES-192):
// - the current old form: base64 of a 16-byte vector followed by the CBC ciphertext;
// - the legacy form: base64 of the ECB ciphertext, with no vector.
// Nothing is encrypted any more: keys now live in the credential store.
class LegacyApiKeyCipher
{
public:
    enum class Outcome {
        decoded,
        // Neither form could be read: the entry is garbage and may be dropped.
        undecodable,
        // The build-time key is not an AES key length (16, 24 or 32 bytes): nothing could be
        // tried, so the entry must be kept.
        unusableKey,
    };

    struct Result
    {
        Outcome outcome = Outcome::undecodable;
        // The key, when decoded. Malformed UTF-8 becomes replacement characters.
        QString apiKey;
    };

    explicit LegacyApiKeyCipher(const QString &encryptionKey);

    [[nodiscard]] Result decode(const QString &stored) const;

    // The two raw decryptions; nothing when the ciphertext or its padding is wrong.
    [[nodiscard]] std::optional<QByteArray> decryptCbc(const QByteArray &vectorAndCiphertext) const;
    [[nodiscard]] std::optional<QByteArray> decryptEcb(const QByteArray &ciphertext) const;

private:
    QByteArray m_key;
};

} // namespace kestrum::api
