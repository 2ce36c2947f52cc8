#pragma once

#include "kestrum_common/polygon/polyline2d.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace kestrum::common {

// Reads and writes the stored JSON forms of a Polyline2d: the legacy single-line form
// (an array of vertex objects) and the graph form (flat point and edge arrays).
class PolygonDataSerializer final
{
public:
    // Reads the legacy form when the object has "vertices", the graph form otherwise. The
    // object uid, when given, becomes the tracking uid. The first problem ends the read with
    // FormatException, TypeError or RangeError; nothing is partly read.
    [[nodiscard]] static Polyline2d fromJson(const nlohmann::ordered_json &json,
                                             const std::optional<QString> &imageName,
                                             std::optional<QUuid> objectUid = std::nullopt);

    // The edge classification kinds offered for an image: "occlusion" (occluded, visible)
    // for Ombrel's images, none otherwise.
    [[nodiscard]] static std::vector<Polyline2dEdgeClassificationBy>
    classificationPipelineForImage(const std::optional<QString> &imageName);

    // The stored form of a graph (see Polyline2d::toJson). StateError "Vertices list must be
    // provided for single line polylines" for a single-line type that is not one line, and
    // "Edge references a vertex that is not in the polyline" for a dangling edge.
    [[nodiscard]] static nlohmann::ordered_json toJson(const Polyline2d &polyline);
};

} // namespace kestrum::common
