#pragma once

#include "halvane/common/data/shared_state_holder_cache.h"
#include "halvane/datasets/sequences/models/sequence_detail.h"

#include "kestrum_common/records/small_records.h"
#include "kestrum_core/async/async_resource.h"
#include "kestrum_core/state/cubit.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace halvane::sequences {

class DatasetSequenceRepository;

// Which sequence a detail holder loads: the dataset and the sequence uid.
struct DatasetSequenceItemDetailCubitInputParams
{
    kestrum::common::DatasetId datasetId;
    QString sequenceUid;

    bool operator==(const DatasetSequenceItemDetailCubitInputParams &) const = default;
    // Orders the provider's keys.
    bool operator<(const DatasetSequenceItemDetailCubitInputParams &other) const;
};

struct DatasetSequenceItemDetailCubitState
{
    kestrum::core::AsyncResource<SequenceDetail> sequence;

    bool operator==(const DatasetSequenceItemDetailCubitState &) const = default;
};

// One sequence loaded as a SequenceDetail. Loads nothing until init; a successful load is
// kept until init asks with another load text, a failed one is tried again by the next init.
class DatasetSequenceItemDetailCubit final
    : public kestrum::core::Cubit<DatasetSequenceItemDetailCubitState>
{
public:
    DatasetSequenceItemDetailCubit(DatasetSequenceItemDetailCubitInputParams input,
                                   DatasetSequenceRepository &repository,
                                   QObject *parent = nullptr);

    [[nodiscard]] const DatasetSequenceItemDetailCubitInputParams &input() const { return m_input; }
    [[nodiscard]] bool isLoading() const { return m_loading; }

    // The page calls this on every rebuild with its load text (the frames in view). Nothing
    // happens while a load runs, or when the sequence is held and the text is the last one;
    // otherwise the previous sequence is dropped and the sequence is read again.
    QCoro::Task<void> init(std::optional<QString> load);

private:
    DatasetSequenceItemDetailCubitInputParams m_input;
    DatasetSequenceRepository &m_repository;
    std::optional<QString> m_lastLoad;
    bool m_loading = false;
};

// The app-wide detail holders: one per input, never evicted, so a loaded sequence survives
// leaving and re-entering its page.
class DatasetSequenceItemDetailCubitProvider final
{
public:
    explicit DatasetSequenceItemDetailCubitProvider(DatasetSequenceRepository &repository);

    [[nodiscard]] std::shared_ptr<DatasetSequenceItemDetailCubit>
    get(const DatasetSequenceItemDetailCubitInputParams &input);
    [[nodiscard]] std::size_t holderCount() const { return m_cache.liveCount(); }

private:
    SharedStateHolderCache<DatasetSequenceItemDetailCubitInputParams,
                           DatasetSequenceItemDetailCubit>
        m_cache;
};

} // namespace halvane::sequences
