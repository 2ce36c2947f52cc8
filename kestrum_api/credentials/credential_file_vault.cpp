#include "credential_file_vault.h"

#include "kestrum_core/utils/production_print.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kestrum::api {
namespace {

// A credential file is a few hundred bytes; anything far larger is not ours.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kGroupOrOther =
    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
constexpr QFileDevice::Permissions kOwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

void ensureFolder(const QString &filePath)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!QDir(folder).exists()) {
        if (!QDir().mkpath(folder))
            throw CredentialVaultError("Could not create the credential folder");
        QFile::setPermissions(folder, kOwnerOnlyFolder);
    }
}

#ifdef Q_OS_UNIX
// Writes the whole text to a new file created with owner-only permissions from the start,
// so the secret is never readable by others, not even for a moment.
void writeOwnerOnly(const QString &path, const QByteArray &content)
{
    const QByteArray nativePath = QFile::encodeName(path);
    const int fd =
        ::open(nativePath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw CredentialVaultError("Could not create the credential file");
    bool ok = ::fchmod(fd, 0600) == 0;
    qsizetype written = 0;
    while (ok && written < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + written,
                                  static_cast<size_t>(content.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            written += n;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(nativePath.constData());
        throw CredentialVaultError("Could not write the credential file");
    }
}

// Replaces the file in one step (rename over the old one): a reader sees the old content or
// the new, never no file, and a failed write leaves the old file as it was.
void replaceOwnerOnly(const QString &path, const QByteArray &content)
{
    const QString temporary = path + QStringLiteral(".tmp");
    writeOwnerOnly(temporary, content);
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) !=
        0) {
        QFile::remove(temporary);
        throw CredentialVaultError("Could not replace the credential file");
    }
}
#else
// Replaces the file in one step: QSaveFile writes a temporary file beside it and moves it over
// the old one with the platform's atomic replace, so the old file is never deleted first.
void replaceOwnerOnly(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw CredentialVaultError("Could not create the credential file");
    file.setPermissions(kOwnerOnly);
    if (file.write(content) != content.size())
        throw CredentialVaultError("Could not write the credential file");
    if (!file.commit())
        throw CredentialVaultError("Could not replace the credential file");
}
#endif

} // namespace

QString CredentialFileVault::defaultFilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(folder).filePath(QStringLiteral("credentials/credentials.json"));
}

CredentialFileVault::CredentialFileVault(QString filePath) : m_filePath(std::move(filePath)) {}

std::map<QString, QString> CredentialFileVault::load() const
{
    std::map<QString, QString> entries;
    QFile file(m_filePath);
    if (!file.exists())
        return entries;
    // A file that others could read is tightened before it is used again.
    if ((file.permissions() & kGroupOrOther) != 0)
        file.setPermissions(kOwnerOnly);
    if (!file.open(QIODevice::ReadOnly))
        throw CredentialVaultError("Could not read the credential file");
    if (file.size() > kMaxFileBytes) {
        core::productionPrint(
            QStringLiteral("The credential file is too large to be ours; ignoring it"));
        return entries;
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject()) {
        core::productionPrint(QStringLiteral("The credential file is unreadable; ignoring it"));
        return entries;
    }
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isString())
            entries.emplace(it.key(), it.value().toString());
    }
    return entries;
}

void CredentialFileVault::store(const std::map<QString, QString> &entries) const
{
    ensureFolder(m_filePath);
    QJsonObject object;
    for (const auto &[key, secret] : entries)
        object.insert(key, secret);
    const QByteArray content = QJsonDocument(object).toJson(QJsonDocument::Compact);
    replaceOwnerOnly(m_filePath, content);
}

std::optional<QString> CredentialFileVault::readNow(const QString &key) const
{
    const auto entries = load();
    const auto it = entries.find(key);
    if (it == entries.end())
        return std::nullopt;
    return it->second;
}

void CredentialFileVault::writeNow(const QString &key, const QString &secret)
{
    auto entries = load();
    entries[key] = secret;
    store(entries);
}

void CredentialFileVault::removeNow(const QString &key)
{
    auto entries = load();
    if (entries.erase(key) == 0)
        return;
    store(entries);
}

QCoro::Task<std::optional<QString>> CredentialFileVault::read(QString key)
{
    co_return readNow(key);
}

QCoro::Task<void> CredentialFileVault::write(QString key, QString secret)
{
    writeNow(key, secret);
    co_return;
}

QCoro::Task<void> CredentialFileVault::remove(QString key)
{
    removeNow(key);
    co_return;
}

} // namespace kestrum::api
