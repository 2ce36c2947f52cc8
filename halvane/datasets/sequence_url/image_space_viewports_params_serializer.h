#pragma once

#include "kestrum_common/lidar/lidar_data.h"

#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>

namespace halvane {

// The visible rectangle of each camera image, in insertion order; one entry per camera.
using CameraViewports = QList<QPair<kestrum::common::CameraSensorId, QRectF>>;

// The "canvasViewport" parameter's text: "<camera>:<left>:<top>:<right>:<bottom>" per camera,
// joined by "|"; an index camera is written "Cam<index>", a coded camera as its code.
class ImageSpaceViewportsParamsSerializer
{
public:
    [[nodiscard]] static QString toQueryParamString(const CameraViewports &viewports);
    // Never fails: an entry that cannot be read is printed and dropped; a later entry for the
    // same camera replaces the earlier one in its place.
    [[nodiscard]] static CameraViewports fromQueryParamString(const QString &text);
};

} // namespace halvane
