#include "halvane/common/query_params/legacy_hv_hash_decoder.h"

#include "halvane/common/utils/format_exception.h"

#include <QCryptographicHash>
#include <QStringDecoder>

#include <openssl/evp.h>

#include <memory>

namespace halvane {

namespace {

constexpr int kIvLength = 16;
const QString kPrefix = QStringLiteral("hv@");

struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};

// AES-256-CBC with PKCS#7 padding; throws FormatException with the reason on failure.
QByteArray decryptAes256Cbc(const QByteArray &key, const QByteArray &iv,
                            const QByteArray &cipherText)
{
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context)
        throw FormatException(QStringLiteral("cipher unavailable"));
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr,
                           reinterpret_cast<const unsigned char *>(key.constData()),
                           reinterpret_cast<const unsigned char *>(iv.constData())) != 1)
        throw FormatException(QStringLiteral("cipher set-up failed"));
    QByteArray plain(cipherText.size() + kIvLength, Qt::Uninitialized);
    int written = 0;
    if (EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char *>(plain.data()), &written,
                          reinterpret_cast<const unsigned char *>(cipherText.constData()),
                          static_cast<int>(cipherText.size())) != 1)
        throw FormatException(QStringLiteral("decryption failed"));
    int finalWritten = 0;
    if (EVP_DecryptFinal_ex(context.get(),
                            reinterpret_cast<unsigned char *>(plain.data()) + written,
                            &finalWritten) != 1)
        throw FormatException(QStringLiteral("bad padding or block length"));
    plain.resize(written + finalWritten);
    return plain;
}

} // namespace

LegacyHvHashDecoder::LegacyHvHashDecoder(QByteArray key) : m_key(std::move(key)) {}

LegacyHvHashDecoder LegacyHvHashDecoder::fromSecret(const QString &secret)
{
    return LegacyHvHashDecoder(
        QCryptographicHash::hash(secret.toUtf8(), QCryptographicHash::Sha256));
}

QString LegacyHvHashDecoder::decode(const QString &handle) const
{
    if (!handle.startsWith(kPrefix))
        throw FormatException(QStringLiteral("Not a legacy hv@ handle"));
    QByteArray encoded = handle.mid(kPrefix.size()).toLatin1();
    while (encoded.size() % 4 != 0)
        encoded.append('=');
    const auto decoded = QByteArray::fromBase64Encoding(
        encoded, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || handle.mid(kPrefix.size()).toLatin1() != handle.mid(kPrefix.size()).toUtf8())
        throw FormatException(QStringLiteral("Invalid legacy hv@ handle: invalid base64"));
    const QByteArray &bytes = *decoded;
    if (bytes.size() <= kIvLength)
        throw FormatException(QStringLiteral("Invalid legacy hv@ handle"));
    QByteArray plain;
    try {
        plain = decryptAes256Cbc(m_key, bytes.left(kIvLength), bytes.mid(kIvLength));
    } catch (const FormatException &error) {
        throw FormatException(QStringLiteral("Invalid legacy hv@ handle: ") + error.message());
    }
    QStringDecoder toUtf16(QStringDecoder::Utf8);
    QString text = toUtf16(plain);
    if (toUtf16.hasError())
        throw FormatException(QStringLiteral("Invalid legacy hv@ handle: not UTF-8 text"));
    return text;
}

} // namespace halvane
