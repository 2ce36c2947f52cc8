#pragma once

#include "kestrum_api/credentials/credential_vault.h"

#include <chrono>
#include <memory>

namespace kestrum::core {
class Clock;
} // namespace kestrum::core

namespace kestrum::api {

// A credential service that must answer each operation within a time limit: past it the
// operation fails with CredentialVaultUnavailable (and the store moves to its fallback), so
// that a service that never answers cannot hold the app's start. A late answer is dropped;
// the service is kept alive until it comes.
class AnswerDeadlineVault final : public CredentialVault
{
public:
    AnswerDeadlineVault(std::shared_ptr<CredentialVault> service, core::Clock &clock,
                        std::chrono::milliseconds limit);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString secret) override;
    QCoro::Task<void> remove(QString key) override;

private:
    std::shared_ptr<CredentialVault> m_service;
    core::Clock &m_clock;
    std::chrono::milliseconds m_limit;
};

} // namespace kestrum::api
