#pragma once

#include "halvane/datasets/sequences/cubit/sequence_metrics_calculator.h"

#include "annotation_editor/editor/figure.h"
#include "kestrum_core/settings/settings.h"
#include "kestrum_core/state/cubit.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace halvane::sequences {

// The quality metrics of a sequence's annotations, computed once.
struct SequenceMetricsState
{
    std::shared_ptr<const SequenceLanesMetrics> lanesMetrics;
    std::shared_ptr<const SequenceCuboidsMetrics> cuboidsMetrics;
    std::optional<QString> error;
    bool inited = false;
    bool ready = false;
    bool loading = false;
    bool kestrumCuboidsLoaded = false;
    bool sequenceAnnotationsLoaded = false;
    // What the metrics hold, read once when they are computed.
    SequenceMetricsWarnings warnings;

    // Each is false while the metrics are absent.
    [[nodiscard]] bool hasPolyline2dWarnings() const;
    [[nodiscard]] bool hasOrphan2dBoxWarnings() const;
    [[nodiscard]] bool hasIou2dWarnings() const;
    [[nodiscard]] bool has2dWarnings() const;
    [[nodiscard]] bool has3dWarnings() const;

    // The metrics compare by identity: they are computed once and never changed.
    bool operator==(const SequenceMetricsState &) const = default;
};

// Whose rules a dataset's metrics follow, from the dataset owner's profile name.
enum class SequenceMetricsDatasetKind { ombrel, configDriven, other };

// Collects the inputs of a sequence's metrics as they arrive, in any order, and computes the
// metrics once when the dataset's inputs are all there. Outside Ombrel's and configuration-
// driven datasets nothing is computed in production.
class SequenceMetricsCubit final : public kestrum::core::Cubit<SequenceMetricsState>
{
    Q_OBJECT

public:
    SequenceMetricsCubit(SequenceMetricsCalculator &calculator, SequenceMetricsDatasetKind kind,
                         bool internalUser, kestrum::core::Environment environment,
                         QObject *parent = nullptr);
    ~SequenceMetricsCubit() override;

    void loadCuboidFigures(annotation_editor::FigureList figures);
    void loadPolylineFigures(annotation_editor::FigureList figures);
    void loadRelatedDatasetItemInfo(std::shared_ptr<const RelatedDatasetItemInfoMap> related);
    void loadFrames(std::shared_ptr<const std::vector<kestrum::common::LidarFrame>> frames);
    void loadClassificationConfig(
        std::shared_ptr<const SequenceClassificationConfiguration> configuration);
    void onKestrumCuboidsLoaded();
    void onSequenceAnnotationsLoaded();

private:
    void checkReadyAndMaybeStart();
    void startCalculation();
    void calculate();
    [[nodiscard]] bool isOmbrelDataset() const;
    [[nodiscard]] bool isConfigDrivenDataset() const;

    SequenceMetricsCalculator &m_calculator;
    SequenceMetricsDatasetKind m_kind;
    bool m_internalUser;
    kestrum::core::Environment m_environment;
    std::optional<annotation_editor::FigureList> m_cuboidFigures;
    std::optional<annotation_editor::FigureList> m_polylineFigures;
    std::shared_ptr<const RelatedDatasetItemInfoMap> m_related;
    bool m_hasRelated = false;
    std::shared_ptr<const std::vector<kestrum::common::LidarFrame>> m_frames;
    std::shared_ptr<const SequenceClassificationConfiguration> m_configuration;
};

} // namespace halvane::sequences
