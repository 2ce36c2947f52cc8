#pragma once

#include "halvane/common/data/shared_state_holder_cache.h"

#include "kestrum_common/records/small_records.h"
#include "kestrum_common/sequences/sequence_meta.h"
#include "kestrum_core/async/async_resource.h"
#include "kestrum_core/state/cubit.h"

#include <QCoroTask>

#include <memory>
#include <vector>

namespace halvane::sequences {

class DatasetSequenceRepository;

struct DatasetSequenceItemListState
{
    kestrum::core::AsyncResource<std::vector<kestrum::common::SequenceMeta>> sequences;

    bool operator==(const DatasetSequenceItemListState &) const = default;
};

// The sequence list of one dataset; the load starts when the holder is made.
class DatasetSequenceItemListCubit final : public kestrum::core::Cubit<DatasetSequenceItemListState>
{
public:
    DatasetSequenceItemListCubit(kestrum::common::DatasetId datasetId,
                                 DatasetSequenceRepository &repository, QObject *parent = nullptr);

    QCoro::Task<void> loadDatasetSequenceItems();

private:
    kestrum::common::DatasetId m_datasetId;
    DatasetSequenceRepository &m_repository;
};

// One list holder per dataset, kept for the provider's life.
class DatasetSequenceItemListCubitProvider final
{
public:
    explicit DatasetSequenceItemListCubitProvider(DatasetSequenceRepository &repository);

    [[nodiscard]] std::shared_ptr<DatasetSequenceItemListCubit>
    get(const kestrum::common::DatasetId &datasetId);

private:
    // Orders the cache's keys.
    struct DatasetKey
    {
        kestrum::common::DatasetId id;
        bool operator<(const DatasetKey &other) const;
    };
    SharedStateHolderCache<DatasetKey, DatasetSequenceItemListCubit> m_cache;
};

} // namespace halvane::sequences
