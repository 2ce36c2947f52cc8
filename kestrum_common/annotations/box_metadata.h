#pragma once

#include "kestrum_common/annotations/box_annotation.h"
#include "kestrum_common/annotations/classification_annotation.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace kestrum::common {

// The service's metadata of a 2D box and the IoU check one customer's projects use.
namespace box_metadata {

enum class IoUValidationStatus { failed, passed, excluded };
// "IoUValidationStatus.passed".
[[nodiscard]] QString toString(IoUValidationStatus status);

// The first accepted classification child whose object is "occlusion" / "truncation" (any case).
[[nodiscard]] const Classification *occlusionClassification(const Box &box);
[[nodiscard]] const Classification *truncationClassification(const Box &box);
// Metadata "original_box" as (left, top, left + width, top + height) when all four are given.
[[nodiscard]] std::optional<DoubleRect> originalBox(const Box &box);
// "refinement_applied" or "sam3_refinement_applied" is the boolean true.
[[nodiscard]] bool refinementApplied(const Box &box);
[[nodiscard]] std::optional<double> iou(const Box &box);
[[nodiscard]] std::optional<double> minDistanceFromCamera(const Box &box);

struct IouBand
{
    double min = 0;
    double max = 0;
    bool inclusiveMax = false;
    double iou = 0;
};

// The thresholds by distance for a camera: the configured camera's column when the identifier
// equals `configuredCamera` exactly (and it is not empty), the default column otherwise.
[[nodiscard]] std::vector<IouBand> iouValidationThresholdPerCamera(const QString &camera,
                                                                   const QString &configuredCamera);

// None while occlusion or truncation is unclassified (or unknown) or the distance or IoU is
// missing, or beyond the last band; excluded for hidden or cut-off objects and distances under
// 10; otherwise passed when the IoU reaches the band's threshold.
[[nodiscard]] std::optional<IoUValidationStatus>
getIouValidationStatus(const Box &box, const QString &camera, const QString &configuredCamera);

} // namespace box_metadata

} // namespace kestrum::common
