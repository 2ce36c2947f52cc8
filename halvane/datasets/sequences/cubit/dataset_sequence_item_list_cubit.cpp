#include "halvane/datasets/sequences/cubit/dataset_sequence_item_list_cubit.h"

#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QPointer>

#include <tuple>

namespace halvane::sequences {

DatasetSequenceItemListCubit::DatasetSequenceItemListCubit(kestrum::common::DatasetId datasetId,
                                                           DatasetSequenceRepository &repository,
                                                           QObject *parent)
    : Cubit(DatasetSequenceItemListState{}, parent), m_datasetId(std::move(datasetId)),
      m_repository(repository)
{
    loadDatasetSequenceItems();
}

QCoro::Task<void> DatasetSequenceItemListCubit::loadDatasetSequenceItems()
{
    using Resource = kestrum::core::AsyncResource<std::vector<kestrum::common::SequenceMeta>>;
    QPointer<DatasetSequenceItemListCubit> self(this);
    emit({Resource::loading()});
    std::vector<kestrum::common::SequenceMeta> sequences;
    std::exception_ptr failure;
    try {
        auto listing = m_repository.getSequences(m_datasetId);
        sequences = co_await std::move(listing);
    } catch (...) {
        failure = std::current_exception();
        kestrum::telemetry::debugPrintException(failure);
    }
    if (!self || isClosed())
        co_return;
    emit({failure ? Resource::failed(failure) : Resource::value(std::move(sequences))});
}

bool DatasetSequenceItemListCubitProvider::DatasetKey::operator<(const DatasetKey &other) const
{
    return std::tie(id.ownerName, id.slug) < std::tie(other.id.ownerName, other.id.slug);
}

DatasetSequenceItemListCubitProvider::DatasetSequenceItemListCubitProvider(
    DatasetSequenceRepository &repository)
    : m_cache(
          [&repository](const DatasetKey &key) {
              return new DatasetSequenceItemListCubit(key.id, repository);
          },
          SharedStateHolderCache<DatasetKey, DatasetSequenceItemListCubit>::Retention::forCacheLife)
{}

std::shared_ptr<DatasetSequenceItemListCubit>
DatasetSequenceItemListCubitProvider::get(const kestrum::common::DatasetId &datasetId)
{
    return m_cache.acquire(DatasetKey{datasetId});
}

} // namespace halvane::sequences
