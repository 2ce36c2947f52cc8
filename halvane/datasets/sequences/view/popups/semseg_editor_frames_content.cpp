#include "halvane/datasets/sequences/view/popups/semseg_editor_frames_content.h"

#include "halvane/datasets/sequences/view/popups/semseg_pixel_counts.h"

#include "kestrum_common/cuboid/point_cloud_cuboid.h"

namespace halvane::sequences {

std::vector<MaskUidSuggestion> maskUidSuggestionsFromCuboids(
    const std::vector<kestrum::common::pointcloud::PointCloudCuboid> &cuboids)
{
    std::vector<MaskUidSuggestion> suggestions;
    suggestions.reserve(cuboids.size());
    for (const auto &cuboid : cuboids)
        suggestions.push_back({cuboid.trackingUid(), cuboid.label().value_or(QString())});
    return suggestions;
}

SemsegFrameContent semsegFrameContent(bool frameSelected,
                                      const kestrum::common::LidarCameraImage *image,
                                      const kestrum::common::CameraSensorId &sensorId,
                                      const SemsegRelatedItemState &related)
{
    using Kind = SemsegFrameContentKind;
    const QString camera = kestrum::common::toString(sensorId);
    if (!frameSelected)
        return {Kind::noFrame, QStringLiteral("No frame selected")};
    if (!image)
        return {Kind::noCameraImage,
                QStringLiteral("Camera image not available on the current frame.\nSensor: ") +
                    camera};
    if (related.loading)
        return {Kind::loading, QString()};
    if (related.failed)
        return {Kind::loadFailed,
                QStringLiteral("Failed to load annotations for the current frame")};
    if (!related.hasItem)
        return {Kind::noRelatedItem,
                QStringLiteral("No annotations on the current frame for sensor ") + camera};
    return {Kind::editor, QString()};
}

QString semsegCoordinatorTraceLine(std::int64_t frameIndex,
                                   const kestrum::common::CameraSensorId &sensorId,
                                   const QUuid &itemUid, std::size_t infoHash,
                                   const QString &imageUrl)
{
    return QStringLiteral("[SEGDBG] coordinator frameIdx=%1 sensor=%2 datasetItemUid=%3 infoFp=%4 "
                          "imageUrlPath=%5")
        .arg(frameIndex)
        .arg(kestrum::common::toString(sensorId), itemUid.toString(QUuid::WithoutBraces))
        .arg(infoHash)
        .arg(imageUrlPathForLog(imageUrl));
}

} // namespace halvane::sequences
