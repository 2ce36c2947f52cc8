#pragma once

#include "kestrum_api/credentials/api_token_manager.h"
#include "kestrum_api/credentials/credential_file_vault.h"
#include "kestrum_api/credentials/credential_store.h"

#include "kestrum_core/preferences/preferences_store.h"

#include "platform/console/console_print.h"

#include "testing/test_helpers.h"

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

} // namespace kestrum::api::test
