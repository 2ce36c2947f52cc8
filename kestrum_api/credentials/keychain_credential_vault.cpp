#include "keychain_credential_vault.h"

#include <qt6keychain/keychain.h>

#include <QCoroSignal>

#include <memory>

namespace kestrum::api {
namespace {

// Deletes a job once it is finished: at once when it already is, otherwise when it finishes
// (a job that timed out may still be waiting on the service).
struct JobDeleter
{
    bool finished = false;
    void operator()(QKeychain::Job *job) const
    {
        if (finished)
            job->deleteLater();
        else
            job->setAutoDelete(true);
    }
};

} // namespace

KeychainCredentialVault::KeychainCredentialVault(QString service, std::chrono::milliseconds timeout)
    : m_service(std::move(service)), m_timeout(timeout)
{}

QCoro::Task<bool> KeychainCredentialVault::run(QKeychain::Job *rawJob, bool notFoundIsOk,
                                               std::function<void(QKeychain::Job *)> onSuccess)
{
    std::unique_ptr<QKeychain::Job, JobDeleter> job(rawJob);
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    // The wait connects to the signal before the job starts.
    auto finished = qCoro(job.get(), &QKeychain::Job::finished, m_timeout);
    job->start();
    const auto outcome = co_await std::move(finished);
    if (!outcome)
        throw CredentialVaultUnavailable("The credential service did not answer in time");
    job.get_deleter().finished = true;

    switch (job->error()) {
    case QKeychain::NoError:
        if (onSuccess)
            onSuccess(job.get());
        co_return true;
    case QKeychain::EntryNotFound:
        if (notFoundIsOk)
            co_return false;
        throw CredentialVaultError("The credential entry was not found");
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
        // The service's own text names the service and the failure, never the secret.
        throw CredentialVaultUnavailable(QStringLiteral("No credential service is available: %1")
                                             .arg(job->errorString())
                                             .toStdString());
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        throw CredentialVaultError("Access to the credential service was denied");
    case QKeychain::CouldNotDeleteEntry:
        throw CredentialVaultError("The credential entry could not be deleted");
    }
    throw CredentialVaultError("The credential service failed");
}

QCoro::Task<std::optional<QString>> KeychainCredentialVault::read(QString key)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    std::optional<QString> text;
    std::function<void(QKeychain::Job *)> take = [&text](QKeychain::Job *finished) {
        text = static_cast<QKeychain::ReadPasswordJob *>(finished)->textData();
    };
    QCoro::Task<bool> running = run(job, true, std::move(take));
    co_await std::move(running);
    co_return text;
}

QCoro::Task<void> KeychainCredentialVault::write(QString key, QString secret)
{
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setTextData(secret);
    QCoro::Task<bool> running = run(job, false);
    co_await std::move(running);
}

QCoro::Task<void> KeychainCredentialVault::remove(QString key)
{
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    QCoro::Task<bool> running = run(job, true);
    co_await std::move(running);
}

} // namespace kestrum::api
