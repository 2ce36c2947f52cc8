#include "kestrum_common/segmentation/labels_loader_cubit.h"

#include "kestrum_common/segmentation/frame_batch_fetch.h"
#include "kestrum_common/utils/future_completer.h"
#include "kestrum_common/utils/when_future_finished.h"
#include "kestrum_binary/kestrum_binary_error.h"
#include "kestrum_binary/kestrum_binary_metadata.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QCoroFuture>
#include <QCoroTimer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>

namespace kestrum::common {

using binary::KestrumBinary;
using binary::TypedArray;

namespace {

// The labels of a frame in their own arrays: every frame gets arrays of its own, since the
// label upload edits them in place.
ListBasedSegmentationData segmentationOf(const TypedArray &categories,
                                         const TypedArray *instanceIds)
{
    const auto bytes = categories.as<std::uint8_t>();
    auto labels =
        std::make_shared<ListBasedSegmentationData::LabelArray>(bytes.begin(), bytes.end());
    std::shared_ptr<ListBasedSegmentationData::InstanceIdArray> ids;
    if (instanceIds) {
        const auto values = instanceIds->as<std::uint16_t>();
        ids = std::make_shared<ListBasedSegmentationData::InstanceIdArray>(values.begin(),
                                                                           values.end());
    }
    return ListBasedSegmentationData(std::move(labels), std::move(ids));
}

// "instance_map" keys that are not decimal integers are left out.
InstanceMap instanceMapOf(const nlohmann::ordered_json &metadata)
{
    InstanceMap map;
    const auto found = metadata.find("instance_map");
    if (found == metadata.end() || !found->is_object())
        return map;
    for (auto it = found->begin(); it != found->end(); ++it) {
        bool ok = false;
        const int id = QString::fromStdString(it.key()).toInt(&ok);
        if (!ok)
            continue;
        map[id] = it->is_string()
                      ? QString::fromStdString(it->get<std::string>())
                      : QString::fromStdString(it->dump(
                            -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    }
    return map;
}

} // namespace

struct LabelsLoaderCubit::Fetch
{
    QPointer<FrameBatchFetch> batch;
    FutureCompleter<std::optional<FetchResult>> done;
    FetchResult result;

    void cancel()
    {
        if (batch)
            batch->cancel();
        done.complete(std::nullopt);
    }
};

LabelsLoaderCubit::LabelsLoaderCubit(Options options, QObject *parent)
    : Cubit(LabelsLoaderState{}, parent), m_options(std::move(options))
{}

LabelsLoaderCubit::~LabelsLoaderCubit()
{
    // Releases the loads still waiting, so their coroutines end.
    close();
}

void LabelsLoaderCubit::init(FrameAddressMap frameUris)
{
    if (m_initStarted)
        return;
    m_initStarted = true;
    [](QPointer<LabelsLoaderCubit> self, FrameAddressMap frames) -> QCoro::Task<void> {
        co_await self->loadLabels(std::move(frames));
        if (!self)
            co_return;
        self->m_initialLabels = self->state().labels.data;
        self->m_initialInstanceMaps = self->state().instanceMapByFrameKey;
    }(QPointer<LabelsLoaderCubit>(this), std::move(frameUris));
}

QCoro::Task<std::optional<LabelsLoaderCubit::FetchResult>>
LabelsLoaderCubit::fetch(FrameAddressMap frames, bool fullLoad)
{
    auto fetch = std::make_shared<Fetch>();
    if (fullLoad) {
        m_fullLoad = fetch;
    } else {
        m_retries.push_back(fetch);
    }
    FrameFileBatchOptions options;
    options.type = binary::KestrumBinaryType::uint8Array;
    options.cache = m_options.cache;
    options.byteCache = m_options.byteCache;
    options.cacheScope = m_options.cacheScope;
    options.client = m_options.client;
    options.probe = m_options.probe;
    if (!m_loadCacheKeys.isEmpty()) {
        options.cacheKey = [keys = m_loadCacheKeys](const QUrl &address) {
            return keys.value(address.path());
        };
    }
    std::weak_ptr<Fetch> weak = fetch;
    auto *batch = new FrameBatchFetch(
        frames, std::move(options),
        [this, weak](const FrameFileRecord &record, const std::vector<LidarFrameKey> &keys,
                     std::function<void()> finished) {
            auto *context = weak.lock() ? weak.lock()->batch.data() : nullptr;
            if (!context)
                return;
            std::shared_ptr<KestrumBinary> bin = record.bin;
            whenFutureFinished(
                bin->byteArray(), context,
                [weak, bin, keys, finished, context](QFuture<KestrumBinary::Array> arrayFuture) {
                    KestrumBinary::Array array;
                    try {
                        array = arrayFuture.result();
                    } catch (...) {
                        finished();
                        return;
                    }
                    if (!array) {
                        finished();
                        return;
                    }
                    whenFutureFinished(
                        bin->metadata(), context,
                        [weak, array, keys,
                         finished](QFuture<KestrumBinary::Metadata> metadataFuture) {
                            const auto fetch = weak.lock();
                            if (!fetch) {
                                finished();
                                return;
                            }
                            try {
                                const nlohmann::ordered_json &metadata = *metadataFuture.result();
                                if (binary::readFormatVersion(metadata) == 2) {
                                    const qint64 points =
                                        binary::readTotalPoints(metadata).value_or(array->length() /
                                                                                   3);
                                    const auto [categories, ids] =
                                        KestrumBinary::parseV2InterleavedData(*array, points);
                                    const InstanceMap instanceMap = instanceMapOf(metadata);
                                    for (std::size_t i = 0; i < keys.size(); ++i) {
                                        fetch->result.labels.insert_or_assign(
                                            keys[i], segmentationOf(*categories, ids.get()));
                                        if (metadata.contains("instance_map") &&
                                            metadata["instance_map"].is_object())
                                            fetch->result.instanceMaps[keys[i]] = instanceMap;
                                    }
                                } else {
                                    for (std::size_t i = 0; i < keys.size(); ++i)
                                        fetch->result.labels.insert_or_assign(
                                            keys[i], segmentationOf(*array, nullptr));
                                }
                            } catch (...) {
                                // A file that cannot be read leaves its frames without labels (an
                                // error).
                            }
                            finished();
                        });
                });
        },
        [](const FrameFileBatchError &error, const std::vector<LidarFrameKey> &) {
            try {
                std::rethrow_exception(error.error);
            } catch (const binary::KestrumBinaryHttpError &httpError) {
                // A missing label file is normal.
                if (httpError.statusCode() != 404)
                    telemetry::debugPrintAndCaptureException(httpError);
            } catch (...) {
            }
        },
        [weak] {
            if (const auto fetch = weak.lock())
                fetch->done.complete(std::move(fetch->result));
        },
        this);
    fetch->batch = batch;
    QFuture<std::optional<FetchResult>> done = fetch->done.future();
    QPointer<LabelsLoaderCubit> self(this);
    std::optional<FetchResult> result = co_await done;
    // The holder may have been destroyed meanwhile (its batch with it).
    if (!self)
        co_return std::nullopt;
    if (fetch->batch)
        fetch->batch->deleteLater();
    if (!fullLoad)
        std::erase(m_retries, fetch);
    co_return result;
}

void LabelsLoaderCubit::cancelRetries()
{
    const auto retries = std::move(m_retries);
    m_retries.clear();
    for (const auto &fetch : retries)
        fetch->cancel();
}

QCoro::Task<void> LabelsLoaderCubit::loadLabels(FrameAddressMap frameUris)
{
    QPointer<LabelsLoaderCubit> self(this);
    ++m_generation;
    m_fullLoadInProgress = true;
    if (m_fullLoad)
        m_fullLoad->cancel();
    m_fullLoad.reset();
    cancelRetries();
    m_frameUris = frameUris;
    m_loadCacheKeys = cacheKeysByPath;
    const int generation = m_generation;

    if (frameUris.empty()) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        if (!self || isClosed() || generation != m_generation)
            co_return;
        emit(LabelsLoaderState{core::AsyncResource<LabelsByFrameKey>::value({}), {}, {}, {}});
        ++m_generation;
        m_fullLoadInProgress = false;
        co_return;
    }

    LabelsLoaderState loading = state();
    loading.labels = loading.labels.reloading();
    loading.errorsByFrameKey.clear();
    loading.retryingKeys.clear();
    emit(std::move(loading));

    std::optional<FetchResult> fetched = co_await fetch(frameUris, true);
    if (!self || isClosed() || !fetched || generation != m_generation)
        co_return;

    LabelsByFrameKey labels = fetched->labels;
    InstanceMapsByFrameKey instanceMaps = fetched->instanceMaps;
    if (m_initialLabels) {
        for (const auto &[key, initial] : *m_initialLabels) {
            if (labels.contains(key))
                continue;
            const std::size_t points = initial.labels().array ? initial.labels().array->size() : 0;
            labels.insert_or_assign(
                key, ListBasedSegmentationData(
                         std::make_shared<ListBasedSegmentationData::LabelArray>(points, 0),
                         std::make_shared<ListBasedSegmentationData::InstanceIdArray>(points, 0)));
            if (m_initialInstanceMaps && m_initialInstanceMaps->contains(key))
                instanceMaps[key] = m_initialInstanceMaps->at(key);
        }
    }
    std::map<LidarFrameKey, LabelLoadError> errors;
    for (const auto &[key, address] : frameUris) {
        if (!fetched->labels.contains(key))
            errors[key] = LabelLoadError{address};
    }
    ++m_generation;
    m_fullLoadInProgress = false;
    m_fullLoad.reset();
    emit(LabelsLoaderState{core::AsyncResource<LabelsByFrameKey>::value(std::move(labels)),
                           std::move(instanceMaps),
                           std::move(errors),
                           {}});
}

QCoro::Task<void> LabelsLoaderCubit::retry(std::vector<LidarFrameKey> frameKeys)
{
    QPointer<LabelsLoaderCubit> self(this);
    FrameAddressMap collected;
    for (const LidarFrameKey &key : frameKeys) {
        const auto found = std::find_if(m_frameUris.begin(), m_frameUris.end(),
                                        [&](const auto &entry) { return entry.first == key; });
        if (found != m_frameUris.end())
            collected.push_back(*found);
    }
    if (collected.empty())
        co_return;
    const int generation = m_generation;
    LabelsLoaderState retrying = state();
    retrying.labels = retrying.labels.reloading();
    for (const auto &entry : collected)
        retrying.retryingKeys.insert(entry.first);
    emit(std::move(retrying));

    std::optional<FetchResult> fetched = co_await fetch(collected, false);
    if (!self || isClosed() || !fetched || generation != m_generation || m_fullLoadInProgress)
        co_return;

    LabelsLoaderState next = state();
    LabelsByFrameKey labels = next.labels.data.value_or(LabelsByFrameKey{});
    for (const auto &[key, data] : fetched->labels)
        labels.insert_or_assign(key, data);
    for (const auto &[key, map] : fetched->instanceMaps)
        next.instanceMapByFrameKey[key] = map;
    for (const auto &[key, address] : collected) {
        if (fetched->labels.contains(key))
            next.errorsByFrameKey.erase(key);
        else
            next.errorsByFrameKey[key] = LabelLoadError{address};
        next.retryingKeys.erase(key);
    }
    next.labels = core::AsyncResource<LabelsByFrameKey>{std::move(labels),
                                                        !next.retryingKeys.empty(), nullptr};
    emit(std::move(next));
}

void LabelsLoaderCubit::restoreInitialLabels()
{
    LabelsLoaderState next = state();
    next.labels = core::AsyncResource<LabelsByFrameKey>{m_initialLabels, false, nullptr};
    emit(std::move(next));
}

void LabelsLoaderCubit::onClose()
{
    if (m_fullLoad)
        m_fullLoad->cancel();
    m_fullLoad.reset();
    cancelRetries();
    Cubit::onClose();
}

void LabelsLoaderCubit::storeSavedLabels(
    const LidarFrameKey &frameKey, const ListBasedSegmentationData::LabelArray &categories,
    const ListBasedSegmentationData::InstanceIdArray *instanceIds)
{
    if (isClosed())
        return;
    const auto &held = state().labels.data;
    if (held) {
        const auto found = held->find(frameKey);
        if (found != held->end()) {
            auto &labels = *found->second.labels().array;
            auto &ids = *found->second.instanceIds().array;
            const bool sameLength = labels.size() == categories.size() &&
                                    (!instanceIds || ids.size() == instanceIds->size());
            if (sameLength) {
                std::copy(categories.begin(), categories.end(), labels.begin());
                if (instanceIds)
                    std::copy(instanceIds->begin(), instanceIds->end(), ids.begin());
                return;
            }
        }
    }
    LabelsByFrameKey labels = held.value_or(LabelsByFrameKey{});
    auto ids = instanceIds
                   ? std::make_shared<ListBasedSegmentationData::InstanceIdArray>(*instanceIds)
                   : nullptr;
    labels.insert_or_assign(
        frameKey, ListBasedSegmentationData(
                      std::make_shared<ListBasedSegmentationData::LabelArray>(categories), ids));
    LabelsLoaderState next = state();
    next.labels = core::AsyncResource<LabelsByFrameKey>::value(std::move(labels));
    emit(std::move(next));
}

} // namespace kestrum::common
