#include "halvane/datasets/sequences/cubit/annotation_history_cubit.h"

#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QPointer>

namespace halvane::sequences {

AnnotationHistoryCubit::AnnotationHistoryCubit(DatasetSequenceRepository &repository,
                                               QString sequenceUid, QObject *parent)
    : Cubit(AnnotationHistoryState{}, parent), m_repository(repository),
      m_sequenceUid(std::move(sequenceUid))
{}

QCoro::Task<void> AnnotationHistoryCubit::getAnnotationHistory()
{
    using Resource = kestrum::core::AsyncResource<std::vector<LidarAnnotationHistoryItem>>;
    if (state().annotationHistory.inProgress || state().annotationHistory.hasData())
        co_return;
    QPointer<AnnotationHistoryCubit> self(this);
    AnnotationHistoryState loading = state();
    loading.annotationHistory = Resource::loading();
    emit(std::move(loading));
    std::vector<LidarAnnotationHistoryItem> versions;
    std::exception_ptr failure;
    try {
        auto reading = m_repository.getAnnotationHistory(m_sequenceUid);
        versions = co_await std::move(reading);
    } catch (...) {
        failure = std::current_exception();
        kestrum::telemetry::debugPrintException(failure);
    }
    if (!self || isClosed())
        co_return;
    AnnotationHistoryState next = state();
    next.annotationHistory =
        failure ? Resource::failed(failure) : Resource::value(std::move(versions));
    emit(std::move(next));
}

void AnnotationHistoryCubit::selectVersion(LidarAnnotationHistoryItem version)
{
    AnnotationHistoryState next = state();
    next.selectedVersion = std::move(version);
    emit(std::move(next));
}

void AnnotationHistoryCubit::clearSelectedVersion()
{
    AnnotationHistoryState next = state();
    next.selectedVersion.reset();
    emit(std::move(next));
}

void AnnotationHistoryCubit::setVersionViewMode(VersionViewMode mode)
{
    AnnotationHistoryState next = state();
    next.versionViewMode = mode;
    emit(std::move(next));
}

} // namespace halvane::sequences
