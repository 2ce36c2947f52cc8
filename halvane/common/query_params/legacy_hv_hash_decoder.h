#pragma once

#include <QByteArray>
#include <QString>

namespace halvane {

// Decodes legacy profile handles: "hv@" followed by URL-safe base64 of a 16-byte IV and the
// AES-256-CBC (PKCS#7) cipher text of the real handle, keyed by SHA-256 of a secret.
class LegacyHvHashDecoder
{
public:
    [[nodiscard]] static LegacyHvHashDecoder fromSecret(const QString &secret);

    // The real handle. Throws FormatException with "Not a legacy hv@ handle",
    // "Invalid legacy hv@ handle" or "Invalid legacy hv@ handle: " and the reason.
    [[nodiscard]] QString decode(const QString &handle) const;

private:
    explicit LegacyHvHashDecoder(QByteArray key);

    QByteArray m_key; // 32 bytes
};

} // namespace halvane
