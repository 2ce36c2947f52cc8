#pragma once

#include "kestrum_api/credentials/credential_vault.h"

#include <QString>

#include <map>

namespace kestrum::api {

// The fallback vault for machines where no credential service runs (headless Linux, tests):
// one JSON file readable and writable by its owner only, in a folder only the owner can
// enter. Writes replace the file atomically. The file is read on every operation, so values
// written by another instance are seen.
class CredentialFileVault final : public CredentialVault
{
public:
    // The file under the app's configuration folder.
    [[nodiscard]] static QString defaultFilePath();

    explicit CredentialFileVault(QString filePath = defaultFilePath());

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString secret) override;
    QCoro::Task<void> remove(QString key) override;

    // The synchronous forms of the three operations; they throw CredentialVaultError.
    [[nodiscard]] std::optional<QString> readNow(const QString &key) const;
    void writeNow(const QString &key, const QString &secret);
    void removeNow(const QString &key);

    [[nodiscard]] const QString &filePath() const { return m_filePath; }

private:
    [[nodiscard]] std::map<QString, QString> load() const;
    void store(const std::map<QString, QString> &entries) const;

    QString m_filePath;
};

} // namespace kestrum::api
