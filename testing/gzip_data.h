#pragma once

#include <QByteArray>

namespace testing_support {

// The gzip form (RFC 1952) of the bytes, as a server or a file would hold them, at a zlib
// compression level from 1 (fastest) to 9 (smallest); -1 is zlib's default.
[[nodiscard]] QByteArray gzip(const QByteArray &data, int level = -1);

} // namespace testing_support
