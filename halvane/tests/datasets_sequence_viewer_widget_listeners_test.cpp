// The listener tables as the viewer widget installs them, over frames served from 127.0.0.1:
// the page's callbacks hear frame selections, camera orbits and mode switches, the scene
// follows the frame selection, and the tables are released before anything else.

#include "halvane/datasets/tests_gl/datasets_sequence_viewer_real_parts_support.h"

#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/view/listeners/sequence_listener_table.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/i18n/s.h"

#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>
#include <annotation_editor/lidar/utils/lidar_data_mesh_manager.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/localizations/locale.h>

#include <gtest/gtest.h>

#include <cmath>

namespace halvane::sequences {
namespace {

using annotation_editor::VisualizationModeName;
using namespace std::chrono_literals;

const std::vector<float> kListenersTestPoints = {1.0f, 2.0f, 3.0f, -4.0f, 0.5f, 8.0f};

void listenersTestSpin(int milliseconds)
{
    (void)testing_support::waitUntil([] { return false; }, milliseconds);
}

struct WidgetListenersFixture
{
    WidgetListenersFixture()
    {
        S::load(kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
        server.setHandler([](const testing_support::HttpRequest &) {
            return viewer_parts_test::storedPointFile(viewer_parts_test::posedPointFile(
                kListenersTestPoints, Eigen::Vector3d(0, 0, 0), Eigen::Quaterniond::Identity()));
        });
        window.resize(900, 600);
    }

    SequenceViewerWidget &open(int frames)
    {
        SequenceViewerConfiguration configuration;
        configuration.callbacks.onFrameChanged = [this](int index) {
            frameReports.push_back(index);
        };
        configuration.callbacks.onCameraStateChanged =
            [this](const annotation_editor::CameraState &camera) {
                cameraReports.emplace_back(services.clock.monotonicMs(), camera);
            };
        configuration.callbacks.onVisualizationModeChanged =
            [this](const annotation_editor::VisualizationMode &mode) {
                modeReports.push_back(mode.modeName());
            };
        configuration.initialState.visualizationModeParams =
            kestrum::common::VisualizationModeQueryParamsDefinition{VisualizationModeName::rainbow,
                                                                    {}};
        SequenceViewerWidget::Options options;
        options.services = services.services();
        options.with3dCanvas = false;
        options.environment.user = {true, false, true};
        options.environment.releaseTrace =
            SequenceViewerReleaseTrace([this](const QString &part) { released << part; });
        viewer = new SequenceViewerWidget(
            frame_loader_test::sequenceOf(viewer_parts_test::storedFrames(server, frames)),
            std::move(configuration), std::move(options), &window);
        viewer->resize(window.size());
        window.show();
        return *viewer;
    }

    bool waitForFrames(int frames)
    {
        const bool loaded = testing_support::waitUntil(
            [this, frames] {
                auto *loader = sequenceViewerPart<LidarSequenceDataLoaderCubit>(
                    viewer->state().dataLoaders.lidarSequenceDataLoaderCubit);
                return loader &&
                       loader->state().lidarSequenceData.frames().size() == std::size_t(frames) &&
                       !loader->isLoading();
            },
            20000);
        listenersTestSpin(100);
        return loaded;
    }

    [[nodiscard]] annotation_editor::Viewer3dControllerCubit &controller() const
    {
        return *sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
            viewer->state().viewer3dControllerCubit);
    }
    [[nodiscard]] kestrum::common::FrameSelectionAndVisibilityControllerCubit &selection() const
    {
        return *viewer->state().frameNavigation.frameSelectionController;
    }
    void settle(std::chrono::milliseconds time)
    {
        listenersTestSpin(20);
        services.clock.advance(time);
        listenersTestSpin(20);
    }

