#pragma once

#include "kestrum_binary/kestrum_binary.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <exception>
#include <functional>
#include <memory>

namespace kestrum::common {

class SafeClosingHttpClient;
class SequenceFileCache;

// The largest body the byte cache keeps whole (96 MiB).
inline constexpr qint64 kMaxCacheableBytes = 100663296;

struct FrameFileDownloadOptions
{
    binary::KestrumBinaryType type = binary::KestrumBinaryType::uint8Array;
    // false asks every cache on the way for a fresh copy (no-cache request headers).
    bool cache = true;
    // The byte cache is used only with a cache, a scope and a non-empty key.
    SequenceFileCache *byteCache = nullptr;
    QString cacheScope;
    QString cacheKey;
};

// Called once when the response headers have arrived: with the container (its metadata
// and array complete later, while the body streams) or with the request's error.
using FrameFileHeadersCallback =
    std::function<void(std::shared_ptr<binary::KestrumBinary> bin, std::exception_ptr error)>;

// Starts one download through the client. Errors before any request (an address without a
// known file kind) are delivered from the event loop too, never inside this call.
void startFrameFileDownload(const QUrl &address, const FrameFileDownloadOptions &options,
                            std::shared_ptr<SafeClosingHttpClient> client,
                            FrameFileHeadersCallback callback);

// One frame file, decoded while it arrives. Completes when the headers have arrived; fails
// with KestrumBinaryError "Unsupported file extension", KestrumBinaryHttpError "HTTP error
// {status}" for a status above 399, or HttpClientError when no answer came.
[[nodiscard]] QCoro::Task<std::shared_ptr<binary::KestrumBinary>>
fromUri(QUrl address, FrameFileDownloadOptions options,
        std::shared_ptr<SafeClosingHttpClient> client);

} // namespace kestrum::common
