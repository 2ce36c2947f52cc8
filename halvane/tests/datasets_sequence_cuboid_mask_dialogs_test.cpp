// The cuboid mask flow's dialogs driven by their element keys, the cameras of a frame and the
// reference outlines handed to the object-mask editor.

#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_state.h"
#include "halvane/datasets/sequences/view/popups/cuboid_mask_dialogs.h"
#include "halvane/datasets/sequences/view/popups/cuboid_mask_outlines.h"
#include "sequence_view_test_support.h"

#include <annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h>
#include <annotation_editor/tools/polygon/polygon_figure.h>
#include <kestrum_common/cuboid/point_cloud_cuboid.h>
#include <kestrum_common/polyline/point_cloud_polyline.h>
#include <kestrum_telemetry/kestrum_telemetry_logger.h>
#include <kestrum_ui_kit/buttons/ui_kit_button.h>
#include <kestrum_ui_kit/colors/ui_kit_colors_for_objects.h>
#include <kestrum_ui_kit/dialogs/ks_confirm_dialog.h>
#include <kestrum_ui_kit/theme/ui_kit_theme.h>

#include "platform/console/console_print.h"

#include <QCoroTask>
#include <QDir>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace halvane::sequences;
using kestrum::common::LidarCameraImage;

namespace {

LidarCameraImage maskDialogCamera(kestrum::common::CameraSensorId sensor, const QString &url)
{
    LidarCameraImage image;
    image.sensorId = std::move(sensor);
    image.imageUrl = url;
    image.fx = 40;
    image.fy = 40;
    image.cx = 40;
    image.cy = 30;
    return image;
}

std::vector<LidarCameraImage> maskDialogCameras()
{
    return {maskDialogCamera(kestrum::common::StringCodeCameraSensorId{QStringLiteral("front")},
                             QStringLiteral("https://cdn.test/a/front_0001.jpg?sig=x")),
            maskDialogCamera(kestrum::common::IndexCameraSensorId{2},
                             QStringLiteral("https://cdn.test/b/rear_0001.jpg"))};
}

// Runs the dialog task while `act` drives the window it opened in.
template <typename T> T runWithDialog(QCoro::Task<T> task, const std::function<void()> &act)
{
    std::optional<T> result;
    auto runner = [](QCoro::Task<T> inner, std::optional<T> &out) -> QCoro::Task<void> {
        out = co_await std::move(inner);
    }(std::move(task), result);
    act();
    EXPECT_TRUE(testing_support::waitUntil([&result] { return result.has_value(); }, 3000));
    return result.value_or(T{});
}

// The shown widget with the key (a closed dialog's widgets linger until deleted).
template <typename W> W *waitForChild(QWidget &window, const QString &key)
{
    W *found = nullptr;
    (void)testing_support::waitUntil(
        [&] {
            for (W *candidate : window.findChildren<W *>(key))
                if (candidate->isVisible())
                    found = candidate;
            return found != nullptr;
        },
        3000);
    return found;
}

// Saved under HALVANE_SCREENSHOT_DIR when it is set, once the dialog has faded in.
void saveMaskDialogPicture(QWidget &window, const QString &name, bool dark = false)
{
    const QString dir = qEnvironmentVariable("HALVANE_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    (void)testing_support::waitUntil([] { return false; }, 600);
    QDir().mkpath(dir);
    window.grab().save(QDir(dir).filePath(
        name + (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"))));
}

TEST(CuboidMaskCameraPicker, ATappedRowGivesItsCameraAndCancelGivesNone)
{
    QWidget window;
    kestrum::ui_kit::UIKitTheme::install(&window, kestrum::ui_kit::UIKitTheme::getLightTheme());
    window.resize(800, 600);
    window.show();
    const auto cameras = maskDialogCameras();

    const auto picked = runWithDialog(showCuboidMaskCameraPicker(&window, cameras), [&window] {
        auto *row = waitForChild<CuboidMaskCameraRow>(
            window, QStringLiteral("hv-datasets-sequences-cuboid-mask-camera-option-1"));
        ASSERT_NE(row, nullptr);
        saveMaskDialogPicture(window, QStringLiteral("cuboid-mask-camera-picker"));
        QTest::mouseClick(row, Qt::LeftButton);
    });
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->imageUrl, cameras[1].imageUrl);

    const auto cancelled = runWithDialog(showCuboidMaskCameraPicker(&window, cameras), [&window] {
        auto *cancel = waitForChild<QWidget>(
            window, QStringLiteral("hv-datasets-sequences-cuboid-mask-camera-cancel-button"));
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    EXPECT_FALSE(cancelled.has_value());
}

TEST(CuboidMaskCameraPicker, PictureInTheDarkTheme)
{
    QWidget window;
    kestrum::ui_kit::UIKitTheme::install(&window, kestrum::ui_kit::UIKitTheme::getDarkTheme());
    window.resize(800, 600);
    window.show();
    const auto picked =
        runWithDialog(showCuboidMaskCameraPicker(&window, maskDialogCameras()), [&window] {
            auto *cancel = waitForChild<QWidget>(window, QStringLiteral("hv-datasets-sequences-"
                                                                        "cuboid-mask-camera-cancel-"
                                                                        "button"));
            ASSERT_NE(cancel, nullptr);
            saveMaskDialogPicture(window, QStringLiteral("cuboid-mask-camera-picker"), true);
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
    EXPECT_FALSE(picked.has_value());
}

TEST(CuboidMaskCameraPicker, RowsNameTheCameraAndTheImageFile)
{
    struct Case
    {
        const char *name;
        LidarCameraImage camera;
        QString title;
        QString file;
    };
    const auto cameras = maskDialogCameras();
    const Case cases[] = {
        {"code, signed link", cameras[0], QStringLiteral("front"),
         QStringLiteral("front_0001.jpg")},
        {"index", cameras[1], QStringLiteral("Camera 2"), QStringLiteral("rear_0001.jpg")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cuboidMaskCameraDisplayName(c.camera), c.title);
        EXPECT_EQ(cuboidMaskImageFileName(c.camera.imageUrl), c.file);
    }
}

TEST(CuboidMaskReplaceConfirmation, OnlyReplaceConfirms)
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    const auto camera = maskDialogCameras()[0];
    const QString key = QStringLiteral("hv-datasets-sequences-cuboid-mask-replace-dialog");

    const bool replaced = runWithDialog(
        confirmOverwriteExistingCuboidMask(&window, camera, QStringLiteral("car")),
        [&window, &key] {
            auto *dialog = waitForChild<kestrum::ui_kit::KsConfirmDialog>(window, key);
            ASSERT_NE(dialog, nullptr);
            const auto labels = dialog->findChildren<QLabel *>();
            const bool hasMessage = std::any_of(labels.begin(), labels.end(), [](QLabel *label) {
                return label->text() ==
                       QStringLiteral("A mask already exists for this car cuboid in front. "
                                      "Replace it with a newly generated mask?");
            });
            EXPECT_TRUE(hasMessage);
            QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        });
    EXPECT_TRUE(replaced);

    const bool cancelled =
        runWithDialog(confirmOverwriteExistingCuboidMask(&window, camera, QStringLiteral("car")),
                      [&window, &key] {
                          auto *dialog =
                              waitForChild<kestrum::ui_kit::KsConfirmDialog>(window, key);
                          ASSERT_NE(dialog, nullptr);
                          QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
                      });
    EXPECT_FALSE(cancelled);
}

TEST(CuboidMaskCameras, TheFullCameraListWinsAndAnUnknownFrameGivesNone)
{
    auto frame = kestrum::common::LidarFrame::withKey(sequence_view_test::frameKeyAt(3));
    frame.data.cameraImages = {maskDialogCameras()[0]};
    frame.data.allCameraImages = maskDialogCameras();
    auto shownOnly = kestrum::common::LidarFrame::withKey(sequence_view_test::frameKeyAt(4));
    shownOnly.data.cameraImages = {maskDialogCameras()[1]};
    LidarSequenceDataLoaderState loader;
    loader.lidarSequenceData =
        kestrum::common::LidarSequence(std::vector<kestrum::common::LidarFrame>{frame, shownOnly});

    EXPECT_EQ(getAllCamerasForFrame(sequence_view_test::frameKeyAt(3), loader).size(), 2u);
    const auto fallback = getAllCamerasForFrame(sequence_view_test::frameKeyAt(4), loader);
    ASSERT_EQ(fallback.size(), 1u);
    EXPECT_EQ(fallback[0].imageUrl, maskDialogCameras()[1].imageUrl);
    EXPECT_TRUE(getAllCamerasForFrame(sequence_view_test::frameKeyAt(9), loader).empty());
}

kestrum::common::pointcloud::PointCloudCuboid outlineCuboid(std::optional<QString> label,
                                                            double depth)
{
    kestrum::common::pointcloud::PointCloudCuboid::Fields fields;
    fields.trackingUid = QUuid::createUuid();
    fields.label = std::move(label);
    fields.pz = depth;
    fields.dx = 2;
    fields.dy = 2;
    fields.dz = 2;
    return kestrum::common::pointcloud::PointCloudCuboid(fields);
}

TEST(CuboidMaskOutlines, CuboidsInViewAreOutlinedInTheirLabelColourWithTheirTrackingUid)
{
    const LidarCameraImage camera = maskDialogCameras()[0];
    const auto car = outlineCuboid(QStringLiteral("car"), 10);
    const auto unknown = outlineCuboid(QStringLiteral("bus"), 12);
    const auto behind = outlineCuboid(QStringLiteral("car"), -10);
    const MaskObjectColours colours{{QStringLiteral("car"), QColor(Qt::red)}};

    const auto builder = cuboidOutlineBuilder({car, unknown, behind}, camera, colours);
    ASSERT_TRUE(builder);
    const auto figures = builder({80, 60});
    ASSERT_EQ(figures.size(), 2u);
    const auto first = figures[0].as<annotation_editor::PolygonFigure>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->polygon().trackingUid(), car.trackingUid());
    EXPECT_EQ(first->attributes().stroke.color, QColor(Qt::red));
    EXPECT_EQ(first->attributes().stroke.strokeWidth.pixels, 2);
    EXPECT_EQ(figures[1].as<annotation_editor::PolygonFigure>()->attributes().stroke.color,
              kestrum::ui_kit::UIKitColorsForObjects::fromName(QStringLiteral("bus")));
}

TEST(CuboidMaskOutlines, NoKnownPolylinesGiveNoPolylineBuilder)
{
    EXPECT_FALSE(polylineOutlineBuilder({}, maskDialogCameras()[0]));

    using kestrum::common::pointcloud::PointCloudPolyline;
    PointCloudPolyline::Fields fields;
    fields.trackingUid = QUuid::createUuid();
    fields.object =
        kestrum::common::AnnotationObject{QStringLiteral("lane"), {}, 0xFF00FF00u, false};
    fields.points->emplace_back(0, 0.0, 0.0, 10.0);
    fields.points->emplace_back(1, 1.0, 0.0, 20.0);
    fields.connections->push_back(0);
    fields.connections->push_back(1);
    const annotation_editor::PointCloudPolylineFigureData data{PointCloudPolyline(fields),
                                                               std::nullopt};
    auto figure = std::make_shared<const annotation_editor::PointCloudPolylineFigure>(
        QStringLiteral("lane-1"), data, annotation_editor::PointCloudPolylineFigureAttributes{},
        annotation_editor::FigureClassificationForest{});

    const auto builder = polylineOutlineBuilder({figure}, maskDialogCameras()[0]);
    ASSERT_TRUE(builder);
    const auto figures = builder({80, 60});
    ASSERT_EQ(figures.size(), 1u);
    const auto outline = figures[0].as<annotation_editor::PolygonFigure>();
    EXPECT_EQ(outline->polygon().trackingUid(), fields.trackingUid);
    EXPECT_EQ(outline->attributes().stroke.color, QColor::fromRgba(0xFF00FF00u));
}

} // namespace
