#pragma once

#include <QFuture>
#include <QString>

namespace kestrum::common {

// The on-disk cache of downloaded segmentation models: one directory per model version under
// "kestrum_models" of the application-support directory.
class ModelCache
{
public:
    virtual ~ModelCache() = default;
    // Deletes the version directories of one model family (names starting with
    // versionPrefix) other than currentVersion. Never throws; failures are debug prints.
    // Runs on a worker thread; the future completes when the sweep is over and never fails.
    virtual QFuture<void> clearOtherVersions(const QString &currentVersion,
                                             const QString &versionPrefix) = 0;
};

// The cache in a support directory; the app root owns the one over the platform's
// application-support directory.
class ModelCacheImpl final : public ModelCache
{
public:
    // supportDirectory empty: the platform's application-support directory.
    explicit ModelCacheImpl(QString supportDirectory = {});

    // The sweep lists one level and deletes whole directories, off the calling thread.
    // Symbolic links are never followed: a link in the cache is left alone, and links inside
    // a deleted directory are removed without touching what they point to.
    QFuture<void> clearOtherVersions(const QString &currentVersion,
                                     const QString &versionPrefix) override;
    // The same sweep on the calling thread.
    void clearOtherVersionsNow(const QString &currentVersion, const QString &versionPrefix) const;

private:
    QString m_supportDirectory;
};

} // namespace kestrum::common
