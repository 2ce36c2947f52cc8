#include "halvane/datasets/sequences/cubit/metrics_loader_cubit.h"

#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QPointer>

namespace halvane::sequences {

namespace {
using MetricsResource = kestrum::core::AsyncResource<SequenceMetrics>;
} // namespace

MetricsLoaderCubit::MetricsLoaderCubit(SequenceId sequenceId, DatasetSequenceRepository &repository,
                                       QObject *parent)
    : Cubit(MetricsLoaderState{}, parent), m_sequenceId(std::move(sequenceId)),
      m_repository(&repository)
{
    loadMetrics();
}

MetricsLoaderCubit::MetricsLoaderCubit(QObject *parent)
    : Cubit(MetricsLoaderState{MetricsResource::idle()}, parent)
{}

QCoro::Task<void> MetricsLoaderCubit::loadMetrics()
{
    if (!m_repository || !m_sequenceId || isClosed())
        co_return;
    const int generation = ++m_loadGeneration;
    emit({MetricsResource::loading()});

    QPointer<MetricsLoaderCubit> self(this);
    std::optional<SequenceMetrics> loaded;
    std::exception_ptr failure;
    try {
        auto fetching =
            m_repository->getMetrics(m_sequenceId->datasetId, m_sequenceId->sequenceUid);
        loaded = co_await std::move(fetching);
    } catch (...) {
        failure = std::current_exception();
        kestrum::telemetry::debugPrintException(failure);
    }
    if (!self || isClosed() || generation != m_loadGeneration)
        co_return;
    emit({failure ? MetricsResource::failed(failure) : MetricsResource::value(std::move(*loaded))});
}

MetricsLoaderCubitProvider::MetricsLoaderCubitProvider(DatasetSequenceRepository &repository)
    : m_cache(
          [&repository](const SequenceId &sequenceId) {
              return new MetricsLoaderCubit(sequenceId, repository);
          },
          SharedStateHolderCache<SequenceId, MetricsLoaderCubit>::Retention::forCacheLife)
{}

std::shared_ptr<MetricsLoaderCubit> MetricsLoaderCubitProvider::get(const SequenceId &sequenceId)
{
    return m_cache.acquire(sequenceId);
}

} // namespace halvane::sequences
