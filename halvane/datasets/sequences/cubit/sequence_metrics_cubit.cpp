#include "halvane/datasets/sequences/cubit/sequence_metrics_cubit.h"

#include "kestrum_common/lidar/lidar_frame.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QMetaObject>
#include <QPointer>

#include <stdexcept>

namespace halvane::sequences {

bool SequenceMetricsState::hasPolyline2dWarnings() const
{
    return lanesMetrics && warnings.polyline2d;
}

bool SequenceMetricsState::hasOrphan2dBoxWarnings() const
{
    return cuboidsMetrics && warnings.orphan2dBoxes;
}

bool SequenceMetricsState::hasIou2dWarnings() const
{
    return cuboidsMetrics && warnings.iou2d;
}

bool SequenceMetricsState::has2dWarnings() const
{
    return cuboidsMetrics && warnings.any2d;
}

bool SequenceMetricsState::has3dWarnings() const
{
    return cuboidsMetrics && warnings.any3d;
}

SequenceMetricsCubit::SequenceMetricsCubit(SequenceMetricsCalculator &calculator,
                                           SequenceMetricsDatasetKind kind, bool internalUser,
                                           kestrum::core::Environment environment, QObject *parent)
    : Cubit(SequenceMetricsState{}, parent), m_calculator(calculator), m_kind(kind),
      m_internalUser(internalUser), m_environment(environment)
{}

SequenceMetricsCubit::~SequenceMetricsCubit()
{
    close();
}

bool SequenceMetricsCubit::isOmbrelDataset() const
{
    return m_kind == SequenceMetricsDatasetKind::ombrel;
}

bool SequenceMetricsCubit::isConfigDrivenDataset() const
{
    return m_kind == SequenceMetricsDatasetKind::configDriven;
}

void SequenceMetricsCubit::loadCuboidFigures(annotation_editor::FigureList figures)
{
    m_cuboidFigures = std::move(figures);
    checkReadyAndMaybeStart();
}

void SequenceMetricsCubit::loadPolylineFigures(annotation_editor::FigureList figures)
{
    m_polylineFigures = std::move(figures);
    checkReadyAndMaybeStart();
}

void SequenceMetricsCubit::loadRelatedDatasetItemInfo(
    std::shared_ptr<const RelatedDatasetItemInfoMap> related)
{
    // A flag: operators on the pointer would need the complete type of the map.
    m_hasRelated = static_cast<bool>(related);
    m_related = std::move(related);
    checkReadyAndMaybeStart();
}

void SequenceMetricsCubit::loadFrames(
    std::shared_ptr<const std::vector<kestrum::common::LidarFrame>> frames)
{
    m_frames = std::move(frames);
    checkReadyAndMaybeStart();
}

void SequenceMetricsCubit::loadClassificationConfig(
    std::shared_ptr<const SequenceClassificationConfiguration> configuration)
{
    m_configuration = std::move(configuration);
    checkReadyAndMaybeStart();
}

void SequenceMetricsCubit::onKestrumCuboidsLoaded()
{
    SequenceMetricsState next = state();
    next.kestrumCuboidsLoaded = true;
    emit(std::move(next));
}

void SequenceMetricsCubit::onSequenceAnnotationsLoaded()
{
    SequenceMetricsState next = state();
    next.sequenceAnnotationsLoaded = true;
    emit(std::move(next));
}

void SequenceMetricsCubit::checkReadyAndMaybeStart()
{
    const bool configDriven = isConfigDrivenDataset();
    const bool allThere = m_cuboidFigures && m_polylineFigures && m_frames &&
                          (m_hasRelated || configDriven) && (!configDriven || m_configuration);
    if (!allThere || state().ready || isClosed())
        return;
    SequenceMetricsState next = state();
    next.ready = true;
    emit(std::move(next));
    startCalculation();
}

void SequenceMetricsCubit::startCalculation()
{
    if (state().inited || state().loading)
        return;
    if (!isOmbrelDataset() && !isConfigDrivenDataset() &&
        !kestrum::core::isNotProductionLike(m_environment))
        return;
    if (!state().ready)
        return;
    SequenceMetricsState next = state();
    next.loading = true;
    next.error.reset();
    emit(std::move(next));
    // The loading state is published before the work starts.
    QMetaObject::invokeMethod(
        this, [this] { calculate(); }, Qt::QueuedConnection);
}

void SequenceMetricsCubit::calculate()
{
    if (isClosed())
        return;
    try {
        const RelatedDatasetItemInfoMap *related = m_related.get();
        const bool ombrel = isOmbrelDataset();
        const bool laneChecks =
            m_internalUser && (ombrel || kestrum::core::isNotProductionLike(m_environment));
        auto lanes =
            m_calculator.lanesMetrics(laneChecks, *m_frames, ombrel, *m_polylineFigures, related);
        const SequenceClassificationConfiguration *configuration =
            isConfigDrivenDataset() ? m_configuration.get() : nullptr;
        auto cuboids = m_calculator.cuboidsMetrics(configuration, m_internalUser, *m_cuboidFigures,
                                                   *m_frames, related);
        if (!lanes || !cuboids)
            throw std::logic_error("The metrics builders returned nothing");
        const SequenceMetricsWarnings warnings = m_calculator.warningsOf(*lanes, *cuboids);
        if (isClosed())
            return;
        SequenceMetricsState next = state();
        next.lanesMetrics = std::move(lanes);
        next.cuboidsMetrics = std::move(cuboids);
        next.warnings = warnings;
        next.inited = true;
        next.loading = false;
        emit(std::move(next));
    } catch (...) {
        const auto error = std::current_exception();
        kestrum::telemetry::debugPrintException(error);
        if (isClosed())
            return;
        SequenceMetricsState next = state();
        next.error = kestrum::telemetry::describeError(error);
        next.loading = false;
        emit(std::move(next));
    }
}

} // namespace halvane::sequences
