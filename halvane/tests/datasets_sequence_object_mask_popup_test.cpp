// The object-mask popup: what it shows for a frame, the uid suggestions and the pixel counts.

#include "halvane/datasets/sequences/view/popups/semseg_editor_frames_content.h"
#include "halvane/datasets/sequences/view/popups/semseg_pixel_counts.h"

#include "kestrum_common/cuboid/point_cloud_cuboid.h"

#include <gtest/gtest.h>

using namespace halvane::sequences;

namespace {

kestrum::common::LidarCameraImage popupMaskCamera()
{
    kestrum::common::LidarCameraImage camera;
    camera.sensorId = kestrum::common::StringCodeCameraSensorId{QStringLiteral("front")};
    camera.imageUrl = QStringLiteral("https://bucket.example/front.jpg?sig=1");
    return camera;
}

kestrum::common::pointcloud::PointCloudCuboid popupMaskCuboid(const QUuid &trackingUid,
                                                              std::optional<QString> label)
{
    kestrum::common::pointcloud::PointCloudCuboid::Fields fields;
    fields.trackingUid = trackingUid;
    fields.label = std::move(label);
    return kestrum::common::pointcloud::PointCloudCuboid(fields);
}

TEST(SemsegPixelCounts, FullAndCompactForms)
{
    struct Case
    {
        std::int64_t pixels;
        const char *full;
        const char *compact;
    };
    const Case cases[] = {
        {0, "0px", "0px"},
        {999, "999px", "999px"},
        {1000, "1,000px", "1k px"},
        {1500, "1,500px", "1.5k px"},
        {2000, "2,000px", "2k px"},
        {12345, "12,345px", "12k px"},
        {999999, "999,999px", "1000k px"},
        {1234567, "1,234,567px", "1.2M px"},
        {2500000, "2,500,000px", "2.5M px"},
        {10000000, "10,000,000px", "10M px"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pixels);
        EXPECT_EQ(formatSemsegPixelCount(c.pixels), QString::fromLatin1(c.full));
        EXPECT_EQ(formatCompactPixelCount(c.pixels), QString::fromLatin1(c.compact));
    }
}

TEST(SemsegImageLog, SignedLinksAreLoggedByPathOnly)
{
    EXPECT_EQ(imageUrlPathForLog(QStringLiteral(
                  "https://bucket.example/cam/0001.jpg?X-Amz-Signature=secret&X-Amz-Credential=k")),
              QStringLiteral("/cam/0001.jpg"));
    EXPECT_EQ(imageUrlPathForLog(QStringLiteral("::")), QStringLiteral("?"));
}

TEST(SemsegFramesContent, ClosableMessagesAndTheEditor)
{
    using Kind = SemsegFrameContentKind;
    const kestrum::common::CameraSensorId sensor =
        kestrum::common::StringCodeCameraSensorId{QStringLiteral("front")};
    const auto image = popupMaskCamera();
    EXPECT_EQ(semsegFrameContent(false, &image, sensor, {}).kind, Kind::noFrame);
    const auto missing = semsegFrameContent(true, nullptr, sensor, {});
    EXPECT_EQ(missing.message,
              QStringLiteral("Camera image not available on the current frame.\nSensor: front"));
    EXPECT_EQ(semsegFrameContent(true, &image, sensor, {true, false, false}).kind, Kind::loading);
    EXPECT_EQ(semsegFrameContent(true, &image, sensor, {false, true, false}).message,
              QStringLiteral("Failed to load annotations for the current frame"));
    EXPECT_EQ(semsegFrameContent(true, &image, sensor, {false, false, false}).message,
              QStringLiteral("No annotations on the current frame for sensor front"));
    EXPECT_EQ(semsegFrameContent(true, &image, sensor, {false, false, true}).kind, Kind::editor);

    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    EXPECT_EQ(
        maskUidSuggestionsFromCuboids(
            {popupMaskCuboid(first, QStringLiteral("car")), popupMaskCuboid(second, std::nullopt)}),
        (std::vector<MaskUidSuggestion>{{first, QStringLiteral("car")}, {second, QString()}}));
    EXPECT_FALSE(semsegCoordinatorTraceLine(3, sensor, first, 7, image.imageUrl)
                     .contains(QStringLiteral("sig=")));
}

} // namespace
