#pragma once

#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace kestrum::binary {

// The largest point count a container may declare; nothing larger is ever allocated.
inline constexpr qint64 kMaxPointCount = 200000000;

// "_total_points" of a container's metadata: nothing when absent. A present value must be
// an integer from 0 to kMaxPointCount: a larger one throws StateError "Frame exceeds max
// point count (...)", anything else KestrumBinaryError.
[[nodiscard]] std::optional<qint64> readTotalPoints(const nlohmann::ordered_json &metadata);

// "_format_version": 2 for interleaved labels, 1 otherwise (also when absent).
[[nodiscard]] int readFormatVersion(const nlohmann::ordered_json &metadata);

// The largest array, in bytes, that a container may size from its header: the build setting
// HALVANE_MAX_CONTAINER_ARRAY_BYTES (1 GiB unless the build says otherwise).
[[nodiscard]] qint64 maxContainerArrayBytes();

// The number of elements of a container's array: pointCount points of `components` values,
// three times that for version-2 labels, each elementBytes large. Throws KestrumBinaryError
// naming the sizes when the array would be larger than maxContainerArrayBytes().
[[nodiscard]] qint64 containerArrayLength(qint64 pointCount, int formatVersion, int components,
                                          int elementBytes);

// Parses the metadata text (UTF-8 JSON); throws KestrumBinaryError unless it is an object.
[[nodiscard]] nlohmann::ordered_json parseMetadata(const char *data, qint64 size);

} // namespace kestrum::binary
