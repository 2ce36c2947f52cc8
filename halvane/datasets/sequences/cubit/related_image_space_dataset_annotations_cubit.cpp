#include "halvane/datasets/sequences/cubit/related_image_space_dataset_annotations_cubit.h"

#include "halvane/annotations/object_mask_loader.h"
#include "halvane/datasets/sequences/repository/related_dataset_items_repository.h"

#include "kestrum_api/models/dataset_item.h"
#include "kestrum_api/models/dataset_item_crop.h"
#include "kestrum_common/annotations/object_mask.h"
#include "kestrum_common/mask/segmentation_mask_2d.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QCoroFuture>
#include <QPointer>
#include <QPromise>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace halvane::sequences {

namespace {

using kestrum::common::AnnotationKind;
using kestrum::common::AnnotationPtr;
using kestrum::common::MaskLoadStatus;
using kestrum::common::ObjectMask;
using RelatedItemsResource =
    kestrum::core::AsyncResource<std::shared_ptr<const RelatedDatasetItemInfoMap>>;

const ObjectMask *relatedObjectMaskOf(const AnnotationPtr &annotation)
{
    if (!annotation || annotation->kind() != AnnotationKind::objectMask)
        return nullptr;
    return static_cast<const ObjectMask *>(annotation.get());
}

// A mask with a storage link that was not downloaded yet.
bool isUnhydratedRelatedMask(const ObjectMask &mask)
{
    return mask.dataUrl().has_value() && mask.loadStatus() == MaskLoadStatus::loading;
}

bool hasUnhydratedRelatedMasks(const RelatedDatasetItemInfo &info)
{
    return std::any_of(info.annotations.begin(), info.annotations.end(),
                       [](const AnnotationPtr &annotation) {
                           const ObjectMask *mask = relatedObjectMaskOf(annotation);
                           return mask && isUnhydratedRelatedMask(*mask);
                       });
}

void flattenRelatedAnnotationInto(const AnnotationPtr &annotation,
                                  std::vector<AnnotationPtr> &flattened)
{
    if (!annotation)
        return;
    const AnnotationKind kind = annotation->kind();
    if (kind != AnnotationKind::classification && kind != AnnotationKind::invalid)
        flattened.push_back(annotation);
    for (const AnnotationPtr &child : annotation->fields().children)
        flattenRelatedAnnotationInto(child, flattened);
}

// Drops the decoded tiles of the item's loaded masks, keeping their pixels as run-length data.
void packRelatedMasksToRle(const RelatedDatasetItemInfo &info)
{
    for (const AnnotationPtr &annotation : info.annotations) {
        const ObjectMask *objectMask = relatedObjectMaskOf(annotation);
        if (!objectMask || objectMask->loadStatus() != MaskLoadStatus::loaded)
            continue;
        const std::shared_ptr<kestrum::common::SegmentationMask2D> &mask =
            objectMask->data().mask();
        if (!mask || (mask->tileCount() == 0 && mask->rleData()))
            continue;
        kestrum::common::SegmentationMask2D packed(mask->height(), mask->width(), mask->toRle(),
                                                   mask->version());
        *mask = std::move(packed);
    }
}

} // namespace

RelatedImageSpaceDatasetAnnotationsCubitInput
RelatedImageSpaceDatasetAnnotationsCubitInput::noOperational()
{
    RelatedImageSpaceDatasetAnnotationsCubitInput input;
    input.noOperation = true;
    return input;
}

bool RelatedImageSpaceDatasetAnnotationsCubitInput::operator<(
    const RelatedImageSpaceDatasetAnnotationsCubitInput &other) const
{
    return std::tie(noOperation, datasetId.ownerName, datasetId.slug, sequenceUid, load) <
           std::tie(other.noOperation, other.datasetId.ownerName, other.datasetId.slug,
                    other.sequenceUid, other.load);
}

bool RelatedDatasetItemInfo::operator==(const RelatedDatasetItemInfo &other) const
{
    if (datasetItemUid != other.datasetItemUid || annotations.size() != other.annotations.size())
        return false;
    for (std::size_t i = 0; i < annotations.size(); ++i) {
        const AnnotationPtr &mine = annotations[i];
        const AnnotationPtr &theirs = other.annotations[i];
        if (mine != theirs && (!mine || !theirs || !(*mine == *theirs)))
            return false;
    }
    if (cropData == other.cropData)
        return true;
    return cropData && other.cropData && *cropData == *other.cropData;
}

const RelatedDatasetItemInfo *
RelatedImageSpaceDatasetAnnotationsCubitState::getRelatedItemInfoForImage(
    const QString &imagePath) const
{
    if (!items.data || !*items.data)
        return nullptr;
    const auto found =
        (*items.data)
            ->find(RelatedImageSpaceDatasetAnnotationsCubit::comparableKeyFromImagePath(imagePath));
    return found == (*items.data)->end() ? nullptr : &found->second;
}

