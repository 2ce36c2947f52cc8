#pragma once

#include <QString>

namespace kestrum::common {

// The kinds of annotation task.
enum class TaskName {
    box,
    crop,
    cuboid,
    classification,
    polygon,
    imageSegmentation,
    pointCloudSegmentation,
    pointCloudPolyline,
    cuboid3d,
    polyline3d,
    objectMask,
    dataCollection,
};

// The service's text of a task ("image segmentation", "cuboid 3d", ...).
[[nodiscard]] QString taskNameServerCode(TaskName task);
// The task of a service text (exact comparison). FormatException "Cannot parse: <text>" for
// any other text.
[[nodiscard]] TaskName taskNameFromServerCode(const QString &code);

} // namespace kestrum::common
