#pragma once

#include "kestrum_api/credentials/credential_vault.h"

#include <QString>

#include <chrono>
#include <functional>

namespace QKeychain {
class Job;
}

namespace kestrum::api {

// The OS credential store (Windows Credential Manager, macOS Keychain, the Secret Service or
// KWallet on Linux) through QtKeychain. Never falls back to a clear-text store of its own:
// when no service answers, the operation throws CredentialVaultUnavailable and the caller
// decides.
class KeychainCredentialVault final : public CredentialVault
{
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{10'000};

    explicit KeychainCredentialVault(QString service,
                                     std::chrono::milliseconds timeout = kDefaultTimeout);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString secret) override;
    QCoro::Task<void> remove(QString key) override;

private:
    // Starts the job (taking it over) and waits for it; throws for every outcome but success
    // and, when notFoundIsOk, a missing entry. On success calls onSuccess with the job while
    // it still exists. Returns false for a missing entry.
    QCoro::Task<bool> run(QKeychain::Job *job, bool notFoundIsOk,
                          std::function<void(QKeychain::Job *)> onSuccess = {});

    QString m_service;
    std::chrono::milliseconds m_timeout;
};

} // namespace kestrum::api
