#pragma once

#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace annotation_editor {
class FigureList;
struct ObjectClassificationPipelineConfiguration;
} // namespace annotation_editor

namespace kestrum::common {
struct LidarFrame;
} // namespace kestrum::common

namespace halvane::sequences {

// The 2D annotations of one related camera image (the related image-space annotations holder
// defines it).
struct RelatedDatasetItemInfo;
// Related items by the comparable path of their image.
using RelatedDatasetItemInfoMap = std::map<QString, RelatedDatasetItemInfo>;
// The side panel's metric records.
struct SequenceLanesMetrics;
struct SequenceCuboidsMetrics;

using SequenceClassificationConfiguration =
    std::vector<annotation_editor::ObjectClassificationPipelineConfiguration>;

// Which of the quality warnings a computed pair of metrics holds.
struct SequenceMetricsWarnings
{
    bool polyline2d = false;
    bool orphan2dBoxes = false;
    bool iou2d = false;
    bool any2d = false;
    bool any3d = false;

    bool operator==(const SequenceMetricsWarnings &) const = default;
};

// The side panel's metric builders, as the sequence metrics holder runs them. Each may throw;
// the holder keeps the error. No related items (nullptr) reads as an empty map.
class SequenceMetricsCalculator
{
public:
    virtual ~SequenceMetricsCalculator() = default;

    [[nodiscard]] virtual std::shared_ptr<const SequenceLanesMetrics>
    lanesMetrics(bool laneChecks, const std::vector<kestrum::common::LidarFrame> &frames,
                 bool ombrelDataset, const annotation_editor::FigureList &polylineFigures,
                 const RelatedDatasetItemInfoMap *related) = 0;
    // With a configuration the configuration-driven rules apply, without one Ombrel's.
    [[nodiscard]] virtual std::shared_ptr<const SequenceCuboidsMetrics>
    cuboidsMetrics(const SequenceClassificationConfiguration *configuration, bool internalUser,
                   const annotation_editor::FigureList &cuboidFigures,
                   const std::vector<kestrum::common::LidarFrame> &frames,
                   const RelatedDatasetItemInfoMap *related) = 0;
    [[nodiscard]] virtual SequenceMetricsWarnings
    warningsOf(const SequenceLanesMetrics &lanes, const SequenceCuboidsMetrics &cuboids) const = 0;
};

} // namespace halvane::sequences
