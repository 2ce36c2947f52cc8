// The sequence viewer on a real GL display, over frames served from 127.0.0.1: the loading
// indicator gives way to the window layout with the 3D view of the scene, the first frame is
// selected and the camera placed on it; light and dark screenshots of the whole viewer.

#include "halvane/datasets/tests_gl/datasets_sequence_viewer_real_parts_support.h"

#include "halvane/common/widgets/right_panel/right_panel_cubit.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_top_down_view_controller.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_body.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_loading_indicator.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/i18n/localization_scope.h"
#include "halvane/i18n/message_lookup_registry.h"
#include "halvane/i18n/s.h"
#include "testing/gl_test_support.h"

#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>
#include <annotation_editor/editor_3d/views/viewer_3d.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/localizations/locale.h>
#include <kestrum_ui_kit/theme/ui_kit_scope.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QVBoxLayout>
#include <QTest>

#include <atomic>
#include <cmath>

namespace halvane::sequences {
namespace {

using testing_support::HttpRequest;
using testing_support::HttpTestServer;

// A small grid of points around each frame's sensor, so the 3D view has something to draw.
std::vector<float> sequenceGlTestPoints()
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

class SequenceViewerGlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gl = testing_support::makeCurrentGlContext();
        if (gl)
            gl->context->doneCurrent();
        S::load(kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
        const QByteArray file = viewer_parts_test::posedPointFile(
            sequenceGlTestPoints(), Eigen::Vector3d(0, 0, 0), Eigen::Quaterniond::Identity());
        server.setHandler([this, file](const HttpRequest &) {
            auto response = viewer_parts_test::storedPointFile(file);
            response.delayMs = answerDelayMs;
            return response;
        });
    }