bool RelatedImageSpaceDatasetAnnotationsCubitState::hasUnhydratedMasksFor(
    const QString &imagePath) const
{
    const RelatedDatasetItemInfo *info = getRelatedItemInfoForImage(imagePath);
    return info && hasUnhydratedRelatedMasks(*info);
}

std::vector<AnnotationPtr>
flattenAnnotationsForRendering(const std::vector<AnnotationPtr> &annotations)
{
    std::vector<AnnotationPtr> flattened;
    for (const AnnotationPtr &annotation : annotations)
        flattenRelatedAnnotationInto(annotation, flattened);
    return flattened;
}

RelatedImageSpaceDatasetAnnotationsCubit::RelatedImageSpaceDatasetAnnotationsCubit(
    RelatedImageSpaceDatasetAnnotationsCubitInput input, RelatedDatasetItemsRepository &repository,
    annotations::ObjectMaskLoader &masks, QObject *parent)
    : Cubit(RelatedImageSpaceDatasetAnnotationsCubitState{RelatedItemsResource::idle(),
                                                          input.datasetId},
            parent),
      m_input(std::move(input)), m_repository(repository), m_masks(masks)
{}

QString
RelatedImageSpaceDatasetAnnotationsCubit::comparableKeyFromImagePath(const QString &imagePath)
{
    return QUrl(imagePath).path();
}

std::vector<QString> RelatedImageSpaceDatasetAnnotationsCubit::recencyOrder() const
{
    return {m_recency.begin(), m_recency.end()};
}

const RelatedDatasetItemInfo *
RelatedImageSpaceDatasetAnnotationsCubit::itemOfKey(const QString &key) const
{
    const auto &items = state().items.data;
    if (!items || !*items)
        return nullptr;
    const auto found = (*items)->find(key);
    return found == (*items)->end() ? nullptr : &found->second;
}

QCoro::Task<void> RelatedImageSpaceDatasetAnnotationsCubit::onInitialLoadRequested()
{
    const RelatedItemsResource &items = state().items;
    if (items.hasData() || items.inProgress)
        co_return;
    co_await loadData();
}

QCoro::Task<void> RelatedImageSpaceDatasetAnnotationsCubit::loadData()
{
    if (m_input.noOperation)
        co_return;
    QPointer<RelatedImageSpaceDatasetAnnotationsCubit> self(this);
    emit({RelatedItemsResource::loading(), state().datasetId});
    const RelatedImageSpaceDatasetAnnotationsCubitInput input = m_input;
    RelatedDatasetItemsRepository &repository = m_repository;
    try {
        auto firstReading =
            repository.getItemsPage(input.datasetId, 1, kPageSize, input.sequenceUid, input.load);
        RelatedDatasetItemsPage first = co_await std::move(firstReading);
        const std::int64_t pageCount =
            (std::max<std::int64_t>(first.count, 0) + kPageSize - 1) / kPageSize;
        if (pageCount > kMaxPages)
            throw std::invalid_argument("The related item list claims too many pages");
        std::vector<QCoro::Task<RelatedDatasetItemsPage>> laterReadings;
        for (std::int64_t page = 2; page <= pageCount; ++page)
            laterReadings.push_back(repository.getItemsPage(
                input.datasetId, static_cast<int>(page), kPageSize, input.sequenceUid, input.load));
        std::vector<RelatedDatasetItem> items = std::move(first.items);
        for (auto &reading : laterReadings) {
            RelatedDatasetItemsPage page = co_await std::move(reading);
            std::move(page.items.begin(), page.items.end(), std::back_inserter(items));
        }
        if (!self || isClosed())
            co_return;

        auto map = std::make_shared<RelatedDatasetItemInfoMap>();
        for (const RelatedDatasetItem &item : items) {
            const QString key = comparableKeyFromImagePath(item.item->url.value_or(QString()));
            (*map)[key] =
                RelatedDatasetItemInfo{flattenAnnotationsForRendering(item.annotations),
                                       item.item->uid.value_or(QString()), item.item->cropData};
        }
        emit({RelatedItemsResource::value(std::move(map)), state().datasetId});

        const std::vector<QString> pending = std::exchange(m_pendingKeys, {});
        for (const QString &key : pending) {
            touch(key);
            hydrateOne(key);
            evictBeyondBudget();
        }
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        kestrum::telemetry::debugPrintException(failure);
        if (self && !isClosed())
            emitFailure(failure);
    }
}

