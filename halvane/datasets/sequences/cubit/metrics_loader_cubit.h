#pragma once

#include "halvane/common/data/shared_state_holder_cache.h"
#include "halvane/datasets/sequences/models/sequence_metrics.h"

#include "kestrum_core/async/async_resource.h"
#include "kestrum_core/state/cubit.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace halvane::sequences {

class DatasetSequenceRepository;

struct MetricsLoaderState
{
    kestrum::core::AsyncResource<SequenceMetrics> metrics =
        kestrum::core::AsyncResource<SequenceMetrics>::loading();

    bool operator==(const MetricsLoaderState &) const = default;
};

// The service's work metrics of one sequence. A holder made for a sequence starts loading at
// once; one made without a sequence loads nothing and stays idle.
class MetricsLoaderCubit final : public kestrum::core::Cubit<MetricsLoaderState>
{
public:
    MetricsLoaderCubit(SequenceId sequenceId, DatasetSequenceRepository &repository,
                       QObject *parent = nullptr);
    // Nothing loaded, not in progress, no error.
    explicit MetricsLoaderCubit(QObject *parent = nullptr);

    [[nodiscard]] const std::optional<SequenceId> &sequenceId() const { return m_sequenceId; }

    // Drops the metrics shown and reads them again. Only the latest load publishes its result.
    QCoro::Task<void> loadMetrics();

private:
    std::optional<SequenceId> m_sequenceId;
    DatasetSequenceRepository *m_repository = nullptr;
    int m_loadGeneration = 0;
};

// The app-wide metrics loaders: one per sequence, kept for the provider's life so that
// reopening a sequence's metrics shows what was already loaded.
class MetricsLoaderCubitProvider final
{
public:
    explicit MetricsLoaderCubitProvider(DatasetSequenceRepository &repository);

    [[nodiscard]] std::shared_ptr<MetricsLoaderCubit> get(const SequenceId &sequenceId);
    [[nodiscard]] std::size_t holderCount() const { return m_cache.liveCount(); }

private:
    SharedStateHolderCache<SequenceId, MetricsLoaderCubit> m_cache;
};

} // namespace halvane::sequences
