// The viewer's listener tables on a real GL display: once the point cloud has created its
// scene, the visualization mode the page address names colours the points and the page hears
// it; selecting another frame reaches the page.

#include "halvane/datasets/tests_gl/datasets_sequence_viewer_real_parts_support.h"

#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/i18n/s.h"
#include "testing/gl_test_support.h"

#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>
#include <annotation_editor/editor_3d/views/viewer_3d.h>
#include <annotation_editor/lidar/utils/lidar_data_mesh_manager.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/localizations/locale.h>
#include <kestrum_ui_kit/theme/ui_kit_scope.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

namespace halvane::sequences {
namespace {

using annotation_editor::VisualizationModeName;

std::vector<float> listenersGlPoints()
{
    std::vector<float> xyz;
    for (int x = -20; x <= 20; ++x) {
        for (int y = -20; y <= 20; ++y) {
            xyz.push_back(float(x) * 0.5f);
            xyz.push_back(float(y) * 0.5f);
            xyz.push_back(0.3f * std::sin(float(x + y) * 0.3f));
        }
    }
    return xyz;
}

TEST(SequenceViewerListenersGl, TheAddressModeColoursTheFirstSceneAndThePageHearsFrames)
{
    auto gl = testing_support::makeCurrentGlContext();
    if (!gl) {
        if (testing_support::glRequired())
            FAIL() << "No OpenGL context, but REQUIRE_GL=1";
        GTEST_SKIP() << "No OpenGL context on this machine";
    }
    gl->context->doneCurrent();
    S::load(kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
    testing_support::HttpTestServer server;
    const QByteArray file = viewer_parts_test::posedPointFile(
        listenersGlPoints(), Eigen::Vector3d(0, 0, 0), Eigen::Quaterniond::Identity());
    server.setHandler([file](const testing_support::HttpRequest &) {
        return viewer_parts_test::storedPointFile(file);
    });
    viewer_parts_test::ViewerPartsServices services;

    std::vector<VisualizationModeName> modes;
    std::vector<int> frames;
    SequenceViewerConfiguration configuration;
    configuration.initialState.visualizationModeParams =
        kestrum::common::VisualizationModeQueryParamsDefinition{VisualizationModeName::rainbow, {}};
    configuration.callbacks.onVisualizationModeChanged =
        [&modes](const annotation_editor::VisualizationMode &mode) {
            modes.push_back(mode.modeName());
        };
    configuration.callbacks.onFrameChanged = [&frames](int index) { frames.push_back(index); };

    auto window = std::make_unique<QWidget>();
    window->resize(800, 500);
    kestrum::ui_kit::UIKitScope::setClock(window.get(), services.clock);
    SequenceViewerWidget::Options options;
    options.services = services.services();
    options.environment.user.signedIn = true;
    auto *viewer = new SequenceViewerWidget(
        frame_loader_test::sequenceOf(viewer_parts_test::storedFrames(server, 3)),
        std::move(configuration), std::move(options), window.get());
    auto *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(viewer);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    ASSERT_TRUE(QTest::qWaitFor(
        [viewer] {
            auto *loader = sequenceViewerPart<LidarSequenceDataLoaderCubit>(
                viewer->state().dataLoaders.lidarSequenceDataLoaderCubit);
            return loader && loader->state().frameLoadStatuses.size() == 3 &&
                   loader->state().allFramesLoaded() && !loader->isLoading();
        },
        20000));
    annotation_editor::Viewer3d *view3d = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [viewer, &view3d] {
            view3d = viewer->findChild<annotation_editor::Viewer3d *>(
                QStringLiteral("hv-datasets-sequences-viewer-3d"));
            return view3d != nullptr;
        },
        5000));
    ASSERT_TRUE(QTest::qWaitFor([view3d] { return view3d->isSceneInitialized(); }, 5000));
    QTest::qWait(200);

    auto *controller = sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
        viewer->state().viewer3dControllerCubit);
    auto *points = sequenceViewerPart<annotation_editor::LidarDataMeshManager>(
        viewer->state().meshManagers.lidarDataMeshManager);
    ASSERT_TRUE(controller && points);
    EXPECT_TRUE(viewer->listeners()->modeSwitch().initialModeApplied());
    EXPECT_EQ(controller->state().visualizationSettings.visualizationMode->modeName(),
              VisualizationModeName::rainbow);
    EXPECT_EQ(points->visualizationSettings().visualizationMode->modeName(),
              VisualizationModeName::rainbow);
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.back(), VisualizationModeName::rainbow);

    auto &selection = *viewer->state().frameNavigation.frameSelectionController;
    const auto &selected = selection.state().selectedFrameState.frame();
    const int other = selected && selected->index == 2 ? 1 : 2;
    frames.clear();
    selection.goToFrameWithKey(frame_loader_test::frameKeyAt(other));
    QTest::qWait(100);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back(), other);

    const QString dir = QDir::temp().filePath(QStringLiteral("halvane_gl_screens"));
    QDir().mkpath(dir);
    (void)window->grab().save(QDir(dir).filePath(QStringLiteral("sequence_viewer_rainbow.png")));
}

} // namespace
} // namespace halvane::sequences