void RelatedImageSpaceDatasetAnnotationsCubit::touch(const QString &key)
{
    const auto known = m_recencyIndex.find(key);
    if (known != m_recencyIndex.end()) {
        m_recency.erase(*known);
        m_recencyIndex.erase(known);
    }
    m_recency.push_back(key);
    m_recencyIndex.insert(key, std::prev(m_recency.end()));
}

QCoro::Task<void> RelatedImageSpaceDatasetAnnotationsCubit::ensureHydratedFor(QString imagePath)
{
    const QString key = comparableKeyFromImagePath(imagePath);
    if (!state().items.hasData()) {
        if (std::find(m_pendingKeys.begin(), m_pendingKeys.end(), key) == m_pendingKeys.end())
            m_pendingKeys.push_back(key);
        co_return;
    }
    touch(key);
    const QFuture<void> done = hydrateOne(key);
    evictBeyondBudget();
    co_await done;
}

QFuture<void> RelatedImageSpaceDatasetAnnotationsCubit::hydrateOne(const QString &key)
{
    touch(key);
    const auto running = m_inFlight.constFind(key);
    if (running != m_inFlight.constEnd())
        return running->done;
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const RelatedDatasetItemInfo *info = itemOfKey(key);
    if (!info || !hasUnhydratedRelatedMasks(*info)) {
        promise->finish();
        return promise->future();
    }
    const std::uint64_t id = ++m_nextHydrationId;
    m_inFlight.insert(key, Hydration{id, promise->future()});
    const QFuture<void> done = promise->future();
    auto downloading = downloadMasks(key, *info, id, std::move(promise));
    return done;
}

QCoro::Task<void>
RelatedImageSpaceDatasetAnnotationsCubit::downloadMasks(QString key, RelatedDatasetItemInfo given,
                                                        std::uint64_t id,
                                                        std::shared_ptr<QPromise<void>> promise)
{
    // The completion ends however this download ends.
    struct FinishPromise
    {
        std::shared_ptr<QPromise<void>> promise;
        ~FinishPromise() { promise->finish(); }
    } finishing{promise};

    QPointer<RelatedImageSpaceDatasetAnnotationsCubit> self(this);
    std::vector<QUrl> links;
    for (const AnnotationPtr &annotation : given.annotations) {
        const ObjectMask *mask = relatedObjectMaskOf(annotation);
        if (mask && isUnhydratedRelatedMask(*mask))
            links.push_back(*mask->dataUrl());
    }
    std::vector<QCoro::Task<std::optional<kestrum::common::ObjectMaskAnnotationData>>> fetches;
    fetches.reserve(links.size());
    for (const QUrl &link : links)
        fetches.push_back(m_masks.fetchAndDeserialize(link));
    QHash<QUrl, std::optional<kestrum::common::ObjectMaskAnnotationData>> downloaded;
    for (std::size_t i = 0; i < fetches.size(); ++i) {
        std::optional<kestrum::common::ObjectMaskAnnotationData> data;
        try {
            data = co_await std::move(fetches[i]);
        } catch (const std::exception &error) {
            kestrum::telemetry::debugPrintException(error);
        }
        downloaded.insert(links[i], std::move(data));
    }
    if (!self)
        co_return;
    const auto running = m_inFlight.find(key);
    if (running != m_inFlight.end() && running->id == id)
        m_inFlight.erase(running);
    if (isClosed())
        co_return;

    const RelatedDatasetItemInfo *current = itemOfKey(key);
    RelatedDatasetItemInfo next = current ? *current : given;
    for (AnnotationPtr &annotation : next.annotations) {
        const ObjectMask *mask = relatedObjectMaskOf(annotation);
        if (!mask || mask->loadStatus() != MaskLoadStatus::loading || !mask->dataUrl())
            continue;
        const auto result = downloaded.constFind(*mask->dataUrl());
        if (result == downloaded.constEnd())
            continue;
        annotation = result->has_value() ? mask->copyWith(MaskLoadStatus::loaded, **result)
                                         : mask->copyWith(MaskLoadStatus::failed);
    }
    emitItemUpdate(key, std::move(next));
    evictBeyondBudget();
}

void RelatedImageSpaceDatasetAnnotationsCubit::evictBeyondBudget()
{
    if (m_recency.size() <= kHydrationBudget)
        return;
    const std::size_t excess = m_recency.size() - kHydrationBudget;
    std::vector<QString> picked;
    for (const QString &key : m_recency) {
        if (picked.size() == excess)
            break;
        if (!m_inFlight.contains(key))
            picked.push_back(key);
    }
    for (const QString &key : picked) {
        const auto known = m_recencyIndex.find(key);
        if (known != m_recencyIndex.end()) {
            m_recency.erase(*known);
            m_recencyIndex.erase(known);
        }
        if (const RelatedDatasetItemInfo *info = itemOfKey(key))
            packRelatedMasksToRle(*info);
    }
}