    SequenceViewerWidget *open(bool dark,
                               std::optional<SequenceViewerRegionInputs> regions = std::nullopt)
    {
        window = std::make_unique<QWidget>();
        window->resize(800, 500);
        kestrum::ui_kit::UIKitScope::setDark(window.get(), dark);
        kestrum::ui_kit::UIKitScope::setClock(window.get(), services.clock);
        SequenceViewerWidget::Options options;
        options.services = services.services();
        options.environment.user.signedIn = true;
        if (regions) {
            // The tool strips read the catalogue of the page they lie in.
            auto *scope = new halvane::i18n::LocalizationScope(window.get());
            scope->setLocale(
                kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
        }
        options.regions = std::move(regions);
        auto *viewer = new SequenceViewerWidget(
            frame_loader_test::sequenceOf(viewer_parts_test::storedFrames(server, 5)), {},
            std::move(options), window.get());
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(viewer);
        window->show();
        return viewer;
    }

    static bool loaded(SequenceViewerWidget &viewer)
    {
        auto *loader = sequenceViewerPart<LidarSequenceDataLoaderCubit>(
            viewer.state().dataLoaders.lidarSequenceDataLoaderCubit);
        return loader && loader->state().frameLoadStatuses.size() == 5 &&
               loader->state().allFramesLoaded() && !loader->isLoading();
    }

    std::unique_ptr<testing_support::GlContext> gl;
    std::atomic<int> answerDelayMs = 0;
    HttpTestServer server;
    viewer_parts_test::ViewerPartsServices services;
    std::unique_ptr<QWidget> window;
};

#define SEQUENCE_VIEWER_GL_REQUIRE()                                                               \
    do {                                                                                           \
        if (!gl) {                                                                                 \
            if (::testing_support::glRequired())                                                   \
                FAIL() << "No OpenGL context, but REQUIRE_GL=1";                                   \
            GTEST_SKIP() << "No OpenGL context on this machine";                                   \
        }                                                                                          \
    } while (false)

TEST_F(SequenceViewerGlTest, LoadingGivesWayToThe3dViewWithTheFirstFrameSelectedAndTheCameraPlaced)
{
    SEQUENCE_VIEWER_GL_REQUIRE();
    auto *viewer = open(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(viewer->componentsCreated());
    EXPECT_EQ(viewer->body()->currentPage(), viewer->body()->loadingIndicator());

    ASSERT_TRUE(QTest::qWaitFor([viewer] { return loaded(*viewer); }, 20000));
    QTest::qWait(100);
    EXPECT_EQ(viewer->body()->currentPage(), viewer->body()->layoutView());
    auto *view3d = viewer->findChild<annotation_editor::Viewer3d *>(
        QStringLiteral("hv-datasets-sequences-viewer-3d"));
    ASSERT_TRUE(view3d);
    EXPECT_TRUE(QTest::qWaitFor([view3d] { return view3d->isSceneInitialized(); }, 5000));
    const auto &selected = viewer->state()
                               .frameNavigation.frameSelectionController->state()
                               .selectedFrameState.frame();
    ASSERT_TRUE(selected.has_value());
    auto *controller = sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
        viewer->state().viewer3dControllerCubit);
    ASSERT_TRUE(controller);
    // No pose given: the camera stands 5 above the frame's sensor, moved back along its view.
    EXPECT_GT(controller->state().cameraState.position.z(), 4.0);
}

TEST_F(SequenceViewerGlTest, RegionsAroundThe3dViewAndTheTopDownViewUsesItsScene)
{
    SEQUENCE_VIEWER_GL_REQUIRE();
    RightPanelSelectedViewCubit selectedView;
    halvane::RightPanelCubit rightPanel(true, 300, 600, 200);
    SequenceViewerRegionInputs regions;
    regions.rightPanelView = &selectedView;
    regions.rightPanel = &rightPanel;
    auto *viewer = open(false, std::move(regions));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([viewer] { return loaded(*viewer); }, 20000));
    // The 3D window's view is made when the layout first shows that window.
    annotation_editor::Viewer3d *view3d = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [viewer, &view3d] {
            view3d = viewer->findChild<annotation_editor::Viewer3d *>(
                QStringLiteral("hv-datasets-sequences-viewer-3d"));
            return view3d != nullptr;
        },
        5000));
    ASSERT_TRUE(QTest::qWaitFor([view3d] { return view3d->isSceneInitialized(); }, 5000));
    ASSERT_NE(viewer->regions(), nullptr);
    EXPECT_TRUE(viewer->regions()->rightPanel()->isVisible());

    auto *topDown = sequenceViewerPart<Top2DViewController>(viewer->state().top2DViewController);
    auto *controller = sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
        viewer->state().viewer3dControllerCubit);
    ASSERT_TRUE(topDown && controller);
    topDown->enableTop2DViewMode();
    QTest::qWait(50);
    EXPECT_TRUE(std::holds_alternative<annotation_editor::TopDownOrthographicCameraProjectionMode>(
        controller->state().cameraProjectionMode));
    topDown->disableTop2DViewMode();
    QTest::qWait(50);
    EXPECT_TRUE(std::holds_alternative<annotation_editor::PerspectiveCameraProjectionMode>(
        controller->state().cameraProjectionMode));
    window.reset();
    halvane::i18n::MessageLookupRegistry::instance().resetForTesting();
    S::load(kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
}

int sequenceGlTestBrightPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) > 200;
    return count;
}

TEST_F(SequenceViewerGlTest, WritesLightAndDarkScreenshots)
{
    SEQUENCE_VIEWER_GL_REQUIRE();
    const QString dir = QDir::temp().filePath(QStringLiteral("halvane_gl_screens"));
    QDir().mkpath(dir);
    answerDelayMs = 700; // long enough to picture the loading state
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
        auto *viewer = open(dark);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QTest::qWait(100);
        ASSERT_EQ(viewer->body()->currentPage(), viewer->body()->loadingIndicator());
        EXPECT_TRUE(window->grab().toImage().save(
            dir + QStringLiteral("/sequence_viewer_loading_%1.png").arg(mode)));
        ASSERT_TRUE(QTest::qWaitFor([viewer] { return loaded(*viewer); }, 20000));
        auto *view3d = viewer->findChild<annotation_editor::Viewer3d *>(
            QStringLiteral("hv-datasets-sequences-viewer-3d"));
        ASSERT_TRUE(view3d);
        ASSERT_TRUE(QTest::qWaitFor([view3d] { return view3d->isSceneInitialized(); }, 5000));
        QTest::qWait(200);
        view3d->renderStep(true);
        QTest::qWait(50);
        const QImage image = window->grab().toImage();
        EXPECT_GT(sequenceGlTestBrightPixels(image), 500); // the points are drawn
        EXPECT_TRUE(image.save(dir + QStringLiteral("/sequence_viewer_%1.png").arg(mode)));
        window.reset();
    }
}

} // namespace
} // namespace halvane::sequences
