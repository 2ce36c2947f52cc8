#pragma once

#include "kestrum_api/credentials/api_token_manager.h"
#include "kestrum_api/credentials/credential_file_vault.h"
#include "kestrum_api/credentials/credential_store.h"

#include "kestrum_core/preferences/preferences_store.h"

#include "platform/console/console_print.h"

#include "testing/test_helpers.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QStringList>

#include <memory>

namespace kestrum::api::test {

// The build-time key of the default deployment: keys stored by earlier versions of local
// builds were encrypted with it.
inline const QString kLegacyKey = QStringLiteral("local-development-key-24");

// Collects console lines for the life of the object.
class ConsoleCapture
{
public:
    ConsoleCapture()
    {
        m_previous =
            platform::setConsoleSink([this](const QString &line) { m_lines.append(line); });
    }
    ~ConsoleCapture() { platform::setConsoleSink(m_previous); }

    [[nodiscard]] const QStringList &lines() const { return m_lines; }
    [[nodiscard]] QString all() const { return m_lines.join(QLatin1Char('\n')); }

private:
    QStringList m_lines;
    platform::PrintSink m_previous;
};

// Preferences and a file-only credential store in a temporary folder, as on a machine with no
// credential service.
struct CredentialsFixture
{
    testing_support::TempTree tree;
    QString preferencesPath = tree.filePath(QStringLiteral("preferences.ini"));
    QString vaultPath = tree.filePath(QStringLiteral("credentials/credentials.json"));
    core::PreferencesStore preferences{preferencesPath};
    CredentialStore credentials{nullptr, std::make_unique<CredentialFileVault>(vaultPath)};
    ApiTokenManager tokens{preferences, credentials, kLegacyKey};

    // What another process (or the next run) would read from the file.
    [[nodiscard]] std::optional<QString> persisted(const QString &key) const
    {
        return CredentialFileVault(vaultPath).readNow(key);
    }
};

// A credential service that takes every operation and never answers (a stuck secret
// service). Counts what it was asked.
class NeverAnsweringVault final : public CredentialVault
{
public:
    NeverAnsweringVault() { m_never.start(); }

    int *asked = nullptr;

    QCoro::Task<std::optional<QString>> read(QString) override
    {
        co_await wait();
        co_return std::nullopt;
    }
    QCoro::Task<void> write(QString, QString) override { co_await wait(); }
    QCoro::Task<void> remove(QString) override { co_await wait(); }

private:
    QCoro::Task<void> wait()
    {
        if (asked)
            ++*asked;
        QFuture<void> never = m_never.future();
        co_await never;
    }

    QPromise<void> m_never;
};

} // namespace kestrum::api::test
