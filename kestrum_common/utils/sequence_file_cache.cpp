#include "kestrum_common/utils/sequence_file_cache.h"

namespace kestrum::common {

namespace {

class DesktopSequenceFileCache final : public SequenceFileCache
{
public:
    QFuture<std::optional<QByteArray>> read(const QString &, const QString &) override
    {
        return QtFuture::makeReadyFuture(std::optional<QByteArray>());
    }
    void write(const QString &, const QString &, const QByteArray &) override {}
};

} // namespace

SequenceFileCache &SequenceFileCache::instance()
{
    static DesktopSequenceFileCache cache;
    return cache;
}

} // namespace kestrum::common
