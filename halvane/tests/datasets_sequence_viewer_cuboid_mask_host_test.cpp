// The object mask of a selected cuboid requested in the real sequence viewer: the selected
// frame, its cameras and the camera picker, the related item found and refreshed from
// 127.0.0.1, and the mask editor opened with the generated mask.

#include "sequence_camera_popups_test_support.h"

#include "halvane/datasets/sequences/view/popups/cuboid_mask_dialogs.h"
#include "halvane/datasets/sequences/view/popups/sequence_viewer_cuboid_mask_host.h"
#include "halvane/datasets/sequences/view/popups/sequence_viewer_popup_host.h"

#include <kestrum_common/cuboid/point_cloud_cuboid.h>

#include <gtest/gtest.h>

#include <QTest>

namespace halvane::sequences {
namespace {

using namespace camera_popups_test;
using kestrum::common::pointcloud::PointCloudCuboid;

PointCloudCuboid maskHostCuboid(const QUuid &trackingUid)
{
    PointCloudCuboid::Fields fields;
    fields.trackingUid = trackingUid;
    fields.label = QStringLiteral("car");
    fields.pz = 10;
    fields.dx = 2;
    fields.dy = 2;
    fields.dz = 2;
    return PointCloudCuboid(fields);
}

TEST(SequenceViewerCuboidMaskHost, TheRequestRunsOverTheViewersFramesItemsAndPicker)
{
    CameraPopupsFixture fixture;
    ASSERT_TRUE(fixture.waitForFrames());
    fixture.selection().goToFrameWithIndexInSequence(0);
    const QUuid object = QUuid::createUuid();

    std::vector<CuboidMaskEditorRequest> opened;
    std::vector<kestrum::common::LidarFrameKey> generatedFor;
    SequenceViewerCuboidMaskHost::Services services;
    services.loadedCuboids = [object](const kestrum::common::LidarFrameKey &key) {
        return key.index == 0 ? std::vector<PointCloudCuboid>{maskHostCuboid(object)}
                              : std::vector<PointCloudCuboid>{};
    };
    services.imageSize = [](QString) -> QCoro::Task<std::optional<ProjectionImageSize>> {
        co_return ProjectionImageSize{80, 60};
    };
    services.generateMasks = [&generatedFor](PointCloudCuboid cuboid,
                                             kestrum::common::LidarCameraImage, ProjectionImageSize,
                                             kestrum::common::LidarFrameKey frame)
        -> QCoro::Task<std::vector<GeneratedMaskFromCuboid>> {
        generatedFor.push_back(frame);
        co_return std::vector<GeneratedMaskFromCuboid>{
            {cuboid.trackingUid(), cuboid.label().value_or(QString()), nullptr}};
    };
    services.openMaskEditor = [&opened](CuboidMaskEditorRequest request) -> QCoro::Task<void> {
        opened.push_back(std::move(request));
        co_return;
    };
    SequenceViewerCuboidMaskHost host(*fixture.viewer, services);
    EXPECT_EQ(host.camerasForFrame(frame_loader_test::frameKeyAt(0)).size(), 1u);
    CuboidMaskRequestFlow flow(host);

    auto request = flow.openForSelectedCuboid(object);
    EXPECT_TRUE(flow.isBusy());
    // A second request while the picker is open is ignored.
    auto ignored = flow.openForSelectedCuboid(object);
    CuboidMaskCameraRow *row = nullptr;
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            row = fixture.window.findChild<CuboidMaskCameraRow *>(
                QStringLiteral("hv-datasets-sequences-cuboid-mask-camera-option-0"));
            return row && row->isVisible();
        },
        3000));
    QTest::mouseClick(row, Qt::LeftButton);

    ASSERT_TRUE(testing_support::waitUntil([&opened] { return !opened.empty(); }, 5000));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].itemUid,
              QUuid::fromString(QStringLiteral("0d7f4c9e-0000-4000-8000-00000000000a")));
    EXPECT_EQ(opened[0].calibratedImage.imageUrl, popupsImageLink(0));
    EXPECT_EQ(opened[0].trackingUidToSelect, object);
    EXPECT_FALSE(opened[0].overrideExisting);
    ASSERT_EQ(opened[0].generatedMasks.size(), 1u);
    EXPECT_EQ(opened[0].generatedMasks[0].label, QStringLiteral("car"));
    EXPECT_EQ(generatedFor, std::vector{frame_loader_test::frameKeyAt(0)});
    // The mask is made against the item as it is now.
    EXPECT_EQ(fixture.itemReloads(), 1);
    EXPECT_TRUE(testing_support::waitUntil([&flow] { return !flow.isBusy(); }, 3000));
}

} // namespace
} // namespace halvane::sequences

namespace halvane::sequences {
namespace {

TEST(SequenceViewerCuboidMaskHost, TheViewersOwnRequestRefusesACuboidTheFrameDoesNotHold)
{
    camera_popups_test::CameraPopupsFixture fixture;
    ASSERT_TRUE(fixture.waitForFrames());
    auto &flow = fixture.viewer->popupHost()->cuboidMasks();
    auto request = flow.openForSelectedCuboid(QUuid::createUuid());
    EXPECT_FALSE(flow.isBusy());
    EXPECT_EQ(fixture.window.findChild<CuboidMaskCameraRow *>(), nullptr);
}

} // namespace
} // namespace halvane::sequences
