#pragma once

#include "annotation_editor/editor/figure_classification_result.h"

#include "kestrum_common/lidar/lidar_frame_key.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace annotation_editor {

// Operations on forests of classification answers; none changes its input.
namespace figure_classification_forest_utils {

// The first forest with the second's answers added: an answer of the same classification and
// frame key (both none counts as equal) keeps the first's label and merges the children.
[[nodiscard]] FigureClassificationForest mergeForest(const FigureClassificationForest &first,
                                                     const FigureClassificationForest &second);
// Frame answers whose key is in the set stay as they are; the others go. An answer without
// frame key is rebuilt with its children filtered and stays only when a child remains.
[[nodiscard]] FigureClassificationForest
keepFrameAnnotations(const FigureClassificationForest &forest, const QSet<QString> &frameKeys);
// Every answer of the frame goes, at every depth.
[[nodiscard]] FigureClassificationForest
removeFrameAnnotations(const FigureClassificationForest &forest, const QString &frameKey);
// The sequence answers and the frame's answers, at every depth; asset answers go.
[[nodiscard]] FigureClassificationForest
getForFrameOrSequence(const FigureClassificationForest &forest,
                      const kestrum::common::LidarFrameKey &frameKey);
// The forest rebuilt along the configuration with the classification's answer (at the frame,
// for a frame-scoped one) set to the label, or removed when no label is given; a changed
// answer drops the answers nested under it, and answers no station configures are dropped.
// StateError "Not supported" for asset stations, "Got a few existing results for sequence
// scoped station", and for a frame-scoped classification without a frame key.
[[nodiscard]] FigureClassificationForest replaceClassificationLabel(
    const FigureClassificationForest &forest, const FigureClassificationBy &classification,
    const ObjectClassificationPipelineConfiguration &configuration,
    const std::optional<QString> &frameKey, const std::optional<FigureClassificationLabel> &label);
// Carries each classification's last known answer forward to the later frames of the list
// that lack one; existing answers are never overwritten, only their blank children filled.
[[nodiscard]] FigureClassificationForest
fillBlankValues(const FigureClassificationForest &forest,
                const std::vector<kestrum::common::LidarFrameKey> &framesWithData);

// The first answer of the level for the station (at the frame for a frame-scoped station);
// only the given level is searched. StateError for a frame-scoped station searched without
// a frame key, or an answer of it without one.
[[nodiscard]] std::optional<FigureClassificationResult> findResultForClassificationNonRecursive(
    const FigureClassificationForest &level, const FigureClassificationStationConfig &station,
    const std::optional<kestrum::common::LidarFrameKey> &frameKey);

} // namespace figure_classification_forest_utils

// The colour of a traffic light from its "Bulb state" answer (32-bit ARGB).
namespace traffic_light_state_color_utils {

inline constexpr std::uint32_t kRedLight = 0xFFFF000Du;
inline constexpr std::uint32_t kYellowLight = 0xFFFFFC00u;
inline constexpr std::uint32_t kGreenLight = 0xFF39FF14u;
inline constexpr std::uint32_t kUnknownLight = 0xFF9C9FA6u;

// The first answer, depth first in pre-order, whose classification has exactly the name.
[[nodiscard]] std::optional<FigureClassificationResult>
findClassificationByName(const FigureClassificationForest &forest, const QString &name);
// The same with both names lower-cased.
[[nodiscard]] std::optional<FigureClassificationResult>
findClassificationByNameIgnoreCase(const FigureClassificationForest &forest, const QString &name);
// Red, yellow or green by the label's prefix ("Red_", ...) or ramp name ("Ramp_Red", ...),
// case-sensitive; grey for any other label or no "Bulb state" answer.
[[nodiscard]] std::uint32_t getTrafficLightStateColor(const FigureClassificationForest &forest);

} // namespace traffic_light_state_color_utils

} // namespace annotation_editor
