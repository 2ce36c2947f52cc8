#pragma once

#include "annotation_editor/editor/figure.h"
#include "annotation_editor/editor/figure_classification_configuration.h"

#include "kestrum_api/models/dataset_sequence_item_sequence_result.h"
#include "kestrum_common/annotations/task_name.h"
#include "kestrum_common/records/small_records.h"
#include "kestrum_common/tasks/dataset_bulk_edition_repository.h"
#include "kestrum_core/async/async_resource.h"
#include "kestrum_core/async/caching.h"
#include "kestrum_core/state/cubit.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <vector>

namespace halvane::sequences {

class SequenceAnnotationsRepository;
class SequenceObjectPipelineRepository;

using ObjectPipeline = std::vector<annotation_editor::ObjectClassificationPipelineConfiguration>;

// Which sequence's stored annotations to load, and whether to load the stored results at all.
struct SequenceAnnotationsLoaderCubitInput
{
    kestrum::common::DatasetOrSliceId datasetOrSliceId;
    QString sequenceUid;
    bool loadSequenceAnnotations = true;

    bool operator==(const SequenceAnnotationsLoaderCubitInput &) const = default;
    // An order for keyed caches.
    [[nodiscard]] bool operator<(const SequenceAnnotationsLoaderCubitInput &other) const;
};

struct SequenceAnnotationsLoaderCubitState
{
    kestrum::core::AsyncResource<std::vector<kestrum::api::DatasetSequenceItemSequenceResult>>
        sequenceResults;
    kestrum::core::AsyncResource<ObjectPipeline> objectPipelineRes;
    // PointCloudPolylineFigures rebuilt from the stored point-cloud polyline results.
    std::vector<annotation_editor::FigurePtr> polylineFigures;

    // The configurations whose tool list is empty or names the task, in pipeline order; empty
    // while the pipeline has no value.
    [[nodiscard]] ObjectPipeline getPipelineForTask(kestrum::common::TaskName task) const;
    // The configurations for 3D polylines (either polyline task), in pipeline order; empty
    // while the pipeline has no value.
    [[nodiscard]] ObjectPipeline getPipelineForPolyline3d() const;

    bool operator==(const SequenceAnnotationsLoaderCubitState &) const = default;
};

// Loads a sequence's stored annotation results and its object pipeline together, and
// rebuilds the point-cloud polylines of the results as editor figures. Each resource carries
// its own error; figures are built only when both arrived. Results arriving after close are
// dropped.
class SequenceAnnotationsLoaderCubit final
    : public kestrum::core::Cubit<SequenceAnnotationsLoaderCubitState>
{
public:
    // Starts loading at once.
    SequenceAnnotationsLoaderCubit(SequenceAnnotationsLoaderCubitInput input,
                                   SequenceAnnotationsRepository &annotationsRepository,
                                   SequenceObjectPipelineRepository &pipelineRepository,
                                   QObject *parent = nullptr);

    // A holder that loads nothing: no results, the given pipeline (or none), both present and
    // not in progress, no figures.
    [[nodiscard]] static std::unique_ptr<SequenceAnnotationsLoaderCubit>
    noOp(ObjectPipeline objectPipeline, SequenceAnnotationsRepository &annotationsRepository,
         SequenceObjectPipelineRepository &pipelineRepository, QObject *parent = nullptr);

private:
    struct NoOpTag
    {
    };
    SequenceAnnotationsLoaderCubit(NoOpTag, ObjectPipeline objectPipeline,
                                   SequenceAnnotationsRepository &annotationsRepository,
                                   SequenceObjectPipelineRepository &pipelineRepository,
                                   QObject *parent);

    QCoro::Task<void> load();

    SequenceAnnotationsLoaderCubitInput m_input;
    SequenceAnnotationsRepository &m_annotationsRepository;
    SequenceObjectPipelineRepository &m_pipelineRepository;
};

// One loading annotations holder per input, kept for the provider's life.
class SequenceAnnotationsLoaderCubitProvider final
{
public:
    SequenceAnnotationsLoaderCubitProvider(SequenceAnnotationsRepository &annotationsRepository,
                                           SequenceObjectPipelineRepository &pipelineRepository);

    [[nodiscard]] SequenceAnnotationsLoaderCubit &
    get(const SequenceAnnotationsLoaderCubitInput &input);

private:
    kestrum::core::CachingProvider<SequenceAnnotationsLoaderCubitInput,
                                   std::unique_ptr<SequenceAnnotationsLoaderCubit>>
        m_cache;
};

} // namespace halvane::sequences
