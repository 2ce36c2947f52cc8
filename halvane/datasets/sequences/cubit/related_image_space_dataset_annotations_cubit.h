#pragma once

#include "halvane/common/data/shared_state_holder_cache.h"

#include "kestrum_common/annotations/annotation.h"
#include "kestrum_common/records/small_records.h"
#include "kestrum_core/async/async_resource.h"
#include "kestrum_core/state/cubit.h"

#include <QFuture>
#include <QHash>
#include <QString>

#include <QCoroTask>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kestrum::api {
struct DatasetItemCrop;
}
namespace halvane::annotations {
class ObjectMaskLoader;
}

namespace halvane::sequences {

class RelatedDatasetItemsRepository;

// What a sequence's related image items are read for: the image dataset, the sequence uid and
// the sequence's load frame text. The no-operation input loads nothing.
struct RelatedImageSpaceDatasetAnnotationsCubitInput
{
    kestrum::common::DatasetId datasetId;
    QString sequenceUid;
    QString load;
    bool noOperation = false;

    [[nodiscard]] static RelatedImageSpaceDatasetAnnotationsCubitInput noOperational();

    bool operator==(const RelatedImageSpaceDatasetAnnotationsCubitInput &) const = default;
    // Orders the provider's keys.
    bool operator<(const RelatedImageSpaceDatasetAnnotationsCubitInput &other) const;
};

// One related image item: its annotations flattened for drawing, its uid and its crop data.
struct RelatedDatasetItemInfo
{
    std::vector<kestrum::common::AnnotationPtr> annotations;
    QString datasetItemUid;
    std::shared_ptr<const kestrum::api::DatasetItemCrop> cropData;

    // Annotations and crop data compare by value.
    bool operator==(const RelatedDatasetItemInfo &other) const;
};

// Comparable image key -> item.
using RelatedDatasetItemInfoMap = std::map<QString, RelatedDatasetItemInfo>;

struct RelatedImageSpaceDatasetAnnotationsCubitState
{
    // The map is never changed once published: every item update publishes a new map, and
    // states compare the map by identity, so that each update is published even when the new
    // map compares equal to the old one.
    kestrum::core::AsyncResource<std::shared_ptr<const RelatedDatasetItemInfoMap>> items;
    kestrum::common::DatasetId datasetId;

    // The item of the image's comparable key; none while nothing is loaded.
    [[nodiscard]] const RelatedDatasetItemInfo *
    getRelatedItemInfoForImage(const QString &imagePath) const;
    // The image's item has an object mask still loading.
    [[nodiscard]] bool hasUnhydratedMasksFor(const QString &imagePath) const;

    bool operator==(const RelatedImageSpaceDatasetAnnotationsCubitState &) const = default;
};

// The annotation tree as drawn: every annotation in depth-first pre-order, except
// classifications and invalid entries, whose children are still visited.
[[nodiscard]] std::vector<kestrum::common::AnnotationPtr>
flattenAnnotationsForRendering(const std::vector<kestrum::common::AnnotationPtr> &annotations);

// The 2D annotations of the image items related to one sequence, keyed by the path of their
// image address so that the sequence's camera images find them. Object masks are downloaded
// only for images that ask; only the 32 most recently asked items keep decoded masks, older
// ones are packed back into run-length form (they stay in the map). Lives on the UI thread.
class RelatedImageSpaceDatasetAnnotationsCubit final
    : public kestrum::core::Cubit<RelatedImageSpaceDatasetAnnotationsCubitState>
{
public:
    static constexpr std::size_t kHydrationBudget = 32;
    static constexpr int kPageSize = 100;
    // A list claiming more pages than this is refused rather than requested.
    static constexpr std::int64_t kMaxPages = 1000;

    RelatedImageSpaceDatasetAnnotationsCubit(RelatedImageSpaceDatasetAnnotationsCubitInput input,
                                             RelatedDatasetItemsRepository &repository,
                                             annotations::ObjectMaskLoader &masks,
                                             QObject *parent = nullptr);

    // Loads the related items when nothing is loaded and no load runs: the first time, and
    // again after a failed load.
    QCoro::Task<void> onInitialLoadRequested();
    // Ends when the masks of the image's item are downloaded (at once when there is nothing
    // to download, or when the items are not loaded yet: the image is then served right after
    // the load, in the order asked).
    QCoro::Task<void> ensureHydratedFor(QString imagePath);
    // Reads the item again, with its masks, and replaces its entry.
    QCoro::Task<void> reloadItem(QString itemUid);
    // Sets the item's failed masks (those with a uid) back to loading and downloads them again.
    QCoro::Task<void> retryFailedMasksForItem(QString itemUid);

    // The path of an image address: scheme, host, query and fragment dropped.
    [[nodiscard]] static QString comparableKeyFromImagePath(const QString &imagePath);

    [[nodiscard]] const RelatedImageSpaceDatasetAnnotationsCubitInput &input() const
    {
        return m_input;
    }
    // Least recently used first.
    [[nodiscard]] std::vector<QString> recencyOrder() const;
    [[nodiscard]] std::vector<QString> pendingKeys() const { return m_pendingKeys; }
    [[nodiscard]] bool isHydrating(const QString &key) const { return m_inFlight.contains(key); }

private:
    struct Hydration
    {
        std::uint64_t id = 0;
        QFuture<void> done;
    };

    QCoro::Task<void> loadData();
    void touch(const QString &key);
    QFuture<void> hydrateOne(const QString &key);
    QCoro::Task<void> downloadMasks(QString key, RelatedDatasetItemInfo given, std::uint64_t id,
                                    std::shared_ptr<QPromise<void>> promise);
    void evictBeyondBudget();
    void emitItemUpdate(const QString &key, RelatedDatasetItemInfo info);
    void emitFailure(std::exception_ptr error);
    [[nodiscard]] const RelatedDatasetItemInfo *itemOfKey(const QString &key) const;

    RelatedImageSpaceDatasetAnnotationsCubitInput m_input;
    RelatedDatasetItemsRepository &m_repository;
    annotations::ObjectMaskLoader &m_masks;
    QHash<QString, Hydration> m_inFlight;
    std::uint64_t m_nextHydrationId = 0;
    std::vector<QString> m_pendingKeys;
    std::list<QString> m_recency; // least recently used first
    QHash<QString, std::list<QString>::iterator> m_recencyIndex;
};

// One related-annotations holder per input, kept for the provider's life; the no-operation
// holder is shared by every viewer of a sequence without a related image dataset.
class RelatedImageSpaceDatasetAnnotationsCubitProvider final
{
public:
    RelatedImageSpaceDatasetAnnotationsCubitProvider(RelatedDatasetItemsRepository &repository,
                                                     annotations::ObjectMaskLoader &masks);

    [[nodiscard]] std::shared_ptr<RelatedImageSpaceDatasetAnnotationsCubit>
    get(const RelatedImageSpaceDatasetAnnotationsCubitInput &input);
    [[nodiscard]] std::shared_ptr<RelatedImageSpaceDatasetAnnotationsCubit> getNoOpVersion();

private:
    SharedStateHolderCache<RelatedImageSpaceDatasetAnnotationsCubitInput,
                           RelatedImageSpaceDatasetAnnotationsCubit>
        m_cache;
};

} // namespace halvane::sequences
