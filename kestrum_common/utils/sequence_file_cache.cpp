#include "kestrum_common/utils/sequence_file_cache.h"

namespace kestrum::common {

QFuture<std::optional<QByteArray>> DesktopSequenceFileCache::read(const QString &, const QString &)
{
    return QtFuture::makeReadyFuture(std::optional<QByteArray>());
}

void DesktopSequenceFileCache::write(const QString &, const QString &, const QByteArray &) {}

} // namespace kestrum::common
