#include "halvane/datasets/sequences/cubit/sequence_annotations_loader_cubit.h"

#include "halvane/datasets/sequences/repository/sequence_annotations_repository.h"
#include "halvane/datasets/sequences/serializers/sequence_result_polyline_figures.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QPointer>

#include <algorithm>
#include <optional>
#include <tuple>

namespace halvane::sequences {

namespace {

using kestrum::core::AsyncResource;
using SequenceResults = std::vector<kestrum::api::DatasetSequenceItemSequenceResult>;

ObjectPipeline pipelineForAnyTask(const AsyncResource<ObjectPipeline> &pipeline,
                                  std::initializer_list<kestrum::common::TaskName> tasks)
{
    ObjectPipeline matching;
    if (!pipeline.data)
        return matching;
    for (const auto &configuration : *pipeline.data) {
        const bool forAnyTask =
            configuration.tools.empty() || std::any_of(tasks.begin(), tasks.end(), [&](auto task) {
                return std::find(configuration.tools.begin(), configuration.tools.end(), task) !=
                       configuration.tools.end();
            });
        if (forAnyTask)
            matching.push_back(configuration);
    }
    return matching;
}

auto annotationsInputKey(const SequenceAnnotationsLoaderCubitInput &input)
{
    const auto *dataset = std::get_if<kestrum::common::DatasetId>(&input.datasetOrSliceId);
    const auto *slice = std::get_if<kestrum::common::SliceId>(&input.datasetOrSliceId);
    return std::make_tuple(input.datasetOrSliceId.index(),
                           dataset ? dataset->ownerName : slice->profileName,
                           dataset ? dataset->slug : slice->sliceSlug, input.sequenceUid,
                           input.loadSequenceAnnotations);
}

} // namespace

bool SequenceAnnotationsLoaderCubitInput::operator<(
    const SequenceAnnotationsLoaderCubitInput &other) const
{
    return annotationsInputKey(*this) < annotationsInputKey(other);
}

ObjectPipeline
SequenceAnnotationsLoaderCubitState::getPipelineForTask(kestrum::common::TaskName task) const
{
    return pipelineForAnyTask(objectPipelineRes, {task});
}

ObjectPipeline SequenceAnnotationsLoaderCubitState::getPipelineForPolyline3d() const
{
    return pipelineForAnyTask(objectPipelineRes, {kestrum::common::TaskName::polyline3d,
                                                  kestrum::common::TaskName::pointCloudPolyline});
}

SequenceAnnotationsLoaderCubit::SequenceAnnotationsLoaderCubit(
    SequenceAnnotationsLoaderCubitInput input, SequenceAnnotationsRepository &annotationsRepository,
    SequenceObjectPipelineRepository &pipelineRepository, QObject *parent)
    : Cubit(SequenceAnnotationsLoaderCubitState{{std::nullopt, true, nullptr},
                                                {std::nullopt, true, nullptr},
                                                {}},
            parent),
      m_input(std::move(input)), m_annotationsRepository(annotationsRepository),
      m_pipelineRepository(pipelineRepository)
{
    load();
}

SequenceAnnotationsLoaderCubit::SequenceAnnotationsLoaderCubit(
    NoOpTag, ObjectPipeline objectPipeline, SequenceAnnotationsRepository &annotationsRepository,
    SequenceObjectPipelineRepository &pipelineRepository, QObject *parent)
    : Cubit(SequenceAnnotationsLoaderCubitState{{SequenceResults(), false, nullptr},
                                                {std::move(objectPipeline), false, nullptr},
                                                {}},
            parent),
      m_annotationsRepository(annotationsRepository), m_pipelineRepository(pipelineRepository)
{}

std::unique_ptr<SequenceAnnotationsLoaderCubit> SequenceAnnotationsLoaderCubit::noOp(
    ObjectPipeline objectPipeline, SequenceAnnotationsRepository &annotationsRepository,
    SequenceObjectPipelineRepository &pipelineRepository, QObject *parent)
{
    return std::unique_ptr<SequenceAnnotationsLoaderCubit>(new SequenceAnnotationsLoaderCubit(
        NoOpTag{}, std::move(objectPipeline), annotationsRepository, pipelineRepository, parent));
}

QCoro::Task<void> SequenceAnnotationsLoaderCubit::load()
{
    QPointer<SequenceAnnotationsLoaderCubit> self(this);
    {
        SequenceAnnotationsLoaderCubitState loading = state();
        loading.sequenceResults = {std::nullopt, true, nullptr};
        loading.objectPipelineRes = {std::nullopt, true, nullptr};
        emit(std::move(loading));
    }

    std::optional<SequenceResults> results;
    if (m_input.loadSequenceAnnotations) {
        try {
            results = co_await m_annotationsRepository.getSequenceAnnotations(
                m_input.datasetOrSliceId, m_input.sequenceUid);
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            kestrum::telemetry::debugPrintException(error);
            if (!self || isClosed())
                co_return;
            SequenceAnnotationsLoaderCubitState failed = state();
            failed.sequenceResults = {std::nullopt, false, error};
            emit(std::move(failed));
        }
        if (!self || isClosed())
            co_return;
    } else {
        results = SequenceResults();
    }

    std::optional<ObjectPipeline> pipeline;
    try {
        pipeline = co_await m_pipelineRepository.getSequenceObjectPipeline(m_input.sequenceUid);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        kestrum::telemetry::debugPrintException(error);
        if (!self || isClosed())
            co_return;
        SequenceAnnotationsLoaderCubitState failed = state();
        failed.objectPipelineRes = {std::nullopt, false, error};
        emit(std::move(failed));
    }
    if (!self || isClosed())
        co_return;

    if (!results || !pipeline) {
        if (results) {
            SequenceAnnotationsLoaderCubitState next = state();
            next.sequenceResults = {std::move(results), false, nullptr};
            emit(std::move(next));
        }
        if (pipeline) {
            SequenceAnnotationsLoaderCubitState next = state();
            next.objectPipelineRes = {std::move(pipeline), false, nullptr};
            emit(std::move(next));
        }
        co_return;
    }

    SequenceAnnotationsLoaderCubitState loaded = state();
    try {
        loaded.polylineFigures = polylineFiguresFromSequenceResults(*results, *pipeline);
        loaded.sequenceResults = {std::move(results), false, nullptr};
    } catch (...) {
        // Stored results that cannot be rebuilt fail the annotations; the pipeline stands.
        const std::exception_ptr error = std::current_exception();
        kestrum::telemetry::debugPrintException(error);
        loaded.polylineFigures.clear();
        loaded.sequenceResults = {std::nullopt, false, error};
    }
    loaded.objectPipelineRes = {std::move(pipeline), false, nullptr};
    emit(std::move(loaded));
}

SequenceAnnotationsLoaderCubitProvider::SequenceAnnotationsLoaderCubitProvider(
    SequenceAnnotationsRepository &annotationsRepository,
    SequenceObjectPipelineRepository &pipelineRepository)
    : m_cache([&annotationsRepository,
               &pipelineRepository](const SequenceAnnotationsLoaderCubitInput &input) {
          return std::make_unique<SequenceAnnotationsLoaderCubit>(input, annotationsRepository,
                                                                  pipelineRepository);
      })
{}

SequenceAnnotationsLoaderCubit &
SequenceAnnotationsLoaderCubitProvider::get(const SequenceAnnotationsLoaderCubitInput &input)
{
    return *m_cache.get(input);
}

} // namespace halvane::sequences
