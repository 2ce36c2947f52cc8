#include "halvane/annotations/object_mask_loader.h"

#include "kestrum_common/annotations/object_mask.h"
#include "kestrum_common/mask/object_mask_file_reader.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUnhandledException>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>
#include <QCoroNetworkReply>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace halvane::annotations {

using kestrum::common::AnnotationKind;
using kestrum::common::AnnotationPtr;
using kestrum::common::MaskLoadStatus;
using kestrum::common::ObjectMask;
using kestrum::common::ObjectMaskAnnotationData;
using kestrum::common::ObjectMaskFileReader;

namespace {

bool isRetryable(int status)
{
    return status == 408 || status == 429 || (status >= 500 && status <= 599);
}

} // namespace

ObjectMaskLoader::ObjectMaskLoader(kestrum::core::Clock &clock, QObject *parent,
                                   std::size_t maxCachedMasks)
    : QObject(parent), m_clock(clock), m_maxCachedMasks(std::max<std::size_t>(1, maxCachedMasks))
{}

ObjectMaskLoader::~ObjectMaskLoader() = default;

QString ObjectMaskLoader::cacheKeyForUrl(const QUrl &link)
{
    return link.path(QUrl::FullyEncoded);
}

bool ObjectMaskLoader::isCached(const QUrl &link) const
{
    return m_cacheIndex.contains(cacheKeyForUrl(link));
}

std::optional<ObjectMaskAnnotationData> ObjectMaskLoader::takeFresh(const QString &key)
{
    const auto found = m_cacheIndex.find(key);
    if (found == m_cacheIndex.end())
        return std::nullopt;
    const auto entry = found.value();
    m_cacheIndex.erase(found);
    if (m_clock.monotonicMs() - entry->storedAtMs >= kFreshFor.count()) {
        m_cache.erase(entry);
        return std::nullopt;
    }
    // Back in as the most recently used.
    m_cache.splice(m_cache.end(), m_cache, entry);
    m_cacheIndex.insert(key, std::prev(m_cache.end()));
    return m_cache.back().data.isolatedCopy();
}

void ObjectMaskLoader::store(const QString &key, const ObjectMaskAnnotationData &data)
{
    if (const auto old = m_cacheIndex.find(key); old != m_cacheIndex.end()) {
        m_cache.erase(old.value());
        m_cacheIndex.erase(old);
    }
    m_cache.push_back(CachedMask{key, data.isolatedCopy(), m_clock.monotonicMs()});
    m_cacheIndex.insert(key, std::prev(m_cache.end()));
    if (m_cache.size() > m_maxCachedMasks) {
        m_cacheIndex.remove(m_cache.front().key);
        m_cache.pop_front();
    }
}

QCoro::Task<MaskFetchOutcome> ObjectMaskLoader::fetchOutcome(QUrl link)
{
    const QString key = cacheKeyForUrl(link);
    auto cached = takeFresh(key);
    if (cached)
        co_return MaskFetchOutcome::of(std::move(*cached));

    QFuture<MaskFetchOutcome> result;
    const auto running = m_inflight.constFind(key);
    if (running != m_inflight.constEnd()) {
        result = running->result;
    } else {
        auto promise = std::make_shared<QPromise<MaskFetchOutcome>>();
        promise->start();
        result = promise->future();
        const std::uint64_t id = ++m_nextDownloadId;
        m_inflight.insert(key, Download{id, result});
        auto driving = drive(QPointer<ObjectMaskLoader>(this), link, key, id, m_generation,
                             std::move(promise));
    }
    const MaskFetchOutcome outcome = co_await result;
    // Joined callers share one download but never one mask.
    if (outcome.data)
        co_return MaskFetchOutcome::of(outcome.data->isolatedCopy());
    co_return outcome;
}

QCoro::Task<void> ObjectMaskLoader::drive(QPointer<ObjectMaskLoader> self, QUrl link, QString key,
                                          std::uint64_t id, std::uint64_t generation,
                                          std::shared_ptr<QPromise<MaskFetchOutcome>> promise)
{
    MaskFetchOutcome outcome;
    try {
        auto download = self->fetchAndDecode(link);
        outcome = co_await download;
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintException(error);
        outcome = MaskFetchOutcome::failure();
    }
    if (self) {
        if (outcome.data && self->m_generation == generation)
            self->store(key, *outcome.data);
        const auto running = self->m_inflight.find(key);
        if (running != self->m_inflight.end() && running->id == id)
            self->m_inflight.erase(running);
    }
    promise->addResult(std::move(outcome));
    promise->finish();
}

QCoro::Task<MaskFetchOutcome> ObjectMaskLoader::fetchAndDecode(QUrl link)
{
    QPointer<ObjectMaskLoader> self(this);
    for (int attemptNumber = 0; attemptNumber < kAttempts; ++attemptNumber) {
        if (attemptNumber > 0) {
            auto pause = kestrum::core::sleepFor(m_clock, kRetryPause);
            co_await pause;
            if (!self)
                co_return MaskFetchOutcome::failure();
        }
        std::optional<MaskFetchOutcome> decided;
        try {
            auto once = attempt(link);
            decided = co_await once;
        } catch (const std::exception &error) {
            kestrum::telemetry::debugPrintException(error);
        }
        if (!self)
            co_return MaskFetchOutcome::failure();
        if (decided)
            co_return std::move(*decided);
    }
    co_return MaskFetchOutcome::failure();
}

