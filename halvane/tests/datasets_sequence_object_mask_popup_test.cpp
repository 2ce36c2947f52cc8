// The object-mask popup: what it shows for a frame, the uid suggestions and the pixel counts.

#include "halvane/datasets/sequences/view/popups/semseg_editor_frames_content.h"
#include "halvane/datasets/sequences/view/popups/semseg_pixel_counts.h"

#include "kestrum_common/cuboid/point_cloud_cuboid.h"

#include <QTest>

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

#include "halvane/datasets/sequences/view/popups/semseg_editor_popup_frames_view.h"
#include "sequence_view_test_support.h"

#include "kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h"

namespace {

// Related items by image address, with a fingerprint that a reload changes.
class RecordingSemsegSource final : public SemsegEditorPopupSource
{
public:
    std::map<QString, QUuid> items;
    std::map<QUuid, std::size_t> fingerprints;
    std::vector<QUuid> reloads;
    int editors = 0;

    [[nodiscard]] SemsegRelatedItemState relatedState(const QString &url) const override
    {
        return {false, false, items.contains(url)};
    }
    [[nodiscard]] std::optional<QUuid> relatedItemUid(const QString &url) const override
    {
        const auto found = items.find(url);
        return found == items.end() ? std::nullopt : std::optional(found->second);
    }
    [[nodiscard]] std::size_t relatedItemFingerprint(const QString &url) const override
    {
        const auto item = relatedItemUid(url);
        return item && fingerprints.contains(*item) ? fingerprints.at(*item) : 0;
    }
    void reloadItem(const QUuid &item) override
    {
        reloads.push_back(item);
        ++fingerprints[item];
        Q_EMIT changed();
    }
    QWidget *createEditor(const kestrum::common::LidarFrame &,
                          const kestrum::common::LidarCameraImage &, const QUuid &,
                          QWidget *parent) override
    {
        ++editors;
        return new QWidget(parent);
    }
};

QString semsegPopupUrl(int index)
{
    return QStringLiteral("https://bucket.example/front/%1.jpg").arg(index);
}

TEST(SemsegEditorPopupFrames, ANewFrameReloadsItsItemOnceAndGetsAFreshEditor)
{
    const kestrum::common::CameraSensorId sensor =
        kestrum::common::StringCodeCameraSensorId{QStringLiteral("front")};
    std::vector<kestrum::common::LidarFrame> frames;
    for (int index = 0; index < 3; ++index) {
        auto frame = kestrum::common::LidarFrame::withKey(sequence_view_test::frameKeyAt(index));
        if (index < 2) {
            kestrum::common::LidarCameraImage image;
            image.sensorId = sensor;
            image.imageUrl = semsegPopupUrl(index);
            frame.data.cameraImages.push_back(image);
        }
        frames.push_back(std::move(frame));
    }
    kestrum::common::FrameSelectionAndVisibilityControllerCubit selection{
        {}, kestrum::common::IndicesInclusiveRange{0, 2}};
    selection.onLoadedFramesChanged(
        std::make_shared<const kestrum::common::LidarSequence>(std::move(frames)), std::nullopt);
    RecordingSemsegSource source;
    source.items[semsegPopupUrl(0)] = QUuid::createUuid();
    source.items[semsegPopupUrl(1)] = QUuid::createUuid();
    bool closed = false;
    SemsegEditorPopupFramesView view(selection, source, sensor, [&closed] { closed = true; });
    EXPECT_EQ(view.shownMessage(), QStringLiteral("No frame selected"));

    selection.goToFrameWithIndexInSequence(0);
    EXPECT_EQ(source.reloads, std::vector<QUuid>{source.items[semsegPopupUrl(0)]});
    EXPECT_EQ(source.editors, 1);
    selection.goToFrameWithIndexInSequence(1);
    EXPECT_EQ(source.reloads.size(), 2u);
    EXPECT_EQ(source.editors, 2);
    selection.goToFrameWithIndexInSequence(2);
    EXPECT_EQ(view.shownMessage(),
              QStringLiteral("Camera image not available on the current frame.\nSensor: front"));
    EXPECT_EQ(source.reloads.size(), 2u);

    auto *close = view.findChild<QWidget *>(
        QStringLiteral("hv-datasets-sequences-semseg-editor-popup-close"));
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(closed);
}

} // namespace