void RelatedImageSpaceDatasetAnnotationsCubit::emitItemUpdate(const QString &key,
                                                              RelatedDatasetItemInfo info)
{
    const auto &current = state().items.data;
    auto map = current && *current ? std::make_shared<RelatedDatasetItemInfoMap>(**current)
                                   : std::make_shared<RelatedDatasetItemInfoMap>();
    (*map)[key] = std::move(info);
    emit({RelatedItemsResource::value(std::move(map)), state().datasetId});
}

void RelatedImageSpaceDatasetAnnotationsCubit::emitFailure(std::exception_ptr error)
{
    emit({RelatedItemsResource::failed(std::move(error)), state().datasetId});
}

QCoro::Task<void> RelatedImageSpaceDatasetAnnotationsCubit::reloadItem(QString itemUid)
{
    QPointer<RelatedImageSpaceDatasetAnnotationsCubit> self(this);
    annotations::ObjectMaskLoader &masks = m_masks;
    try {
        auto reading = m_repository.getItemById(m_input.datasetId, itemUid);
        RelatedDatasetItem item = co_await std::move(reading);
        if (!self)
            co_return;
        auto hydrating =
            masks.hydrateUrlBackedMasks(flattenAnnotationsForRendering(item.annotations));
        std::vector<AnnotationPtr> annotations = co_await std::move(hydrating);
        if (!self || isClosed())
            co_return;
        emitItemUpdate(comparableKeyFromImagePath(item.item->url.value_or(QString())),
                       RelatedDatasetItemInfo{std::move(annotations),
                                              item.item->uid.value_or(QString()),
                                              item.item->cropData});
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        kestrum::telemetry::debugPrintException(failure);
        if (self && !isClosed())
            emitFailure(failure);
    }
}

QCoro::Task<void> RelatedImageSpaceDatasetAnnotationsCubit::retryFailedMasksForItem(QString itemUid)
{
    const auto &items = state().items.data;
    if (!items || !*items)
        co_return;
    const auto entry =
        std::find_if((*items)->begin(), (*items)->end(), [&itemUid](const auto &pair) {
            return pair.second.datasetItemUid == itemUid;
        });
    if (entry == (*items)->end())
        co_return;
    const QString key = entry->first;
    RelatedDatasetItemInfo retried = entry->second;
    QSet<QString> uids;
    for (AnnotationPtr &annotation : retried.annotations) {
        const ObjectMask *mask = relatedObjectMaskOf(annotation);
        if (!mask || mask->loadStatus() != MaskLoadStatus::failed || !mask->fields().uid)
            continue;
        uids.insert(*mask->fields().uid);
        annotation = mask->copyWith(MaskLoadStatus::loading);
    }
    if (uids.isEmpty())
        co_return;
    const QString uid = retried.datasetItemUid;
    const auto cropData = retried.cropData;
    std::vector<AnnotationPtr> sent = retried.annotations;
    emitItemUpdate(key, std::move(retried));

    QPointer<RelatedImageSpaceDatasetAnnotationsCubit> self(this);
    auto hydrating = m_masks.hydrateMasksByUid(std::move(sent), uids);
    std::vector<AnnotationPtr> hydrated = co_await std::move(hydrating);
    if (!self || isClosed())
        co_return;
    emitItemUpdate(key, RelatedDatasetItemInfo{std::move(hydrated), uid, cropData});
}

RelatedImageSpaceDatasetAnnotationsCubitProvider::RelatedImageSpaceDatasetAnnotationsCubitProvider(
    RelatedDatasetItemsRepository &repository, annotations::ObjectMaskLoader &masks)
    : m_cache(
          [&repository, &masks](const RelatedImageSpaceDatasetAnnotationsCubitInput &input) {
              return new RelatedImageSpaceDatasetAnnotationsCubit(input, repository, masks);
          },
          SharedStateHolderCache<RelatedImageSpaceDatasetAnnotationsCubitInput,
                                 RelatedImageSpaceDatasetAnnotationsCubit>::Retention::forCacheLife)
{}

std::shared_ptr<RelatedImageSpaceDatasetAnnotationsCubit>
RelatedImageSpaceDatasetAnnotationsCubitProvider::get(
    const RelatedImageSpaceDatasetAnnotationsCubitInput &input)
{
    return m_cache.acquire(input);
}

std::shared_ptr<RelatedImageSpaceDatasetAnnotationsCubit>
RelatedImageSpaceDatasetAnnotationsCubitProvider::getNoOpVersion()
{
    return m_cache.acquire(RelatedImageSpaceDatasetAnnotationsCubitInput::noOperational());
}

} // namespace halvane::sequences