QCoro::Task<std::optional<MaskFetchOutcome>> ObjectMaskLoader::attempt(QUrl link)
{
    // A plain GET: no credentials, no extra headers.
    QNetworkRequest request(link);
    QPointer<QNetworkReply> reply = m_network.get(request);
    // The reply goes away with this attempt (unless the loader, its parent, took it first);
    // its signals stop reaching this frame's flags.
    struct ReplyRelease
    {
        QPointer<QNetworkReply> reply;
        ~ReplyRelease()
        {
            if (reply) {
                QObject::disconnect(reply, nullptr, nullptr, nullptr);
                reply->deleteLater();
            }
        }
    } release{reply};
    bool timedOut = false;
    bool tooLarge = false;
    const std::unique_ptr<kestrum::core::ClockTimer> timer = m_clock.createTimer();
    QObject::connect(timer.get(), &kestrum::core::ClockTimer::timeout, reply, [&timedOut, reply] {
        timedOut = true;
        if (reply)
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [&tooLarge, reply](qint64 received, qint64 total) {
                         if (received > kMaxBodyBytes || total > kMaxBodyBytes) {
                             tooLarge = true;
                             if (reply)
                                 reply->abort();
                         }
                     });
    timer->start(kRequestTimeout, true);
    if (!reply->isFinished()) {
        auto finished = qCoro(reply.data()).waitForFinished();
        co_await finished;
    }
    timer->stop();
    if (!reply)
        throw std::runtime_error("Object mask request ended with its loader");
    if (timedOut)
        throw std::runtime_error("Object mask request timed out after 20 s: " +
                                 link.path().toStdString());
    if (tooLarge)
        co_return MaskFetchOutcome::failure();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0)
        throw std::runtime_error("Object mask request failed: " +
                                 reply->errorString().toStdString());
    if (isRetryable(status))
        co_return std::nullopt;
    if (status != 200)
        co_return MaskFetchOutcome::failure();
    const QByteArray body = reply->readAll();
    // One pass without a JSON tree (long run lists would cost far more per run through one).
    // The reader refuses malformed UTF-8 as well as malformed JSON; well-formed text that is
    // not a list with a first element gives nothing.
    // A body of up to kMaxBodyBytes takes long enough to stall the UI, so it is read on the
    // thread pool.
    auto reading = QtConcurrent::run([body] {
        return ObjectMaskFileReader::read(
            std::string_view(body.constData(), std::size_t(body.size())));
    });
    std::optional<ObjectMaskAnnotationData> data;
    try {
        data = co_await reading;
    } catch (const QUnhandledException &wrapped) {
        // The pool wraps errors that are not QExceptions; report the reader's own.
        if (wrapped.exception())
            std::rethrow_exception(wrapped.exception());
        throw;
    }
    if (!data)
        co_return MaskFetchOutcome::failure();
    co_return MaskFetchOutcome::of(std::move(*data));
}

QCoro::Task<std::optional<ObjectMaskAnnotationData>>
ObjectMaskLoader::fetchAndDeserialize(QUrl link)
{
    auto fetching = fetchOutcome(std::move(link));
    MaskFetchOutcome outcome = co_await fetching;
    co_return std::move(outcome.data);
}

QCoro::Task<std::vector<AnnotationPtr>>
ObjectMaskLoader::hydrateMasksByUid(std::vector<AnnotationPtr> annotations,
                                    std::optional<QSet<QString>> uids)
{
    std::vector<std::size_t> selected;
    for (std::size_t i = 0; i < annotations.size(); ++i) {
        const AnnotationPtr &annotation = annotations[i];
        if (!annotation || annotation->kind() != AnnotationKind::objectMask)
            continue;
        const auto &mask = static_cast<const ObjectMask &>(*annotation);
        if (!mask.dataUrl())
            continue;
        if (uids && (!mask.fields().uid || !uids->contains(*mask.fields().uid)))
            continue;
        selected.push_back(i);
    }
    if (selected.empty())
        co_return annotations;

    std::vector<QCoro::Task<MaskFetchOutcome>> downloads;
    downloads.reserve(selected.size());
    for (const std::size_t i : selected)
        downloads.push_back(
            fetchOutcome(*static_cast<const ObjectMask &>(*annotations[i]).dataUrl()));
    std::vector<MaskFetchOutcome> outcomes;
    outcomes.reserve(downloads.size());
    for (auto &download : downloads)
        outcomes.push_back(co_await download);

    std::vector<AnnotationPtr> hydrated = annotations;
    for (std::size_t n = 0; n < selected.size(); ++n) {
        const auto &mask = static_cast<const ObjectMask &>(*annotations[selected[n]]);
        MaskFetchOutcome &outcome = outcomes[n];
        hydrated[selected[n]] =
            outcome.failed ? mask.copyWith(MaskLoadStatus::failed)
                           : mask.copyWith(MaskLoadStatus::loaded, std::move(outcome.data));
    }
    co_return hydrated;
}

QCoro::Task<std::vector<AnnotationPtr>>
ObjectMaskLoader::hydrateUrlBackedMasks(std::vector<AnnotationPtr> annotations)
{
    auto hydrating = hydrateMasksByUid(std::move(annotations), std::nullopt);
    co_return co_await hydrating;
}

void ObjectMaskLoader::clearMaskPayloadCache()
{
    ++m_generation;
    m_cache.clear();
    m_cacheIndex.clear();
    m_inflight.clear();
}

} // namespace halvane::annotations