    testing_support::HttpTestServer server;
    viewer_parts_test::ViewerPartsServices services;
    QWidget window;
    SequenceViewerWidget *viewer = nullptr;
    QStringList released;
    std::vector<int> frameReports;
    std::vector<std::pair<qint64, annotation_editor::CameraState>> cameraReports;
    std::vector<VisualizationModeName> modeReports;
};

TEST(SequenceViewerWidgetListeners, SelectingAFrameReachesThePageAndThePointCloud)
{
    WidgetListenersFixture fixture;
    auto &viewer = fixture.open(3);
    ASSERT_TRUE(fixture.waitForFrames(3));
    ASSERT_TRUE(viewer.listeners());
    EXPECT_GT(viewer.listeners()->primaryTable().rowCount(), 0);
    ASSERT_TRUE(viewer.listeners()->secondaryTable());
    fixture.frameReports.clear();

    // A frame other than the one the viewer selected when the first frame arrived.
    const auto &selected = fixture.selection().state().selectedFrameState.frame();
    const int other = selected && selected->index == 2 ? 1 : 2;
    fixture.selection().goToFrameWithKey(frame_loader_test::frameKeyAt(other));
    listenersTestSpin(50);
    ASSERT_FALSE(fixture.frameReports.empty());
    EXPECT_EQ(fixture.frameReports.back(), other);

    fixture.selection().clear();
    listenersTestSpin(50);
    EXPECT_EQ(fixture.frameReports.back(), -1) << "nothing selected";
}

TEST(SequenceViewerWidgetListeners, AnOrbitReportsTheCameraOnceAfterItStops)
{
    WidgetListenersFixture fixture;
    fixture.open(2);
    ASSERT_TRUE(fixture.waitForFrames(2));
    fixture.settle(200ms);
    fixture.cameraReports.clear();

    // Half a second around the origin at 60 Hz (gestures need a scene; the path is the same).
    for (int step = 0; step < 30; ++step) {
        const double angle = step * 0.1;
        fixture.controller().setCameraPosition(10 * std::cos(angle), 10 * std::sin(angle), 5);
        fixture.settle(16ms);
    }
    EXPECT_TRUE(fixture.cameraReports.empty()) << "still moving";
    const auto last = fixture.controller().state().cameraState;
    fixture.settle(100ms);
    ASSERT_EQ(fixture.cameraReports.size(), 1u);
    EXPECT_TRUE(fixture.cameraReports[0].second == last) << "the last camera state";
    fixture.settle(500ms);
    EXPECT_EQ(fixture.cameraReports.size(), 1u);
}

TEST(SequenceViewerWidgetListeners, TheSceneHookSwitchesTheControllersModeAndThePageHearsIt)
{
    WidgetListenersFixture fixture;
    auto &viewer = fixture.open(2);
    ASSERT_TRUE(fixture.waitForFrames(2));
    ASSERT_TRUE(viewer.parts().afterInitialScene);
    auto *points = sequenceViewerPart<annotation_editor::LidarDataMeshManager>(
        viewer.state().meshManagers.lidarDataMeshManager);
    ASSERT_TRUE(points);

    // The first scene takes the page address's mode; a recreated scene colours by intensity.
    viewer.parts().afterInitialScene();
    listenersTestSpin(50);
    EXPECT_EQ(fixture.controller().state().visualizationSettings.visualizationMode->modeName(),
              VisualizationModeName::rainbow);
    EXPECT_EQ(points->visualizationSettings().visualizationMode->modeName(),
              VisualizationModeName::rainbow);
    viewer.parts().afterInitialScene();
    listenersTestSpin(50);
    EXPECT_EQ(fixture.controller().state().visualizationSettings.visualizationMode->modeName(),
              VisualizationModeName::intensity);
    EXPECT_EQ(points->visualizationSettings().visualizationMode->modeName(),
              VisualizationModeName::intensity);
    EXPECT_EQ(fixture.modeReports,
              (std::vector<VisualizationModeName>{VisualizationModeName::rainbow,
                                                  VisualizationModeName::intensity}));
}

TEST(SequenceViewerWidgetListeners, TheTablesAreReleasedFirst)
{
    WidgetListenersFixture fixture;
    fixture.open(2);
    ASSERT_TRUE(fixture.waitForFrames(2));
    delete fixture.viewer;
    fixture.viewer = nullptr;
    ASSERT_FALSE(fixture.released.isEmpty());
    EXPECT_EQ(fixture.released.first(), QStringLiteral("listeners"));
    EXPECT_TRUE(fixture.released.contains(QStringLiteral("cuboidCameraFocusController")));
}

} // namespace
} // namespace halvane::sequences
