#pragma once

#include "halvane/annotations/mask_fetch_outcome.h"
#include "kestrum_common/annotations/annotation.h"

#include <QFuture>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QSet>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <cstdint>
#include <list>
#include <optional>
#include <vector>

namespace kestrum::core {
class Clock;
}

namespace halvane::annotations {

// Loads object masks that the service stores behind links, keeps recent ones in memory and
// joins concurrent requests for the same stored file.
//
// Cache keys are the link's path, so presigned links to one file with different signatures
// share an entry. An entry is fresh for less than 60 s after it was stored; at most 4096 are
// kept, least recently used dropped first. Failures are never cached. Every caller gets its
// own copy of the mask (a cache hit, the downloading caller and every caller that joined the
// download alike), so editing one annotation's mask never changes another's or the cache.
// Lives on the UI thread.
class ObjectMaskLoader final : public QObject
{
    Q_OBJECT
public:
    static constexpr std::size_t kMaxCachedMasks = 4096;
    static constexpr std::chrono::milliseconds kFreshFor{60'000};
    static constexpr std::chrono::milliseconds kRequestTimeout{20'000};
    static constexpr std::chrono::milliseconds kRetryPause{500};
    static constexpr int kAttempts = 2;
    // A stored mask file larger than this is refused instead of being held in memory.
    static constexpr qint64 kMaxBodyBytes = qint64(256) << 20;

    // `maxCachedMasks` is the cache's capacity (the app keeps the default).
    explicit ObjectMaskLoader(kestrum::core::Clock &clock, QObject *parent = nullptr,
                              std::size_t maxCachedMasks = kMaxCachedMasks);
    ~ObjectMaskLoader() override;

    // The cached, joined or downloaded mask of one link. Never throws: any failure gives the
    // failure outcome (reported).
    QCoro::Task<MaskFetchOutcome> fetchOutcome(QUrl link);
    // The data of fetchOutcome, none on failure.
    QCoro::Task<std::optional<kestrum::common::ObjectMaskAnnotationData>>
    fetchAndDeserialize(QUrl link);

    // The annotations with the stored masks of the selected object masks (those with a link
    // and, when `uids` is given, a uid in it) loaded: each becomes loaded with its mask, or
    // failed keeping its data. Other entries are the same objects; with nothing selected the
    // list comes back as it was given. All downloads run at once.
    QCoro::Task<std::vector<kestrum::common::AnnotationPtr>>
    hydrateMasksByUid(std::vector<kestrum::common::AnnotationPtr> annotations,
                      std::optional<QSet<QString>> uids = std::nullopt);
    QCoro::Task<std::vector<kestrum::common::AnnotationPtr>>
    hydrateUrlBackedMasks(std::vector<kestrum::common::AnnotationPtr> annotations);

    // Forgets every cached and pending mask. Downloads under way still answer their callers
    // but fill no cache and are joined by nobody new.
    void clearMaskPayloadCache();

    [[nodiscard]] static QString cacheKeyForUrl(const QUrl &link);
    [[nodiscard]] std::size_t cachedMaskCount() const { return m_cache.size(); }
    [[nodiscard]] bool isCached(const QUrl &link) const;

private:
    struct CachedMask
    {
        QString key;
        kestrum::common::ObjectMaskAnnotationData data;
        qint64 storedAtMs = 0;
    };
    struct Download
    {
        std::uint64_t id = 0;
        QFuture<MaskFetchOutcome> result;
    };

    std::optional<kestrum::common::ObjectMaskAnnotationData> takeFresh(const QString &key);
    void store(const QString &key, const kestrum::common::ObjectMaskAnnotationData &data);
    static QCoro::Task<void> drive(QPointer<ObjectMaskLoader> self, QUrl link, QString key,
                                   std::uint64_t id, std::uint64_t generation,
                                   std::shared_ptr<QPromise<MaskFetchOutcome>> promise);
    QCoro::Task<MaskFetchOutcome> fetchAndDecode(QUrl link);
    // One GET; the decoded outcome, or none when the attempt failed and may be repeated.
    QCoro::Task<std::optional<MaskFetchOutcome>> attempt(QUrl link);

    kestrum::core::Clock &m_clock;
    std::size_t m_maxCachedMasks;
    QNetworkAccessManager m_network;
    std::list<CachedMask> m_cache; // least recently used first
    QHash<QString, std::list<CachedMask>::iterator> m_cacheIndex;
    QHash<QString, Download> m_inflight;
    std::uint64_t m_generation = 0;
    std::uint64_t m_nextDownloadId = 0;
};

} // namespace halvane::annotations
