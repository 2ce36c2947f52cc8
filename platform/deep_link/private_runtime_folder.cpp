#include "platform/deep_link/private_runtime_folder.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace platform {

namespace {

#ifdef Q_OS_UNIX
// A real folder (not a link to one) owned by this user that nobody else may enter.
bool isPrivateFolder(const QString &path)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}
#endif

} // namespace

std::optional<QString> privateRuntimeFolder(const QString &appId)
{
#ifdef Q_OS_UNIX
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && isPrivateFolder(runtime))
        return QDir::cleanPath(runtime);
    const QString own =
        QDir(QDir::tempPath()).filePath(appId + QLatin1Char('-') + QString::number(::getuid()));
    if (::mkdir(QFile::encodeName(own).constData(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    if (!isPrivateFolder(own))
        return std::nullopt;
    return own;
#else
    // Elsewhere the local socket is a named pipe that the user-access option restricts.
    Q_UNUSED(appId);
    return QDir::tempPath();
#endif
}

std::optional<QString> deepLinkSocketPath(const QString &appId)
{
    const std::optional<QString> folder = privateRuntimeFolder(appId);
    if (!folder)
        return std::nullopt;
#ifdef Q_OS_UNIX
    return QDir(*folder).filePath(appId + QStringLiteral(".deeplink"));
#else
    return appId + QStringLiteral(".deeplink");
#endif
}

} // namespace platform
