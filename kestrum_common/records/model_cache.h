#pragma once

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
    virtual void clearOtherVersions(const QString &currentVersion,
                                    const QString &versionPrefix) = 0;

    // The single shared cache over the platform's application-support directory.
    static ModelCache &instance();
};

class ModelCacheImpl final : public ModelCache
{
public:
    // supportDirectory empty: the platform's application-support directory.
    explicit ModelCacheImpl(QString supportDirectory = {});

    // Runs on the calling thread; the sweep lists one level and deletes whole directories.
    // Symbolic links are never followed: a link in the cache is left alone, and links inside
    // a deleted directory are removed without touching what they point to.
    void clearOtherVersions(const QString &currentVersion, const QString &versionPrefix) override;

private:
    QString m_supportDirectory;
};

} // namespace kestrum::common
