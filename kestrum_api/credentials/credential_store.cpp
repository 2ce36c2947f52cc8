#include "credential_store.h"

#include "kestrum_api/credentials/answer_deadline_vault.h"
#include "kestrum_api/credentials/credential_file_vault.h"
#include "kestrum_api/credentials/keychain_credential_vault.h"

#include "kestrum_core/settings/env.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_core/utils/production_print.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>

#include <deque>
#include <functional>
#include <map>

namespace kestrum::api {

using VaultOperation = std::function<QCoro::Task<void>(CredentialVault &)>;

struct CredentialStore::Private
{
    std::unique_ptr<CredentialVault> primary;
    std::unique_ptr<CredentialVault> fallback;
    bool useFallback = false;
    // What the app knows of each key: a value, or known to be absent.
    std::map<QString, std::optional<QString>> known;
    std::deque<VaultOperation> pending;
    std::optional<QPromise<void>> drained;

    CredentialVault &active() { return useFallback || !primary ? *fallback : *primary; }

    void switchToFallback(const char *reason)
    {
        if (useFallback)
            return;
        useFallback = true;
        const auto *file = dynamic_cast<const CredentialFileVault *>(fallback.get());
        core::productionPrint(
            QStringLiteral("No credential service answered (%1); keeping credentials in the "
                           "owner-only file %2")
                .arg(QString::fromUtf8(reason),
                     file ? file->filePath() : QStringLiteral("of the fallback store")));
    }
};

namespace {

// Runs the operation on the OS service, and on the fallback once the service turns out to be
// unavailable (then for good).
QCoro::Task<void> onVault(std::shared_ptr<CredentialStore::Private> d, VaultOperation operation)
{
    if (!d->useFallback && d->primary) {
        std::string unavailable;
        try {
            QCoro::Task<void> running = operation(*d->primary);
            co_await std::move(running);
            co_return;
        } catch (const CredentialVaultUnavailable &error) {
            unavailable = error.what();
        }
        d->switchToFallback(unavailable.c_str());
    }
    QCoro::Task<void> running = operation(*d->fallback);
    co_await std::move(running);
}

QCoro::Task<void> persistPending(std::shared_ptr<CredentialStore::Private> d)
{
    while (!d->pending.empty()) {
        VaultOperation operation = std::move(d->pending.front());
        d->pending.pop_front();
        try {
            QCoro::Task<void> running = onVault(d, std::move(operation));
            co_await std::move(running);
        } catch (const std::exception &error) {
            core::productionPrint(QStringLiteral("Could not store a credential: %1")
                                      .arg(QString::fromUtf8(error.what())));
        }
    }
    QPromise<void> drained = std::move(*d->drained);
    d->drained.reset();
    drained.finish();
}

void enqueue(const std::shared_ptr<CredentialStore::Private> &d, VaultOperation operation)
{
    d->pending.push_back(std::move(operation));
    if (d->drained)
        return;
    d->drained.emplace();
    d->drained->start();
    persistPending(d);
}

} // namespace

CredentialStore::CredentialStore(std::unique_ptr<CredentialVault> primary,
                                 std::unique_ptr<CredentialVault> fallback)
    : CredentialStore(std::move(primary), std::move(fallback), core::Clock::system())
{}

CredentialStore::CredentialStore(std::unique_ptr<CredentialVault> primary,
                                 std::unique_ptr<CredentialVault> fallback, core::Clock &clock,
                                 std::chrono::milliseconds primaryAnswerLimit)
    : d(std::make_shared<Private>())
{
    Q_ASSERT(fallback);
    if (primary)
        d->primary = std::make_unique<AnswerDeadlineVault>(
            std::shared_ptr<CredentialVault>(std::move(primary)), clock, primaryAnswerLimit);
    d->fallback = std::move(fallback);
}

CredentialStore::~CredentialStore() = default;

std::unique_ptr<CredentialStore> CredentialStore::createDefault()
{
    QString service = core::Env::halvaneBundleId();
    if (service.isEmpty())
        service = QStringLiteral("Halvane");
    return std::make_unique<CredentialStore>(std::make_unique<KeychainCredentialVault>(service),
                                             std::make_unique<CredentialFileVault>());
}

QCoro::Task<std::optional<QString>> CredentialStore::read(QString key)
{
    std::shared_ptr<Private> shared = d;
    std::optional<QString> value;
    const bool known = shared->known.count(key) != 0;
    if (known) {
        value = shared->known.at(key);
        co_return value;
    }
    VaultOperation reading = [&value, key](CredentialVault &vault) -> QCoro::Task<void> {
        QCoro::Task<std::optional<QString>> task = vault.read(key);
        value = co_await std::move(task);
    };
    QCoro::Task<void> running = onVault(shared, std::move(reading));
    co_await std::move(running);
    // A write or removal made while the read was in flight is newer than what was read.
    if (shared->known.count(key) == 0)
        shared->known.emplace(key, value);
    value = shared->known.at(key);
    co_return value;
}

void CredentialStore::write(const QString &key, const QString &secret)
{
    d->known[key] = secret;
    enqueue(d, [key, secret](CredentialVault &vault) { return vault.write(key, secret); });
}

void CredentialStore::remove(const QString &key)
{
    d->known[key] = std::nullopt;
    enqueue(d, [key](CredentialVault &vault) { return vault.remove(key); });
}

QCoro::Task<void> CredentialStore::flush()
{
    if (!d->drained)
        co_return;
    QFuture<void> future = d->drained->future();
    co_await future;
}

bool CredentialStore::usesFallback() const
{
    return d->useFallback || !d->primary;
}

} // namespace kestrum::api
