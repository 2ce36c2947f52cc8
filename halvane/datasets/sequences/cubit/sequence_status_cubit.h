#pragma once

#include "kestrum_common/records/small_records.h"
#include "kestrum_common/sequences/sequence_status.h"
#include "kestrum_core/async/async_resource.h"
#include "kestrum_core/state/cubit.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <optional>
#include <vector>

namespace halvane::sequences {

class DatasetSequenceRepository;

struct SequenceStatusState
{
    std::optional<kestrum::common::SequenceStatus> currentStatus;
    kestrum::core::AsyncResource<kestrum::common::SequenceStatus> updateRequest;
    kestrum::core::AsyncResource<std::vector<kestrum::common::SequenceStatus>> availableStatuses;

    // The update request's error, else the available statuses' error, else none.
    [[nodiscard]] std::exception_ptr error() const;

    bool operator==(const SequenceStatusState &) const = default;
};

// A sequence's workflow status, the statuses it may move to and the change of status. The
// available statuses start loading when the holder is made.
class SequenceStatusCubit final : public kestrum::core::Cubit<SequenceStatusState>
{
public:
    SequenceStatusCubit(kestrum::common::DatasetId datasetId, DatasetSequenceRepository &repository,
                        QString sequenceUid, QObject *parent = nullptr);

    // The status of the loaded sequence; a status already known is kept.
    void setInitialStatus(kestrum::common::SequenceStatus status);
    QCoro::Task<void> getAvailableStatuses();
    // Nothing is sent for the current status. A refused change keeps the current and the
    // available statuses.
    QCoro::Task<void> updateStatus(kestrum::common::SequenceStatus status);

private:
    kestrum::common::DatasetId m_datasetId;
    DatasetSequenceRepository &m_repository;
    QString m_sequenceUid;
};

} // namespace halvane::sequences
