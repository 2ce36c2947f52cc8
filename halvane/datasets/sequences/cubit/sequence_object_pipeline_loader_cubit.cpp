#include "halvane/datasets/sequences/cubit/sequence_object_pipeline_loader_cubit.h"

#include "halvane/datasets/sequences/repository/sequence_annotations_repository.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QPointer>

namespace halvane::sequences {

SequenceObjectPipelineLoaderCubit::SequenceObjectPipelineLoaderCubit(
    SequenceObjectPipelineRepository &repository, QString sequenceUid, QObject *parent)
    : Cubit(SequenceObjectPipelineLoaderState{}, parent), m_repository(repository),
      m_sequenceUid(std::move(sequenceUid))
{
    loadObjectPipeline();
}

QCoro::Task<void> SequenceObjectPipelineLoaderCubit::loadObjectPipeline()
{
    QPointer<SequenceObjectPipelineLoaderCubit> self(this);
    emit(SequenceObjectPipelineLoaderState{{std::nullopt, true, nullptr}});
    std::optional<std::vector<annotation_editor::ObjectClassificationPipelineConfiguration>>
        pipeline;
    std::exception_ptr error;
    try {
        pipeline = co_await m_repository.getSequenceObjectPipeline(m_sequenceUid);
    } catch (...) {
        error = std::current_exception();
        kestrum::telemetry::debugPrintException(error);
    }
    if (!self || isClosed())
        co_return;
    emit(SequenceObjectPipelineLoaderState{{std::move(pipeline), false, error}});
}

} // namespace halvane::sequences
