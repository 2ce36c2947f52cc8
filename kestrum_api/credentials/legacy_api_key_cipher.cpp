#include "legacy_api_key_cipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace kestrum::api {
namespace {

constexpr int kBlockBytes = 16;

const EVP_CIPHER *cipherFor(qsizetype keyBytes, bool cbc)
{
    switch (keyBytes) {
    case 16:
        return cbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
    case 24:
        return cbc ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
    case 32:
        return cbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
    default:
        return nullptr;
    }
}

std::optional<QByteArray> decrypt(const EVP_CIPHER *cipher, const QByteArray &key,
                                  const unsigned char *vector, const QByteArray &ciphertext)
{
    if (!cipher || ciphertext.isEmpty() || ciphertext.size() % kBlockBytes != 0)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
    if (!context)
        return std::nullopt;
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.constData());
    if (EVP_DecryptInit_ex(context.get(), cipher, nullptr, keyBytes, vector) != 1)
        return std::nullopt;
    QByteArray plain(ciphertext.size() + kBlockBytes, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    auto *out = reinterpret_cast<unsigned char *>(plain.data());
    if (EVP_DecryptUpdate(context.get(), out, &written,
                          reinterpret_cast<const unsigned char *>(ciphertext.constData()),
                          static_cast<int>(ciphertext.size())) != 1)
        return std::nullopt;
    // Checks and strips the PKCS#7 padding.
    if (EVP_DecryptFinal_ex(context.get(), out + written, &last) != 1)
        return std::nullopt;
    plain.resize(written + last);
    return plain;
}

std::optional<QByteArray> decodeBase64(const QString &text)
{
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || text.isEmpty())
        return std::nullopt;
    return *decoded;
}

} // namespace

LegacyApiKeyCipher::LegacyApiKeyCipher(const QString &encryptionKey) : m_key(encryptionKey.toUtf8())
{}

std::optional<QByteArray>
LegacyApiKeyCipher::decryptCbc(const QByteArray &vectorAndCiphertext) const
{
    if (vectorAndCiphertext.size() <= kBlockBytes)
        return std::nullopt;
    const auto *vector = reinterpret_cast<const unsigned char *>(vectorAndCiphertext.constData());
    return decrypt(cipherFor(m_key.size(), true), m_key, vector,
                   vectorAndCiphertext.mid(kBlockBytes));
}

std::optional<QByteArray> LegacyApiKeyCipher::decryptEcb(const QByteArray &ciphertext) const
{
    return decrypt(cipherFor(m_key.size(), false), m_key, nullptr, ciphertext);
}

LegacyApiKeyCipher::Result LegacyApiKeyCipher::decode(const QString &stored) const
{
    if (!cipherFor(m_key.size(), true))
        return {Outcome::unusableKey, {}};
    // A text with non-Latin-1 characters is not base64 either.
    const bool latin1 =
        std::all_of(stored.begin(), stored.end(), [](QChar c) { return c.unicode() < 0x80; });
    const auto bytes = latin1 ? decodeBase64(stored) : std::nullopt;
    if (!bytes)
        return {Outcome::undecodable, {}};
    // A decoded text of 16 bytes or fewer cannot hold a vector and a block: the legacy form.
    if (auto plain = decryptCbc(*bytes))
        return {Outcome::decoded, QString::fromUtf8(*plain)};
    if (auto plain = decryptEcb(*bytes))
        return {Outcome::decoded, QString::fromUtf8(*plain)};
    return {Outcome::undecodable, {}};
}

} // namespace kestrum::api
