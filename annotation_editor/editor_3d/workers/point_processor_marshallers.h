#pragma once

#include "annotation_editor/editor_3d/workers/point_processing.h"

#include <QVariant>

#include <vector>

namespace annotation_editor {

// The request of point processing as a worker message: a map of "points", "sX", "sY", "sZ"
// and the corners "chunkMinX" ... "chunkMaxZ" (null entries for an absent corner).
class PointProcessorDataServiceRequestMarshaller final
{
public:
    [[nodiscard]] static QVariant marshal(const PointProcessorDataServiceRequest &request);
    // WorkerMessageError for a message without the form above. A corner is absent when its X
    // entry is null; otherwise its three entries must be doubles.
    [[nodiscard]] static PointProcessorDataServiceRequest unmarshal(const QVariant &message);
};

// The results as a list of maps with "type" and "point_indices".
class PointsProcessorResultsMarshaller final
{
public:
    [[nodiscard]] static QVariant marshal(const std::vector<PointsProcessorResult> &results);
    // std::runtime_error "Unknown PointsProcessorResult type" for a map of another type,
    // WorkerMessageError for a message of another form.
    [[nodiscard]] static std::vector<PointsProcessorResult> unmarshal(const QVariant &message);
};

} // namespace annotation_editor
