#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace kestrum::core {
class Clock;
} // namespace kestrum::core

namespace kestrum::common {

// Options the callers pass to the file loader. The loader fetches on every call whatever the
// flag says; it is kept so that callers state their intent.
struct FileLoaderCacheInfo
{
    bool useCache = false;
};

// Loads small files (cuboid files and the like) behind links over HTTP.
class FileLoader
{
public:
    // Answers larger than this are refused rather than held in memory.
    static constexpr qint64 defaultMaxBytes = qint64(64) * 1024 * 1024;

    // A download that receives nothing for stallTimeout on the clock is ended with an error.
    explicit FileLoader(qint64 maxBytes = defaultMaxBytes);
    FileLoader(qint64 maxBytes, core::Clock &clock, std::chrono::milliseconds stallTimeout);
    ~FileLoader();
    FileLoader(const FileLoader &) = delete;
    FileLoader &operator=(const FileLoader &) = delete;

    // The bytes behind the link. Throws HttpClientError for a network failure, an answer
    // outside 2xx, an answer over the size limit or a stalled download; the error names the
    // link without its query.
    QCoro::Task<QByteArray> loadFromInternetAndCache(FileLoaderCacheInfo info, QUrl uri);
    // The same bytes as text, one character per byte (Latin-1, no UTF-8 decoding).
    QCoro::Task<QString> loadFromInternetAndCacheAsString(FileLoaderCacheInfo info, QUrl uri);

private:
    qint64 m_maxBytes;
    core::Clock &m_clock;
    std::chrono::milliseconds m_stallTimeout;
    std::unique_ptr<QNetworkAccessManager> m_network;
};

} // namespace kestrum::common
