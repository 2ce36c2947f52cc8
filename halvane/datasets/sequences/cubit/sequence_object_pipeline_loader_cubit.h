#pragma once

#include "annotation_editor/editor/figure_classification_configuration.h"

#include "kestrum_core/async/async_resource.h"
#include "kestrum_core/state/cubit.h"

#include <QCoroTask>
#include <QString>

#include <vector>

namespace halvane::sequences {

class SequenceObjectPipelineRepository;

struct SequenceObjectPipelineLoaderState
{
    kestrum::core::AsyncResource<
        std::vector<annotation_editor::ObjectClassificationPipelineConfiguration>>
        pipeline;

    bool operator==(const SequenceObjectPipelineLoaderState &) const = default;
};

// Loads a sequence's object pipeline alone: at creation, and again on each loadObjectPipeline.
// A result arriving after close is dropped.
class SequenceObjectPipelineLoaderCubit final
    : public kestrum::core::Cubit<SequenceObjectPipelineLoaderState>
{
public:
    SequenceObjectPipelineLoaderCubit(SequenceObjectPipelineRepository &repository,
                                      QString sequenceUid, QObject *parent = nullptr);

    // Publishes in progress (no value, no error), then the pipeline or the error.
    QCoro::Task<void> loadObjectPipeline();

private:
    SequenceObjectPipelineRepository &m_repository;
    QString m_sequenceUid;
};

} // namespace halvane::sequences
