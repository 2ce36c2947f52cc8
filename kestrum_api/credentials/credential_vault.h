#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>
#include <stdexcept>

namespace kestrum::api {

// The place where secrets (the user token, the API key) are kept outside the preferences.
// Implementations never put a secret into a message, an exception text or the log.
class CredentialVault
{
public:
    virtual ~CredentialVault() = default;

    // The secret under that key; nothing when there is none.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<void> write(QString key, QString secret) = 0;
    // Removing a key that is not there succeeds.
    virtual QCoro::Task<void> remove(QString key) = 0;
};

// No credential service answered (none runs, none is installed, or it timed out).
class CredentialVaultUnavailable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The credential service answered but refused or failed the operation.
class CredentialVaultError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace kestrum::api
