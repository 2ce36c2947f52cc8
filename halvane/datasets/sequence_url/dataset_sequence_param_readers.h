#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_query_params.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <QUuid>

#include <array>
#include <exception>
#include <functional>
#include <optional>

namespace halvane {

// One reader per sequence page parameter: a plain function of the parameter map with a defined
// result for a missing or unreadable value. None of them lets an error escape.
namespace sequence_param_readers {

// Reports "Failed to parse query params: " and the map (crash service included).
void reportParseFailure(const DatasetSequenceQueryParams &params);

// The reader's result, or `fallback` for no map, no result or a failing reader.
template <typename T>
[[nodiscard]] T
parseQueryParam(const std::optional<DatasetSequenceQueryParams> &params,
                const std::function<std::optional<T>(const DatasetSequenceQueryParams &)> &reader,
                T fallback)
{
    if (!params)
        return fallback;
    try {
        if (auto value = reader(*params))
            return std::move(*value);
    } catch (const std::exception &) {
        reportParseFailure(*params);
    }
    return fallback;
}

// x, y, z (or pitch, yaw, roll): none unless all three keys are present; a component that is
// not a number counts as 0.
[[nodiscard]] std::optional<std::array<double, 3>>
parseCameraPositionFromQueryParams(const DatasetSequenceQueryParams &params);
[[nodiscard]] std::optional<std::array<double, 3>>
parseCameraRotationFromQueryParams(const DatasetSequenceQueryParams &params); // pitch, yaw, roll

// "classes": comma-separated integers; none for a missing or empty value, and (reported) for an
// element that is not an integer.
[[nodiscard]] std::optional<QList<int>>
parseAssignableLabelsFromQueryParams(const DatasetSequenceQueryParams &params);
// "lockedClasses" and "visibleClasses" the same way, defaulting to empty.
[[nodiscard]] QSet<int> parseLockedLabelsFromQueryParams(const DatasetSequenceQueryParams &params);
[[nodiscard]] QList<int>
parseVisibleLabelsFromQueryParams(const DatasetSequenceQueryParams &params);

// Shown unless the value is "false" in any case.
[[nodiscard]] bool parseCuboidVisibilityFromQueryParams(const DatasetSequenceQueryParams &params);
[[nodiscard]] QList<qint64>
parseHiddenFramesFromQueryParams(const DatasetSequenceQueryParams &params);
[[nodiscard]] std::optional<QString>
parseOnlyFramesFromQueryParams(const DatasetSequenceQueryParams &params);
[[nodiscard]] std::optional<qint64>
parseFrameFromQueryParams(const DatasetSequenceQueryParams &params);
[[nodiscard]] std::optional<double>
parseLidarPointScaleFromQueryParams(const DatasetSequenceQueryParams &params);
[[nodiscard]] std::optional<QUuid>
parseSpreadsheetTaskUidFromQueryParams(const DatasetSequenceQueryParams &params);
[[nodiscard]] std::optional<QUuid>
parseWorkUnitUidFromQueryParams(const DatasetSequenceQueryParams &params);
[[nodiscard]] std::optional<QUuid>
parseCuboidTrackingUidFromQueryParams(const DatasetSequenceQueryParams &params);
[[nodiscard]] std::optional<QUuid>
parseIssueUidFromQueryParams(const DatasetSequenceQueryParams &params);
// The camera is bound to the frame only when the value is exactly "false".
[[nodiscard]] bool parseLockFrameCameraFromQueryParams(const DatasetSequenceQueryParams &params);
// True when the value is "true" in any case.
[[nodiscard]] bool
parseShowPointOutsideChunkFromQueryParams(const DatasetSequenceQueryParams &params);
[[nodiscard]] std::optional<qint64>
parseMaxDurationFromQueryParams(const DatasetSequenceQueryParams &params);
[[nodiscard]] std::optional<QStringList>
parseShowSensorFromQueryParams(const DatasetSequenceQueryParams &params);
// Switched on by the key's presence, whatever its value.
[[nodiscard]] bool parsePerfLogFromQueryParams(const DatasetSequenceQueryParams &params);
[[nodiscard]] bool parseDebugRotationFromQueryParams(const DatasetSequenceQueryParams &params);
[[nodiscard]] bool parseDebugPerfFromQueryParams(const DatasetSequenceQueryParams &params);
[[nodiscard]] std::optional<bool>
parseShowPointCloudOverlayFromQueryParams(const DatasetSequenceQueryParams &params);
[[nodiscard]] std::optional<bool>
parseImagePanelsVisibleFromQueryParams(const DatasetSequenceQueryParams &params);
// A positive integer; 0 otherwise.
[[nodiscard]] qint64 parseSynthFramesFromQueryParams(const DatasetSequenceQueryParams &params);
[[nodiscard]] std::optional<double>
parseImagePanelsDistanceFromQueryParams(const DatasetSequenceQueryParams &params);
[[nodiscard]] std::optional<double>
parseImagePanelsOpacityFromQueryParams(const DatasetSequenceQueryParams &params);

} // namespace sequence_param_readers

} // namespace halvane
