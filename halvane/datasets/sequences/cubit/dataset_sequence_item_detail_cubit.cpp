#include "halvane/datasets/sequences/cubit/dataset_sequence_item_detail_cubit.h"

#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QPointer>

#include <tuple>

namespace halvane::sequences {

bool DatasetSequenceItemDetailCubitInputParams::operator<(
    const DatasetSequenceItemDetailCubitInputParams &other) const
{
    return std::tie(datasetId.ownerName, datasetId.slug, sequenceUid) <
           std::tie(other.datasetId.ownerName, other.datasetId.slug, other.sequenceUid);
}

DatasetSequenceItemDetailCubit::DatasetSequenceItemDetailCubit(
    DatasetSequenceItemDetailCubitInputParams input, DatasetSequenceRepository &repository,
    QObject *parent)
    : Cubit(DatasetSequenceItemDetailCubitState{}, parent), m_input(std::move(input)),
      m_repository(repository)
{}

QCoro::Task<void> DatasetSequenceItemDetailCubit::init(std::optional<QString> load)
{
    using Resource = kestrum::core::AsyncResource<SequenceDetail>;
    if (m_loading)
        co_return;
    if (state().sequence.hasData() && load == m_lastLoad)
        co_return;
    m_lastLoad = load;
    m_loading = true;
    emit({Resource::loading()});

    QPointer<DatasetSequenceItemDetailCubit> self(this);
    std::optional<SequenceDetail> loaded;
    std::exception_ptr failure;
    try {
        auto reading = m_repository.getSequenceByUid(load, m_input.sequenceUid, m_input.datasetId);
        loaded = co_await std::move(reading);
    } catch (...) {
        failure = std::current_exception();
        kestrum::telemetry::debugPrintException(failure);
    }
    if (!self)
        co_return;
    m_loading = false;
    if (isClosed())
        co_return;
    emit({failure ? Resource::failed(failure) : Resource::value(std::move(*loaded))});
}

DatasetSequenceItemDetailCubitProvider::DatasetSequenceItemDetailCubitProvider(
    DatasetSequenceRepository &repository)
    : m_cache(
          [&repository](const DatasetSequenceItemDetailCubitInputParams &input) {
              return new DatasetSequenceItemDetailCubit(input, repository);
          },
          SharedStateHolderCache<DatasetSequenceItemDetailCubitInputParams,
                                 DatasetSequenceItemDetailCubit>::Retention::forCacheLife)
{}

std::shared_ptr<DatasetSequenceItemDetailCubit>
DatasetSequenceItemDetailCubitProvider::get(const DatasetSequenceItemDetailCubitInputParams &input)
{
    return m_cache.acquire(input);
}

} // namespace halvane::sequences
