#pragma once

#include "kestrum_api/credentials/credential_vault.h"

#include <QString>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

namespace kestrum::core {
class Clock;
} // namespace kestrum::core

namespace kestrum::api {

// Keeps the app's secrets in the OS credential service and, where none answers (headless
// Linux, tests, or a service that does not answer within kPrimaryAnswerLimit), in the
// owner-only fallback file; says so once in the log, naming the file but never a secret.
// Every operation is asynchronous: nothing here blocks the thread that asks.
//
// Writes and removals return at once and are visible to every later read, even while they
// are still being persisted; persisting runs in call order. The store assumes it is the only
// writer of its entries while the app runs (the root composition creates one).
class CredentialStore
{
public:
    // How long the OS service may take to answer one operation; a service that does not
    // answer in time is given up for the fallback, so a read never holds the start for longer.
    static constexpr std::chrono::milliseconds kPrimaryAnswerLimit{10'000};

    // primary is the OS service (may be null: the fallback only); fallback the owner-only file.
    // The service's answer limit runs on the system clock, or on the given one.
    CredentialStore(std::unique_ptr<CredentialVault> primary,
                    std::unique_ptr<CredentialVault> fallback);
    CredentialStore(std::unique_ptr<CredentialVault> primary,
                    std::unique_ptr<CredentialVault> fallback, core::Clock &clock,
                    std::chrono::milliseconds primaryAnswerLimit = kPrimaryAnswerLimit);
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
