#pragma once

#include "kestrum_common/lidar/lidar_data.h"

#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace kestrum::common::pointcloud {
class PointCloudCuboid;
}

namespace halvane::sequences {

// A tracking uid the object-mask editor offers for new masks: a cuboid of the frame.
struct MaskUidSuggestion
{
    QUuid trackingUid;
    QString label;
    bool operator==(const MaskUidSuggestion &) const = default;
};

// One suggestion per cuboid, in order, labelled with its label ("" without one).
[[nodiscard]] std::vector<MaskUidSuggestion> maskUidSuggestionsFromCuboids(
    const std::vector<kestrum::common::pointcloud::PointCloudCuboid> &cuboids);

// What the object-mask popup shows for the selected frame.
enum class SemsegFrameContentKind {
    noFrame,
    noCameraImage,
    loading,
    loadFailed,
    noRelatedItem,
    editor
};

struct SemsegFrameContent
{
    SemsegFrameContentKind kind = SemsegFrameContentKind::noFrame;
    // The closable message (empty for the editor and while loading).
    QString message;
};

// The related annotations of the frame's image as the popup reads them.
struct SemsegRelatedItemState
{
    bool loading = false;
    bool failed = false;
    bool hasItem = false;
};

// The content for a frame: none selected, the camera missing from it, the related item loading,
// failed, absent, or the editor.
[[nodiscard]] SemsegFrameContent semsegFrameContent(bool frameSelected,
                                                    const kestrum::common::LidarCameraImage *image,
                                                    const kestrum::common::CameraSensorId &sensorId,
                                                    const SemsegRelatedItemState &related);

// The "[SEGDBG]" line printed when the editor is built for a frame (the image by its path).
[[nodiscard]] QString semsegCoordinatorTraceLine(std::int64_t frameIndex,
                                                 const kestrum::common::CameraSensorId &sensorId,
                                                 const QUuid &itemUid, std::size_t infoHash,
                                                 const QString &imageUrl);

} // namespace halvane::sequences
