#include "kestrum_common/sequences/sequence_meta.h"

namespace kestrum::common {

QString SequenceMeta::extractNameFromKey() const
{
    const qsizetype slash = key.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? key : key.mid(slash + 1);
}

} // namespace kestrum::common
