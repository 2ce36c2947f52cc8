// The real app against the local service process, on a display: the sample sequence's 3D views
// navigate on its point cloud (wheel zoom towards the point under the pointer, the drag
// rotation around it, the view's own direction over empty sky), and the objects-grid window
// shows its placeholder while the app gives the viewer no grid.

#include "app_local_service_fixture.h"

#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/page/routed/sequence_detail_page.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_body.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"

#include "annotation_editor/editor_3d/camera/camera_projection_mode.h"
#include "annotation_editor/editor_3d/controller/viewer_3d_camera_math.h"
#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/navigation/octree_navigation_raycasting.h"
#include "annotation_editor/editor_3d/raycasting/editor_raycaster.h"
#include "annotation_editor/editor_3d/views/viewer_3d.h"
#include "kestrum_common/multi_windows/multi_window_layout_controller.h"
#include "kestrum_common/multi_windows/window_with_content_frame.h"
#include "testing/test_helpers.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <optional>

namespace {

using annotation_editor::OctreePointCloudApproximationForNavigationRaycasting;
using annotation_editor::Viewer3d;
using halvane::DatasetSequenceDetailPageMode;
using halvane::sequences::sequenceViewerPart;
using testing_support::waitUntil;

// A place of the 3D view: its own position and the window position rays are cast from.
struct NavigationSpot
{
    QPointF local;
    QPointF window;
};

// Where the view shows the cloud (the approximation's point content under the pointer) and
// where it shows empty sky (nothing of the approximation, not even its ground boxes), scanned
// from the view's middle outwards; none when the view has no such place.
struct NavigationSpots
{
    std::optional<NavigationSpot> overCloud;
    std::optional<NavigationSpot> overSky;
};

NavigationSpots navigationSpotsOf(Viewer3d &view,
                                  OctreePointCloudApproximationForNavigationRaycasting &cloud)
{
    constexpr int kNavigationScanStep = 12;
    NavigationSpots spots;
    auto &raycaster = view.editorRaycaster();
    const auto frames = cloud.stagedFrameKeys();
    const int middleX = view.width() / 2;
    const int middleY = view.height() / 2;
    for (int dy = 0; dy < view.height() / 2; dy += kNavigationScanStep) {
        for (int dx = 0; dx < view.width() / 2; dx += kNavigationScanStep) {
            for (const QPoint local :
                 {QPoint(middleX + dx, middleY + dy), QPoint(middleX - dx, middleY - dy)}) {
                const QPointF window = view.mapTo(view.window(), QPointF(local));
                if (!raycaster.pointIsInPrimaryCameraViewport(window))
                    continue;
                const scene::Ray ray = raycaster.getRaycaster(window).ray;
                if (!spots.overCloud && cloud.intersectPrimaryContent(ray, frames))
                    spots.overCloud = NavigationSpot{QPointF(local), window};
                if (!spots.overSky && !cloud.intersectPrimaryContent(ray, frames) &&
                    !cloud.intersectExtendedContent(ray, frames))
                    spots.overSky = NavigationSpot{QPointF(local), window};
                if (spots.overCloud && spots.overSky)
                    return spots;
            }
        }
    }
    return spots;
}

// One notch of the wheel turned away from the user, over the spot, as Qt hands it to a widget.
void turnWheelForwardOver(Viewer3d &view, const NavigationSpot &spot)
{
    QWidget *input = view.inputSurface();
    const QPointF local = input->mapFrom(&view, spot.local);
    QWheelEvent wheel(local, input->mapToGlobal(local), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(input, &wheel);
    testing_support::processEvents();
}

// A drag with the primary button from the spot 40 pixels to the right.
void dragRightFrom(Viewer3d &view, const NavigationSpot &spot)
{
    QWidget *input = view.inputSurface();
    const auto send = [input](QEvent::Type type, QPointF window, Qt::MouseButton button,
                              Qt::MouseButtons buttons) {
        const QPointF local = input->mapFrom(input->window(), window);
        QMouseEvent event(type, local, window, input->mapToGlobal(local), button, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(input, &event);
    };
    const QPointF end = spot.window + QPointF(40, 0);
    send(QEvent::MouseButtonPress, spot.window, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, spot.window + QPointF(20, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
    testing_support::processEvents();
}

class AppLocalServiceSequenceWindowsTest : public app_local_service_test::AppAgainstLocalServiceTest
{
protected:
    void adjustConfig(halvane::AppRoot::Config &config) override
    {
        // The viewer's 3D canvas needs a GL view, which offscreen runs cannot show.
        config.sequenceViewer3dCanvas = !withoutDisplay();
    }
    static bool withoutDisplay()
    {
        return QGuiApplication::platformName() == QLatin1String("offscreen");
    }

    // Signs in and waits for the sample sequence's viewer with every frame loaded and its
    // window layout shown.
    void openSampleViewer()
    {
        signIn();
        ASSERT_TRUE(
            waitUntil([&] { return currentAddress().startsWith(service.sampleAddress()); }, 15000));
        const auto sample = waitForSampleViewer();
        page = sample.page;
        viewer = sample.viewer;
        ASSERT_NE(viewer, nullptr);
        auto *loader = sequenceViewerPart<halvane::sequences::LidarSequenceDataLoaderCubit>(
            viewer->state().dataLoaders.lidarSequenceDataLoaderCubit);
        ASSERT_NE(loader, nullptr);
        ASSERT_TRUE(waitUntil(
            [&] { return loader->state().allFramesLoaded() && !loader->isLoading(); }, 30000));
        ASSERT_TRUE(waitUntil(
            [&] { return viewer->body()->currentPage() == viewer->body()->layoutView(); }));
    }

    // The shown 3D view of the page mode, once its scene is built.
    Viewer3d *shown3dView() const
    {
        Viewer3d *shown = nullptr;
        waitUntil(
            [&] {
                for (auto *candidate : viewer->findChildren<Viewer3d *>())
                    if (candidate->isVisible() && candidate->isSceneInitialized())
                        shown = candidate;
                return shown != nullptr;
            },
            15000);
        return shown;
    }

    halvane::sequences::DatasetSequenceDetailPageState *page = nullptr;
    halvane::sequences::SequenceViewerWidget *viewer = nullptr;
};

TEST_F(AppLocalServiceSequenceWindowsTest, WheelAndRotationLandOnTheCloudUnderThePointer)
{
    if (withoutDisplay())
        GTEST_SKIP() << "the 3D views need a display (halvane_app_display_tests)";
    openSampleViewer();
    ASSERT_FALSE(HasFatalFailure());
    auto &state = viewer->state();
    auto *controller = sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
        state.viewer3dControllerCubit);
    ASSERT_NE(controller, nullptr);
    OctreePointCloudApproximationForNavigationRaycasting *cloud = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            cloud = sequenceViewerPart<OctreePointCloudApproximationForNavigationRaycasting>(
                state.navigationRaycasting);
            return cloud && cloud->pendingBuildCount() == 0;
        },
        30000))
        << "the 3D space approximates the loaded frames";

    // The opening mode's editor screen and the plain viewer's 3D view navigate alike.
    for (const auto mode :
         {DatasetSequenceDetailPageMode::viewerCuboid, DatasetSequenceDetailPageMode::viewer}) {
        SCOPED_TRACE(mode == DatasetSequenceDetailPageMode::viewer ? "viewer" : "cuboid viewer");
        page->pageMode().changeMode(mode);
        Viewer3d *view = shown3dView();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(std::holds_alternative<annotation_editor::PerspectiveCameraProjectionMode>(
            controller->state().cameraProjectionMode));

        // Over a point: a fifth of the way towards the cloud's point under the pointer.
        auto spots = navigationSpotsOf(*view, *cloud);
        ASSERT_TRUE(spots.overCloud) << "the view shows the cloud";
        const auto target = cloud->raycast(view->editorRaycaster(), spots.overCloud->window);
        ASSERT_TRUE(target);
        Eigen::Vector3d before = controller->state().cameraState.position;
        turnWheelForwardOver(*view, *spots.overCloud);
        const Eigen::Vector3d towardsPoint = 0.2 * (target->cast<double>() - before);
        EXPECT_LT((controller->state().cameraState.position - before - towardsPoint).norm(), 1e-3)
            << "moved by " << (controller->state().cameraState.position - before).transpose()
            << ", towards the point " << towardsPoint.transpose();

        // Over empty sky: 10 along the view's own direction. The page may have made its view
        // again meanwhile.
        view = shown3dView();
        ASSERT_NE(view, nullptr);
        spots = navigationSpotsOf(*view, *cloud);
        ASSERT_TRUE(spots.overSky) << "the view shows some sky";
        before = controller->state().cameraState.position;
        const Eigen::Vector3d alongTheView =
            10 * annotation_editor::camera_math::getForwardLookingVector(
                     controller->state().cameraState.rotation);
        turnWheelForwardOver(*view, *spots.overSky);
        EXPECT_LT((controller->state().cameraState.position - before - alongTheView).norm(), 1e-6)
            << "moved by " << (controller->state().cameraState.position - before).transpose();
    }

    // The drag rotation turns around the cloud's point under the pointer; started over the
    // sky, the camera turns in place.
    Viewer3d *view = shown3dView();
    ASSERT_NE(view, nullptr);
    testing_support::processEvents(5);
    auto spots = navigationSpotsOf(*view, *cloud);
    ASSERT_TRUE(spots.overCloud);
    const auto pivot = cloud->raycast(view->editorRaycaster(), spots.overCloud->window);
    ASSERT_TRUE(pivot);
    const Eigen::Vector3d aroundPoint = pivot->cast<double>();
    Eigen::Vector3d before = controller->state().cameraState.position;
    dragRightFrom(*view, *spots.overCloud);
    Eigen::Vector3d after = controller->state().cameraState.position;
    EXPECT_GT((after - before).norm(), 1e-3) << "the camera orbits";
    EXPECT_NEAR((after - aroundPoint).norm(), (before - aroundPoint).norm(), 1e-3)
        << "at its distance from the point";

    testing_support::processEvents(5);
    view = shown3dView();
    ASSERT_NE(view, nullptr);
    spots = navigationSpotsOf(*view, *cloud);
    ASSERT_TRUE(spots.overSky);
    before = controller->state().cameraState.position;
    const double yawBefore = controller->state().cameraState.rotation.yaw;
    dragRightFrom(*view, *spots.overSky);
    EXPECT_LT((controller->state().cameraState.position - before).norm(), 1e-9);
    EXPECT_NE(controller->state().cameraState.rotation.yaw, yawBefore) << "the camera turns";
}

TEST_F(AppLocalServiceSequenceWindowsTest, ObjectsGridWindowShowsThePlaceholderWhileThereIsNoGrid)
{
    if (withoutDisplay())
        GTEST_SKIP() << "the window layout needs a display (halvane_app_display_tests)";
    openSampleViewer();
    ASSERT_FALSE(HasFatalFailure());
    auto *layout = viewer->state().layout.multiWindowLayoutController.get();
    ASSERT_NE(layout, nullptr);
    const kestrum::common::MultiWindowElementId grid{QStringLiteral("cuboidGrid")};
    ASSERT_NE(layout->nodeByElementId(grid), nullptr) << "the signed-in customer may see the grid";

    // As the tool strip's grid layout button does.
    layout->removeFromTrayByElementId(grid);
    layout->enterFullScreen(grid);
    kestrum::common::WindowWithContentFrame *frame = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (auto *candidate : viewer->findChildren<kestrum::common::WindowWithContentFrame *>())
            if (candidate->elementId() == grid)
                frame = candidate;
        return frame && frame->isVisible();
    }));
    kestrum::common::WireframeView *placeholder = nullptr;
    EXPECT_TRUE(waitUntil([&] {
        placeholder = frame->findChild<kestrum::common::WireframeView *>();
        return placeholder && placeholder->isVisible() && placeholder->height() > 40;
    }));

    // The 3D window has its content: no placeholder there.
    layout->exitFullScreen();
    const kestrum::common::MultiWindowElementId space{QStringLiteral("lidarSceneNode")};
    for (auto *candidate : viewer->findChildren<kestrum::common::WindowWithContentFrame *>()) {
        if (candidate->elementId() == space) {
            EXPECT_EQ(candidate->findChild<kestrum::common::WireframeView *>(), nullptr);
        }
    }
}

} // namespace
