#include "halvane/datasets/sequences/cubit/sequence_status_cubit.h"

#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QPointer>

namespace halvane::sequences {

namespace {
using StatusList = std::vector<kestrum::common::SequenceStatus>;
using StatusListResource = kestrum::core::AsyncResource<StatusList>;
using StatusResource = kestrum::core::AsyncResource<kestrum::common::SequenceStatus>;
} // namespace

std::exception_ptr SequenceStatusState::error() const
{
    if (updateRequest.error)
        return updateRequest.error;
    return availableStatuses.error;
}

SequenceStatusCubit::SequenceStatusCubit(kestrum::common::DatasetId datasetId,
                                         DatasetSequenceRepository &repository, QString sequenceUid,
                                         QObject *parent)
    : Cubit(SequenceStatusState{}, parent), m_datasetId(std::move(datasetId)),
      m_repository(repository), m_sequenceUid(std::move(sequenceUid))
{
    getAvailableStatuses();
}

void SequenceStatusCubit::setInitialStatus(kestrum::common::SequenceStatus status)
{
    if (state().currentStatus)
        return;
    SequenceStatusState next = state();
    next.currentStatus = status;
    emit(std::move(next));
}

QCoro::Task<void> SequenceStatusCubit::getAvailableStatuses()
{
    QPointer<SequenceStatusCubit> self(this);
    SequenceStatusState loading = state();
    loading.availableStatuses = StatusListResource::loading();
    emit(std::move(loading));
    StatusList statuses;
    std::exception_ptr failure;
    try {
        auto fetching = m_repository.getAvailableStatuses(m_datasetId, m_sequenceUid);
        statuses = co_await std::move(fetching);
    } catch (...) {
        failure = std::current_exception();
        kestrum::telemetry::debugPrintException(failure);
    }
    if (!self || isClosed())
        co_return;
    SequenceStatusState next = state();
    next.availableStatuses =
        failure ? StatusListResource::failed(failure) : StatusListResource::value(statuses);
    emit(std::move(next));
}

QCoro::Task<void> SequenceStatusCubit::updateStatus(kestrum::common::SequenceStatus status)
{
    if (state().currentStatus == status)
        co_return;
    QPointer<SequenceStatusCubit> self(this);
    SequenceStatusState sending = state();
    sending.updateRequest = StatusResource::loading();
    emit(std::move(sending));
    try {
        auto updating = m_repository.updateSequenceStatus(m_datasetId, m_sequenceUid, status);
        co_await std::move(updating);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        kestrum::telemetry::debugPrintException(failure);
        if (!self || isClosed())
            co_return;
        SequenceStatusState refused = state();
        refused.updateRequest = StatusResource::failed(failure);
        emit(std::move(refused));
        co_return;
    }
    if (!self || isClosed())
        co_return;
    emit({status, StatusResource::value(status), StatusListResource::value({})});

    StatusList statuses;
    std::exception_ptr failure;
    try {
        auto fetching = m_repository.getAvailableStatuses(m_datasetId, m_sequenceUid);
        statuses = co_await std::move(fetching);
    } catch (...) {
        failure = std::current_exception();
        kestrum::telemetry::debugPrintException(failure);
    }
    if (!self || isClosed())
        co_return;
    SequenceStatusState reloaded = state();
    reloaded.availableStatuses = failure ? StatusListResource{StatusList{}, false, failure}
                                         : StatusListResource::value(statuses);
    emit(std::move(reloaded));
}

} // namespace halvane::sequences
