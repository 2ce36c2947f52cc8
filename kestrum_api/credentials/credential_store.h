#pragma once

#include "kestrum_api/credentials/credential_vault.h"

#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace kestrum::api {

// Keeps the app's secrets in the OS credential service and, where none answers (headless
// Linux, tests), in the owner-only fallback file; says so once in the log, naming the file
// but never a secret.
//
// Writes and removals return at once and are visible to every later read, even while they
// are still being persisted; persisting runs in call order. The store assumes it is the only
// writer of its entries while the app runs (the root composition creates one).
class CredentialStore
{
public:
    // primary is the OS service (may be null: the fallback only); fallback the owner-only file.
    CredentialStore(std::unique_ptr<CredentialVault> primary,
                    std::unique_ptr<CredentialVault> fallback);
    ~CredentialStore();
    CredentialStore(const CredentialStore &) = delete;
    CredentialStore &operator=(const CredentialStore &) = delete;

    // The keychain entry of the app's bundle id, with the file under the configuration folder.
    [[nodiscard]] static std::unique_ptr<CredentialStore> createDefault();

    // Throws CredentialVaultError when the service refuses or fails.
    QCoro::Task<std::optional<QString>> read(QString key);
    void write(const QString &key, const QString &secret);
    void remove(const QString &key);

    // Completes when every write and removal made so far has been persisted (or has failed
    // and been logged).
    QCoro::Task<void> flush();

    // True once the fallback file is in use.
    [[nodiscard]] bool usesFallback() const;

    struct Private;

private:
    std::shared_ptr<Private> d;
};

} // namespace kestrum::api
