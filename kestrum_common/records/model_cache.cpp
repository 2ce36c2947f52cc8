#include "kestrum_common/records/model_cache.h"

#include <QDebug>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <filesystem>
#include <system_error>

namespace kestrum::common {

ModelCacheImpl::ModelCacheImpl(QString supportDirectory)
    : m_supportDirectory(std::move(supportDirectory))
{}

QFuture<void> ModelCacheImpl::clearOtherVersions(const QString &currentVersion,
                                                 const QString &versionPrefix)
{
    // The platform path is looked up here: QStandardPaths is safe from any thread, but the
    // application's names must be read while the application object is alive.
    const QString support = m_supportDirectory.isEmpty()
                                ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                : m_supportDirectory;
    return QtConcurrent::run([support, currentVersion, versionPrefix] {
        ModelCacheImpl(support).clearOtherVersionsNow(currentVersion, versionPrefix);
    });
}

void ModelCacheImpl::clearOtherVersionsNow(const QString &currentVersion,
                                           const QString &versionPrefix) const
{
    namespace fs = std::filesystem;
    try {
        const QString support =
            m_supportDirectory.isEmpty()
                ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                : m_supportDirectory;
        const fs::path root = fs::path(support.toStdString()) / "kestrum_models";
        std::error_code error;
        if (!fs::is_directory(fs::symlink_status(root, error)))
            return;
        for (const fs::directory_entry &entry : fs::directory_iterator(root)) {
            std::error_code statusError;
            // symlink_status: a link to a directory is a link, not a directory.
            if (!fs::is_directory(entry.symlink_status(statusError)))
                continue;
            const QString name = QString::fromStdString(entry.path().filename().string());
            if (name == currentVersion || !name.startsWith(versionPrefix))
                continue;
            std::error_code removeError;
            // remove_all deletes links themselves and never descends through them.
            fs::remove_all(entry.path(), removeError);
            if (removeError) {
                qDebug().noquote()
                    << QStringLiteral("ModelCache: failed to delete old version dir ") + name +
                           QStringLiteral(": ") + QString::fromStdString(removeError.message());
            }
        }
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("ModelCache: clearOtherVersions sweep failed: ") +
                                  QString::fromUtf8(error.what());
    }
}

} // namespace kestrum::common
