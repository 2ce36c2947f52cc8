// The sequence viewer's windows on a real GL display, over frames and camera images served
// from 127.0.0.1: the 3D window and one camera window per camera of the first frame, a layout
// naming a camera the frames do not have, the camera windows following the selected frame and
// the colour transformation, layout changes and page-mode changes that leave the other windows
// alone; light and dark screenshots.

#include "halvane/datasets/tests_gl/datasets_sequence_viewer_real_parts_support.h"

#include "halvane/datasets/sequences/cubit/ground_reconstruction_cubit.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/models/sequence_known_label.h"
#include "halvane/datasets/sequences/cubit/camera_calibration_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/cubit/time_tracking_cubit.h"
#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"
#include "halvane/datasets/sequences/repository/time_tracking_repository.h"
#include "halvane/datasets/sequences/view/editors/sequence_default_lidar_tools.h"
#include "halvane/datasets/sequences/view/editors/sequence_editor_cuboid_tool.h"
#include "halvane/datasets/sequences/view/saving/lidar_calibration_submission.h"
#include "halvane/datasets/sequences/view/saving/segmentation_submission.h"
#include "halvane/datasets/sequences/view/saving/sequence_task_submission.h"
#include "halvane/datasets/sequences/view/saving/sequence_viewer_calibration_saving.h"
#include "halvane/datasets/sequences/view/navigation/focus_on_cuboid.h"
#include "halvane/common/shortcuts/key_press_listener.h"
#include "halvane/datasets/sequences/view/saving/task_timeout_popup.h"
#include "halvane/datasets/sequences/view/toolbar/image_overlay_layers.h"
#include "halvane/datasets/sequences/view/toolbar/sequence_viewer_isolate_box_button.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_regions.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_body.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_context.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_playback_join.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_windows.h"
#include "halvane/datasets/sequences/view/windows/sequence_3d_space_frames.h"
#include "halvane/datasets/sequences/view/windows/sequence_chunk_points_processing.h"
#include "halvane/datasets/sequences/view/windows/sequence_image_space_viewports.h"
#include "halvane/datasets/sequences/view/windows/sequence_objects_grid.h"
#include "halvane/i18n/localization_scope.h"
#include "halvane/i18n/message_lookup_registry.h"
#include "halvane/i18n/s.h"
#include "testing/gl_test_support.h"

#include <annotation_editor/editor/lidar_universal_editor_cubit.h>
#include <annotation_editor/editor/view/lidar_editor_tools_factory.h>
#include <annotation_editor/editor/view/lidar_universal_annotation_editor_view.h>
#include <annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h>
#include <annotation_editor/tools/bloc/tool_cubit.h>
#include <annotation_editor/utils/surface_resolver.h>
#include <annotation_editor/tools/bloc/tool_cubit_state.h>
#include <annotation_editor/editor/widgets/lidar_editor_tool_state_kinds.h>
#include <annotation_editor/editor_3d/camera/camera_state.h>
#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>
#include <annotation_editor/editor_3d/navigation/octree_navigation_raycasting.h>
#include <annotation_editor/editor_3d/views/viewer_3d.h>
#include <kestrum_api/models/user.h>
#include <kestrum_common/cuboid/point_cloud_cuboid.h>
#include <kestrum_common/ground/ground_surface.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/localizations/locale.h>
#include <kestrum_common/multi_windows/multi_window_layout_controller.h>
#include <kestrum_common/multi_windows/multi_window_view.h>
#include <kestrum_common/multi_windows/windows_layout_param_serializer.h>
#include <kestrum_common/tasks/dataset_bulk_edition_repository.h>
#include <kestrum_common/utils/http_client.h>
#include <kestrum_common/utils/image_color_transformation_cubit.h>
#include <kestrum_api/extensions/swagger.h>
#include <kestrum_core/time/clock.h>
#include <kestrum_ui_kit/buttons/ui_kit_button.h>
#include <kestrum_ui_kit/dialogs/ks_snackbar.h>
#include <kestrum_ui_kit/dialogs/ui_kit_snackbar.h>
#include <kestrum_ui_kit/theme/ui_kit_scope.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QTest>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <Eigen/Core>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <stdexcept>

namespace halvane::sequences {
namespace {

using kestrum::common::CameraSensorId;
using kestrum::common::MultiWindowElementId;
using kestrum::common::StringCodeCameraSensorId;
using testing_support::HttpRequest;
using testing_support::HttpResponse;
using testing_support::HttpTestServer;

const CameraSensorId kFrontCamera = StringCodeCameraSensorId{QStringLiteral("front")};
const CameraSensorId kRearCamera = StringCodeCameraSensorId{QStringLiteral("rear")};

// A point file whose metadata lists the cameras by code.
QByteArray windowsTestPointFile(const QStringList &cameras, bool withPoints = true)
{
    nlohmann::ordered_json metadata;
    metadata["device_position"] = {{"x", 0.0}, {"y", 0.0}, {"z", 0.0}};
    metadata["device_heading"] = {{"x", 0.0}, {"y", 0.0}, {"z", 0.0}, {"w", 1.0}};
    metadata["timestamp"] = 1;
    std::vector<float> xyz;
    for (int x = -15; x <= 15 && withPoints; ++x)
        for (int y = -15; y <= 15; ++y)
            xyz.insert(xyz.end(), {float(x) * 0.5f, float(y) * 0.5f, 0.0f});
    metadata["_total_points"] = xyz.size() / 3;
    metadata["images"] = nlohmann::ordered_json::array();
    for (const auto &camera : cameras) {
        auto image = frame_loader_test::cameraImageJson(0);
        image["sensor_id"] = camera.toStdString();
        metadata["images"].push_back(image);
    }
    const QByteArray text = QByteArray::fromStdString(metadata.dump());
    QByteArray bytes;
    bytes.append(char(1));
    char length[4];
    qToLittleEndian<quint32>(static_cast<quint32>(text.size()), length);
    bytes.append(length, 4);
    bytes.append(text);
    for (const float value : xyz) {
        char half[2];
        qToLittleEndian<quint16>(kestrum::binary::HalfFloatUtils::toHalfFloat(value), half);
        bytes.append(half, 2);
    }
    return testing_support::gzip(bytes);
}

// The colour of the camera image of a frame: each frame and camera its own.
QColor windowsTestImageColor(int frame, const QString &camera)
{
    return camera == QLatin1String("front") ? QColor(40 + 80 * frame, 120, 200)
                                            : QColor(200, 80 + 60 * frame, 40);
}

QByteArray windowsTestPng(const QColor &color)
{
    QImage image(160, 90, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The hide-points tool of the editor screens, publishing the selections it is given.
class WindowsSelectionTool final : public annotation_editor::NonFigureToolCubit
{
public:
    class State final
        : public annotation_editor::ToolStateOf<State, annotation_editor::NonFigureToolCubitState>,
          public annotation_editor::LidarHidePointsSelectionStateKind
    {
    public:
        explicit State(std::optional<Eigen::AlignedBox3d> box)
            : ToolStateOf(QStringLiteral("WindowsSelectionTool"), {}, {}, {}), box(std::move(box))
        {}
        [[nodiscard]] std::shared_ptr<
            const std::map<kestrum::common::LidarFrameKey, std::vector<std::int64_t>>>
        selectionPointIndices() const override
        {
            return nullptr;
        }
        [[nodiscard]] std::optional<Eigen::AlignedBox3d> selectionBoundingBox() const override
        {
            return box;
        }
        std::optional<Eigen::AlignedBox3d> box;

    protected:
        [[nodiscard]] bool
        equalsOwnMembers(const annotation_editor::ToolCubitState &other) const override
        {
            const auto &otherBox = static_cast<const State &>(other).box;
            return otherBox.has_value() == box.has_value() && (!box || otherBox->isApprox(*box));
        }
    };

    WindowsSelectionTool()
        : NonFigureToolCubit(annotation_editor::ToolStatePtr(std::make_shared<State>(std::nullopt)))
    {}
    void select(std::optional<Eigen::AlignedBox3d> box)
    {
        publish(annotation_editor::ToolStatePtr(std::make_shared<State>(std::move(box))));
    }
    void activate() override {}
    void deactivate() override {}
};

// The default tools with a hide-points tool the test selects with.
class WindowsSelectionToolsFactory final : public annotation_editor::LidarEditorToolsFactory
{
public:
    [[nodiscard]] std::unique_ptr<annotation_editor::NonFigureToolCubit>
    createHidePointsTool(annotation_editor::PointInScreenAreaChecker &) override
    {
        auto made = std::make_unique<WindowsSelectionTool>();
        tool = made.get();
        return made;
    }
    [[nodiscard]] annotation_editor::EditorActionConfig hideOtherPointsActionConfig() override
    {
        return defaults.hideOtherPointsActionConfig();
    }

    SequenceDefaultLidarToolsFactory defaults;
    QPointer<WindowsSelectionTool> tool;
};

// The calibration tool's figure as the calibration editor submits it.
class WindowsCalibrationFigure final : public annotation_editor::Figure,
                                       public annotation_editor::LidarToLidarCalibrationFigureKind
{
public:
    explicit WindowsCalibrationFigure(annotation_editor::LidarToLidarCalibrationByFrame parameters)
        : Figure(QStringLiteral("calibration")), parameters(std::move(parameters))
    {}
    [[nodiscard]] annotation_editor::LidarToLidarCalibrationByFrame
    calibrationByFrame() const override
    {
        return parameters;
    }
    [[nodiscard]] std::vector<annotation_editor::LidarToLidarReferenceFigure>
    referenceFigures() const override
    {
        return {};
    }
    annotation_editor::LidarToLidarCalibrationByFrame parameters;
};

annotation_editor::LidarToLidarCalibrationByFrame windowsCalibration(double frame1X)
{
    annotation_editor::LidarToLidarCalibrationByFrame parameters;
    for (const int index : {0, 1, 2})
        parameters[index].positionDelta = Eigen::Vector3d(index == 1 ? frame1X : 0.0, 0, 0);
    return parameters;
}
// A cuboid tool state holding a cuboid, or none, as the editor's cuboid tool publishes it.
class WindowsCuboidToolState final
    : public annotation_editor::ToolStateOf<WindowsCuboidToolState,
                                            annotation_editor::FigureToolCubitState>,
      public annotation_editor::LidarCuboidToolStateKind
{
public:
    explicit WindowsCuboidToolState(
        std::optional<kestrum::common::pointcloud::PointCloudCuboid> cuboid)
        : ToolStateOf(typeid(WindowsCuboidToolState), {}, {}, {}), cuboid(std::move(cuboid))
    {}
    [[nodiscard]] std::optional<kestrum::common::pointcloud::PointCloudCuboid>
    activeFrameCuboid() const override
    {
        return cuboid;
    }
    [[nodiscard]] bool isEditingState() const override { return true; }
    std::optional<kestrum::common::pointcloud::PointCloudCuboid> cuboid;

protected:
    [[nodiscard]] bool
    equalsOwnMembers(const annotation_editor::ToolCubitState &other) const override
    {
        const auto &otherCuboid = static_cast<const WindowsCuboidToolState &>(other).cuboid;
        return otherCuboid.has_value() == cuboid.has_value() &&
               (!cuboid || otherCuboid->frameBasedPx() == cuboid->frameBasedPx());
    }
};

// A cuboid editor whose active tool state the test sets.
class WindowsFocusEditor final : public annotation_editor::LidarUniversalEditorCubit
{
public:
    WindowsFocusEditor() : LidarUniversalEditorCubit(UniversalSetup{}) {}
    void showTool(annotation_editor::FigureToolStatePtr tool)
    {
        auto next = state();
        next.activeFigureToolState = std::move(tool);
        publish(std::move(next));
    }
};

// The cuboid editor's submission, answering as told.
class WindowsGridSubmitter final : public CuboidModificationsSubmitter
{
public:
    [[nodiscard]] bool isSubmitting() const override { return false; }
    bool submitChanges(const Figures &, const Figures &) override
    {
        ++calls;
        if (failure)
            throw std::runtime_error(failure->toStdString());
        return changed;
    }
    std::optional<QString> failure;
    bool changed = false;
    int calls = 0;
};

// Frames 0 and 2 have a front and a rear camera, frame 1 only the front one. Images are
// /img/<frame>/<camera>.png.
class SequenceViewerWindowsGlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gl = testing_support::makeCurrentGlContext();
        if (gl)
            gl->context->doneCurrent();
        S::load(kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
        server.setHandler([this](const HttpRequest &request) {
            const QString path = QString::fromUtf8(request.path);
            if (path.startsWith(QLatin1String("/img/"))) {
                const QStringList parts = path.mid(5).chopped(4).split(QLatin1Char('/'));
                return HttpResponse::text(
                    200, windowsTestPng(windowsTestImageColor(parts[0].toInt(), parts[1])),
                    "image/png");
            }
            const int number = viewer_parts_test::storedFrameNumber(request);
            auto response = viewer_parts_test::storedPointFile(windowsTestPointFile(
                number == 1 ? QStringList{QStringLiteral("front")}
                            : QStringList{QStringLiteral("front"), QStringLiteral("rear")},
                withPoints));
            // The viewer selects the frame that arrives first: frame 0.
            if (number != 0)
                response.delayMs = laterFrameDelayMs;
            return response;
        });
    }

    std::vector<frame_loader_test::FrameSpec> frames() const
    {
        auto specs = viewer_parts_test::storedFrames(server, 3);
        for (int i = 0; i < 3; ++i) {
            specs[i].imageUrls << server.url(QStringLiteral("/img/%1/front.png").arg(i)).toString();
            if (i != 1)
                specs[i].imageUrls
                    << server.url(QStringLiteral("/img/%1/rear.png").arg(i)).toString();
        }
        return specs;
    }

    SequenceViewerWidget *open(bool dark, SequenceViewerConfiguration configuration = {})
    {
        window = std::make_unique<QWidget>();
        window->resize(1100, 620);
        kestrum::ui_kit::UIKitScope::setDark(window.get(), dark);
        kestrum::ui_kit::UIKitScope::setClock(window.get(), services.clock);
        auto *scope = new halvane::i18n::LocalizationScope(window.get());
        scope->setLocale(kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
        SequenceViewerWidget::Options options;
        options.services = services.services();
        options.environment.user.signedIn = true;
        options.windows.pageMode = &pageMode;
        options.windows.onGroundSubmitted = [this](const auto &) { submitted << "ground"; };
        if (!calibrationSaving) {
            options.windows.onCalibrationSubmitted = [this](const auto &) {
                submitted << "calibration";
            };
        }
        options.makeCalibrationSaving = calibrationSaving;
        options.frameData.timeTracking = timeTracking.get();
        options.windows.lidarTools = lidarTools;
        if (withRegions) {
            SequenceViewerRegionInputs regions;
            regions.pageMode = &pageMode;
            regions.makeSegmentationSubmission = makeSegmentation;
            regions.user.current = [this] { return regionsUser; };
            options.regions = std::move(regions);
        }
        options.windows.objectsGrid = objectsGrid;
        options.windows.workSession.inProgress = [session = workSessionInProgress] {
            return session;
        };
        options.windows.workSession.expiryMs = sessionExpiryMs;
        options.windows.workSession.expiryView = sessionExpiryView;
        if (!viewerSubmitsTheTask)
            options.windows.onTaskTimeoutSubmit = [this] { submitted << "task"; };
        if (cuboidEditorConfigured) {
            options.cuboidEditor = CuboidEditorDependencies{};
            configuration.data.datasetOrSliceId =
                kestrum::common::DatasetId{QStringLiteral("owner"), QStringLiteral("dataset")};
        }
        auto fields = frame_loader_test::sequenceOf(frames())->fields();
        fields.knownLabels = knownLabels;
        auto *viewer =
            new SequenceViewerWidget(std::make_shared<const SequenceDetail>(std::move(fields)),
                                     std::move(configuration), std::move(options), window.get());
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(viewer);
        window->show();
        return viewer;
    }

    // Every frame is in and every camera window shows a picture.
    static SequenceViewerWindows *windowsWhenShown(SequenceViewerWidget &viewer)
    {
        const bool loaded = QTest::qWaitFor(
            [&viewer] {
                auto *loader = sequenceViewerPart<LidarSequenceDataLoaderCubit>(
                    viewer.state().dataLoaders.lidarSequenceDataLoaderCubit);
                return loader && loader->state().frameLoadStatuses.size() == 3 &&
                       loader->state().allFramesLoaded() && !loader->isLoading();
            },
            20000);
        if (!loaded)
            return nullptr;
        if (!QTest::qWaitFor([&viewer] { return viewer.body()->layoutView() != nullptr; }, 2000))
            return nullptr;
        auto *windows = qobject_cast<SequenceViewerWindows *>(viewer.body()->layoutView());
        if (!windows)
            return nullptr;
        (void)QTest::qWaitFor(
            [windows] {
                const auto images = windows->imageWindows();
                return !images.empty() && images.front()->shownFrameKey() &&
                       images.front()->shownFrameKey()->index == 0;
            },
            2000);
        (void)QTest::qWaitFor(
            [windows] {
                const auto images = windows->imageWindows();
                return !images.empty() &&
                       std::all_of(images.begin(), images.end(), [](auto *image) {
                           return image->content() != SequenceImageSpaceView::Content::loading;
                       });
            },
            5000);
        return windows;
    }

    // Selects the loaded frame of the sequence index, as the viewer's navigation does.
    static void selectLoadedFrame(SequenceViewerWidget &viewer, int index)
    {
        auto *loader = sequenceViewerPart<LidarSequenceDataLoaderCubit>(
            viewer.state().dataLoaders.lidarSequenceDataLoaderCubit);
        for (const auto &frame : loader->state().lidarSequenceData.frames()) {
            if (frame.index == index)
                viewer.state().frameNavigation.frameSelectionController->goToFrame(frame);
        }
    }

    static annotation_editor::Viewer3d *viewer3dIn(QWidget *widget)
    {
        if (auto *view = qobject_cast<annotation_editor::Viewer3d *>(widget))
            return view;
        return widget ? widget->findChild<annotation_editor::Viewer3d *>() : nullptr;
    }

    void TearDown() override
    {
        window.reset();
        halvane::i18n::MessageLookupRegistry::instance().resetForTesting();
        S::load(kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
    }

    std::unique_ptr<testing_support::GlContext> gl;
    HttpTestServer server;
    viewer_parts_test::ViewerPartsServices services;
    SequenceDetailsPageModeCubit pageMode{DatasetSequenceDetailPageMode::viewer};
    std::vector<SequenceKnownLabel> knownLabels;
    bool cuboidEditorConfigured = true;
    bool workSessionInProgress = false;
    std::function<std::optional<std::int64_t>()> sessionExpiryMs;
    SessionExpiryViewBuilder sessionExpiryView;
    // The popups' submits reach the viewer's task submission instead of the test.
    bool viewerSubmitsTheTask = false;
    std::function<SegmentationSubmission *(SequenceViewerWidget &, QObject *)> makeSegmentation;
    std::function<SequenceViewerCalibrationSaving(SequenceViewerWidget &)> calibrationSaving;
    bool withRegions = false;
    std::optional<kestrum::api::User> regionsUser;
    SequenceObjectsGridBuilder objectsGrid;
    // Set before the viewer opens: read on the server's thread.
    int laterFrameDelayMs = 150;
    bool withPoints = true;
    annotation_editor::LidarEditorToolsFactory *lidarTools = nullptr;
    TimeTrackingRepositoryNoOp timeStore;
    std::unique_ptr<TimeTrackingCubit> timeTracking;
    QStringList submitted;
    std::unique_ptr<QWidget> window;
};

#define SEQUENCE_WINDOWS_GL_REQUIRE()                                                              \
    do {                                                                                           \
        if (!gl) {                                                                                 \
            if (::testing_support::glRequired())                                                   \
                FAIL() << "No OpenGL context, but REQUIRE_GL=1";                                   \
            GTEST_SKIP() << "No OpenGL context on this machine";                                   \
        }                                                                                          \
    } while (false)

TEST_F(SequenceViewerWindowsGlTest, LayoutShowsThe3dWindowAndOneImageWindowPerCamera)
{
    SEQUENCE_WINDOWS_GL_REQUIRE();
    std::vector<QString> reportedLayouts;
    SequenceViewerConfiguration configuration;
    configuration.callbacks.onWindowsLayoutChanged =
        [&reportedLayouts](const kestrum::common::MultiWindowLayoutControllerState &state) {
            reportedLayouts.push_back(
                kestrum::common::WindowsLayoutParamSerializer::toParamString(state).value_or(
                    QString()));
        };
    auto *viewer = open(false, configuration);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto *windows = windowsWhenShown(*viewer);
    ASSERT_TRUE(windows);
    ASSERT_TRUE(windows->layoutView());
    auto *controller = viewer->state().layout.multiWindowLayoutController.get();
    ASSERT_TRUE(controller);
    EXPECT_EQ(windows->layoutView()->controller(), controller);
    EXPECT_TRUE(
        controller->nodeByElementId(MultiWindowElementId{QStringLiteral("lidarSceneNode")}));
    EXPECT_TRUE(controller->nodeByElementId(MultiWindowElementId{kFrontCamera}));
    EXPECT_TRUE(controller->nodeByElementId(MultiWindowElementId{kRearCamera}));

    // One image window per camera, each on the first frame's image of its camera.
    ASSERT_EQ(windows->imageWindows().size(), 2u);
    for (const auto &[camera, code] : {std::pair{kFrontCamera, QStringLiteral("front")},
                                       std::pair{kRearCamera, QStringLiteral("rear")}}) {
        SCOPED_TRACE(code.toStdString());
        auto *image = windows->imageWindow(camera);
        ASSERT_TRUE(image);
        EXPECT_TRUE(image->isVisible());
        ASSERT_EQ(image->content(), SequenceImageSpaceView::Content::image);
        ASSERT_TRUE(image->shownFrameKey().has_value());
        EXPECT_EQ(image->shownFrameKey()->index, 0);
        EXPECT_EQ(image->picture().pixelColor(10, 10), windowsTestImageColor(0, code));
        EXPECT_EQ(image->viewport(), QRectF(0, 0, 160, 90));
    }
    // The 3D window holds the viewer's 3D view.
    ASSERT_TRUE(windows->space3d());
    auto *view3d = viewer3dIn(windows->space3d());
    ASSERT_TRUE(view3d);
    EXPECT_TRUE(QTest::qWaitFor([view3d] { return view3d->isSceneInitialized(); }, 5000));

    // A layout change is reported and makes no window again.
    const auto imagesBefore = windows->imageWindows();
    reportedLayouts.clear();
    controller->moveToTrayByElementId(MultiWindowElementId{kRearCamera});
    controller->enterFullScreen(MultiWindowElementId{QStringLiteral("lidarSceneNode")});
    controller->exitFullScreen();
    controller->removeFromTrayByElementId(MultiWindowElementId{kRearCamera});
    QTest::qWait(100);
    EXPECT_EQ(reportedLayouts.size(), 4u);
    EXPECT_EQ(windows->imageWindows(), imagesBefore);
    EXPECT_EQ(viewer3dIn(windows->space3d()), view3d);
    EXPECT_TRUE(windows->imageWindow(kRearCamera)->isVisible());
}

TEST_F(SequenceViewerWindowsGlTest, ImageWindowsFollowTheSelectedFrameAndTheColours)
{
    SEQUENCE_WINDOWS_GL_REQUIRE();
    auto *viewer = open(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto *windows = windowsWhenShown(*viewer);
    ASSERT_TRUE(windows);
    auto *front = windows->imageWindow(kFrontCamera);
    auto *rear = windows->imageWindow(kRearCamera);
    ASSERT_TRUE(front && rear);
    auto &selection = *viewer->state().frameNavigation.frameSelectionController;

    // Frame 1 has no rear camera: "No data" there, the frame's own image in front.
    selectLoadedFrame(*viewer, 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [front] {
            return !front->picture().isNull() &&
                   front->picture().pixelColor(5, 5) ==
                       windowsTestImageColor(1, QStringLiteral("front"));
        },
        5000));
    EXPECT_EQ(rear->content(), SequenceImageSpaceView::Content::noData);
    EXPECT_FALSE(rear->shownImage().has_value());
    ASSERT_TRUE(front->shownFrameKey().has_value());
    EXPECT_EQ(front->shownFrameKey()->index, 1);

    selectLoadedFrame(*viewer, 2);
    ASSERT_TRUE(QTest::qWaitFor(
        [rear] {
            return rear->content() == SequenceImageSpaceView::Content::image &&
                   rear->picture().pixelColor(5, 5) ==
                       windowsTestImageColor(2, QStringLiteral("rear"));
        },
        5000));

    // The viewer's colour transformation reaches every camera window.
    auto *colors = viewer->context().imageColorTransformation;
    ASSERT_TRUE(colors);
    const QColor plain = front->picture().pixelColor(5, 5);
    colors->setBrightness(0.5);
    ASSERT_TRUE(QTest::qWaitFor(
        [front, plain] { return front->picture().pixelColor(5, 5) != plain; }, 2000));
    EXPECT_GT(front->picture().pixelColor(5, 5).lightness(), plain.lightness());

    // Nothing selected: the windows are empty.
    selection.clear();
    ASSERT_TRUE(QTest::qWaitFor(
        [front] { return front->content() == SequenceImageSpaceView::Content::empty; }, 2000));
    EXPECT_EQ(rear->content(), SequenceImageSpaceView::Content::empty);
}

TEST_F(SequenceViewerWindowsGlTest, ViewportChangesOfTwoCamerasAreReportedTogether)
{
    SEQUENCE_WINDOWS_GL_REQUIRE();
    std::vector<CameraViewports> reports;
    SequenceViewerConfiguration configuration;
    configuration.callbacks.onImageSpaceViewportsChanged =
        [&reports](const CameraViewports &viewports) { reports.push_back(viewports); };
    configuration.initialState.imageSpaceViewports =
        CameraViewports{{kRearCamera, QRectF(40, 20, 80, 45)}};
    auto *viewer = open(false, configuration);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto *windows = windowsWhenShown(*viewer);
    ASSERT_TRUE(windows);
    auto *front = windows->imageWindow(kFrontCamera);
    auto *rear = windows->imageWindow(kRearCamera);
    ASSERT_TRUE(front && rear);
    EXPECT_EQ(rear->viewport(), QRectF(40, 20, 80, 45));

    const QPoint centre = front->rect().center();
    QWheelEvent zoom(centre, front->mapToGlobal(centre), QPoint(), QPoint(0, 240), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(front, &zoom);
    EXPECT_LT(front->viewport().width(), 160.0);
    QTest::mousePress(rear, Qt::LeftButton, {}, rear->rect().center());
    QTest::mouseMove(rear, rear->rect().center() + QPoint(-30, 0));
    QTest::mouseRelease(rear, Qt::LeftButton, {}, rear->rect().center() + QPoint(-30, 0));
    EXPECT_GT(rear->viewport().left(), 40.0);
    EXPECT_TRUE(reports.empty());

    services.clock.advance(SequenceImageSpaceViewports::kReportDebounce);
    QTest::qWait(20);
    ASSERT_EQ(reports.size(), 1u);
    // The stored viewports of the page come along with the changes.
    ASSERT_EQ(reports[0].size(), 2);
    EXPECT_EQ(reports[0][0].first, kRearCamera);
    EXPECT_EQ(reports[0][0].second, rear->viewport());
    EXPECT_EQ(reports[0][1].first, kFrontCamera);
    EXPECT_EQ(reports[0][1].second, front->viewport());
    EXPECT_TRUE(windows->viewports().viewports().isEmpty());
}

TEST_F(SequenceViewerWindowsGlTest, LayoutNamingAMissingCameraOpens)
{
    SEQUENCE_WINDOWS_GL_REQUIRE();
    SequenceViewerConfiguration configuration;
    configuration.data.layoutDefinition =
        kestrum::common::WindowsLayoutParamSerializer::fromParamStringFailSafe(
            QStringLiteral("[r[w|front|0.40][w|ghost|0.20][w|4d|0.40]]"));
    ASSERT_TRUE(configuration.data.layoutDefinition.has_value());
    auto *viewer = open(false, configuration);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto *windows = windowsWhenShown(*viewer);
    ASSERT_TRUE(windows);
    ASSERT_TRUE(windows->layoutView());
    auto *controller = viewer->state().layout.multiWindowLayoutController.get();
    const CameraSensorId ghost = StringCodeCameraSensorId{QStringLiteral("ghost")};
    EXPECT_TRUE(controller->nodeByElementId(MultiWindowElementId{ghost}));
    // Only the named cameras get windows; the missing one says so.
    ASSERT_EQ(windows->imageWindows().size(), 1u);
    EXPECT_EQ(windows->imageWindows().front()->camera(), kFrontCamera);
    EXPECT_EQ(windows->imageWindows().front()->content(), SequenceImageSpaceView::Content::image);
    bool missingShown = false;
    for (auto *label : windows->findChildren<QLabel *>())
        missingShown |= label->isVisible() && label->text().contains(QLatin1String("not found"));
    EXPECT_TRUE(missingShown);
    EXPECT_TRUE(viewer3dIn(windows->space3d()));
}

TEST_F(SequenceViewerWindowsGlTest, EachPageModeShowsItsScreenAndLeavesTheOtherWindowsAlone)
{
    SEQUENCE_WINDOWS_GL_REQUIRE();
    knownLabels = {{1, QStringLiteral("car")}, {2, QStringLiteral("road")}};
    auto *viewer = open(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto *windows = windowsWhenShown(*viewer);
    ASSERT_TRUE(windows && windows->space3d());
    auto *space = windows->space3d();
    const auto images = windows->imageWindows();
    auto &state = viewer->state();
    ASSERT_TRUE(viewer3dIn(space->modeView()));

    struct ModeCase
    {
        DatasetSequenceDetailPageMode mode;
        const char *screen;
        QObject *const *holder;
        bool viewOnly;
    };
    using Mode = DatasetSequenceDetailPageMode;
    const std::vector<ModeCase> cases = {
        {Mode::viewerCuboid, "hv-datasets-sequences-cuboid-editor",
         &state.cuboidEditor.cuboidEditorCubit, true},
        {Mode::editorCuboid, "hv-datasets-sequences-cuboid-editor",
         &state.cuboidEditor.cuboidEditorCubit, false},
        {Mode::editorSegmentation, "hv-lidar-segmentation-editor",
         &state.segmentation.segmentationEditorCubit, false},
        {Mode::polylinesEditor, "hv-datasets-sequences-polylines-editor",
         &state.universalEditorCubit, false},
        {Mode::groundEditor, "hv-datasets-sequences-ground-editor", &state.universalEditorCubit,
         false},
        {Mode::calibrationEditor, "hv-datasets-sequences-calibration-editor",
         &state.universalEditorCubit, false},
        {Mode::viewer, "hv-datasets-sequences-viewer-3d", nullptr, false},
    };
    QPointer<QWidget> previous = space->modeView();
    QObject *const *previousHolder = nullptr;
    for (const auto &modeCase : cases) {
        SCOPED_TRACE(modeCase.screen);
        pageMode.changeMode(modeCase.mode);
        ASSERT_TRUE(
            QTest::qWaitFor([space, &modeCase] { return space->mode() == modeCase.mode; }, 2000));
        // The screen of the last mode is gone, and with it its editor holder.
        EXPECT_TRUE(previous.isNull());
        auto *screen = space->modeView();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->objectName().toStdString(), std::string(modeCase.screen));
        EXPECT_TRUE(screen->isVisible());
        // Every screen's 3D view goes by the viewer's 3D view name.
        auto *view3d = viewer3dIn(screen);
        ASSERT_TRUE(view3d);
        EXPECT_EQ(view3d->objectName(), QStringLiteral("hv-datasets-sequences-viewer-3d"));
        if (modeCase.holder) {
            ASSERT_TRUE(QTest::qWaitFor([&modeCase] { return *modeCase.holder != nullptr; }, 2000));
            if (auto *universal =
                    dynamic_cast<annotation_editor::LidarUniversalAnnotationEditorView *>(screen)) {
                // The holder of the last screen is cleared and this one's recorded, each on
                // the next turn of the event loop.
                QObject *editor = universal->editor();
                EXPECT_TRUE(QTest::qWaitFor(
                    [&modeCase, editor] { return *modeCase.holder == editor; }, 2000));
                // The tools stand on the page's ground: a surface the page holds is the
                // height the editor's resolver gives.
                const auto resolver = universal->editor()->surfaceResolver();
                ASSERT_TRUE(resolver);
                if (modeCase.mode == Mode::groundEditor) {
                    state.groundReconstructionCubit->applyEditedSurface(
                        std::make_shared<const kestrum::common::GroundSurface>(
                            2, 2, 0.0, 0.0, 1.0,
                            std::make_shared<const kestrum::common::GroundSurface::Heights>(4,
                                                                                            1.5f)));
                    EXPECT_EQ(resolver->reconstructedGroundHeightAt(0.5, 0.5), 1.5);
                }
                // The cuboid viewer's screen has no submit button: hide points, projection
                // and navigation only.
                // The ground and calibration screens hand their work to the page.
                if (modeCase.mode == Mode::groundEditor ||
                    modeCase.mode == Mode::calibrationEditor) {
                    submitted.clear();
                    universal->submit({});
                    EXPECT_EQ(submitted, QStringList{modeCase.mode == Mode::groundEditor
                                                         ? QStringLiteral("ground")
                                                         : QStringLiteral("calibration")});
                }
                if (modeCase.mode == Mode::viewerCuboid || modeCase.mode == Mode::editorCuboid) {
                    EXPECT_EQ(universal->editorActionConfigs().size(), modeCase.viewOnly ? 3u : 4u);
                }
            }
        } else {
            EXPECT_TRUE(viewer3dIn(screen));
        }
        if (previousHolder && previousHolder != modeCase.holder) {
            EXPECT_TRUE(
                QTest::qWaitFor([previousHolder] { return *previousHolder == nullptr; }, 2000));
        }
        // The other windows and the layout stay as they were.
        EXPECT_EQ(windows->space3d(), space);
        EXPECT_EQ(windows->imageWindows(), images);
        EXPECT_EQ(windows->layoutView()->controller(),
                  state.layout.multiWindowLayoutController.get());
        previous = screen;
        previousHolder = modeCase.holder;
    }
}

TEST_F(SequenceViewerWindowsGlTest, ModesMissingWhatTheirScreenNeedsSaySo)
{
    SEQUENCE_WINDOWS_GL_REQUIRE();
    struct MissingCase
    {
        DatasetSequenceDetailPageMode mode;
        bool cuboidEditorConfigured;
        const char *message;
    };
    const std::vector<MissingCase> cases = {
        // The sequence has no known labels.
        {DatasetSequenceDetailPageMode::editorSegmentation, true,
         "No categories found, unable to edit."},
        // No cuboid editor dependencies, no dataset.
        {DatasetSequenceDetailPageMode::viewerCuboid, false, "Cuboid editor is not configured"},
    };
    for (const auto &missing : cases) {
        SCOPED_TRACE(missing.message);
        pageMode.changeMode(missing.mode);
        cuboidEditorConfigured = missing.cuboidEditorConfigured;
        auto *viewer = open(false);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        auto *windows = windowsWhenShown(*viewer);
        ASSERT_TRUE(windows && windows->space3d());
        auto *screen = windows->space3d()->modeView();
        ASSERT_TRUE(screen);
        bool shown = false;
        for (auto *label : screen->findChildren<QLabel *>())
            shown |= label->text() == QLatin1String(missing.message);
        if (auto *label = qobject_cast<QLabel *>(screen))
            shown |= label->text() == QLatin1String(missing.message);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(viewer3dIn(screen));
        EXPECT_EQ(viewer->state().segmentation.segmentationEditorCubit, nullptr);
        EXPECT_EQ(viewer->state().cuboidEditor.cuboidEditorCubit, nullptr);
        window.reset();
    }
}

TEST_F(SequenceViewerWindowsGlTest, ImageWindowActionsAppearInItsStrip)
{
    SEQUENCE_WINDOWS_GL_REQUIRE();
    auto *viewer = open(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto *windows = windowsWhenShown(*viewer);
    ASSERT_TRUE(windows);
    auto *front = windows->imageWindow(kFrontCamera);
    ASSERT_TRUE(front);
    // Every camera window comes with its popup entries.
    for (auto *image : windows->imageWindows()) {
        QStringList names;
        for (auto *action : image->actions())
            names << action->objectName();
        EXPECT_EQ(names, (QStringList{QStringLiteral("hv-camera-window-segment-image"),
                                      QStringLiteral("hv-camera-window-edit-annotations")}));
        EXPECT_TRUE(image->actionStrip()->isVisible());
    }
    const auto buttons = [front] {
        return front->actionStrip()->findChildren<QAbstractButton *>().size();
    };
    const auto before = buttons();
    int triggered = 0;
    auto *action = new QAction(QStringLiteral("Edit"), front);
    QObject::connect(action, &QAction::triggered, [&triggered] { ++triggered; });
    front->addAction(action);
    EXPECT_EQ(buttons(), before + 1);
    QAbstractButton *button = nullptr;
    for (auto *candidate : front->actionStrip()->findChildren<QAbstractButton *>())
        if (candidate->toolTip() == action->text() || candidate->text() == action->text())
            button = candidate;
    ASSERT_TRUE(button);
    EXPECT_GT(button->mapTo(front, QPoint(0, 0)).x(), front->width() / 2);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(triggered, 1);
    front->removeAction(action);
    EXPECT_EQ(buttons(), before);
}

TEST_F(SequenceViewerWindowsGlTest, WritesLightAndDarkScreenshotsOfTheWindows)
{
    SEQUENCE_WINDOWS_GL_REQUIRE();
    const QString dir = QDir::temp().filePath(QStringLiteral("halvane_gl_screens"));
    QDir().mkpath(dir);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        auto *viewer = open(dark);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        auto *windows = windowsWhenShown(*viewer);
        ASSERT_TRUE(windows);
        auto *view3d = viewer3dIn(windows->space3d());
        ASSERT_TRUE(view3d);
        ASSERT_TRUE(QTest::qWaitFor([view3d] { return view3d->isSceneInitialized(); }, 5000));
        QTest::qWait(200);
        view3d->renderStep(true);
        QTest::qWait(50);
        const QImage image = window->grab().toImage();
        const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
        EXPECT_TRUE(image.save(dir + QStringLiteral("/sequence_viewer_windows_%1.png").arg(mode)));

        // The cuboid editor's screen in the 3D window.
        pageMode.changeMode(DatasetSequenceDetailPageMode::editorCuboid);
        auto *space = windows->space3d();
        ASSERT_TRUE(QTest::qWaitFor(
            [space] {
                return space->modeView() &&
                       space->modeView()->objectName() ==
                           QLatin1String("hv-datasets-sequences-cuboid-editor");
            },
            2000));
        auto *editor3d = viewer3dIn(space->modeView());
        ASSERT_TRUE(editor3d);
        ASSERT_TRUE(QTest::qWaitFor([editor3d] { return editor3d->isSceneInitialized(); }, 5000));
        QTest::qWait(200);
        editor3d->renderStep(true);
        QTest::qWait(50);
        EXPECT_TRUE(window->grab().toImage().save(
            dir + QStringLiteral("/sequence_viewer_windows_cuboid_editor_%1.png").arg(mode)));
        // Closed right after a mode change: the editor screen reports its disposal while the
        // viewer goes.
        pageMode.changeMode(DatasetSequenceDetailPageMode::viewer);
        window.reset();
    }
}

TEST_F(SequenceViewerWindowsGlTest, CuboidEditorGivesThePlaybackItsToolWhileItExists)
{
    SEQUENCE_WINDOWS_GL_REQUIRE();
    auto *viewer = open(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto *windows = windowsWhenShown(*viewer);
    ASSERT_TRUE(windows && windows->space3d() && viewer->playback());
    auto *space = windows->space3d();
    auto *playback = viewer->playback();
    EXPECT_EQ(playback->cuboidTool(), nullptr);

    using Mode = DatasetSequenceDetailPageMode;
    // The cuboid viewer and the cuboid editor each give their own editor's tool; a screen of
    // another mode takes it back.
    for (const auto mode : {Mode::viewerCuboid, Mode::editorCuboid}) {
        pageMode.changeMode(mode);
        ASSERT_TRUE(QTest::qWaitFor([space, mode] { return space->mode() == mode; }, 2000));
        auto *universal = dynamic_cast<annotation_editor::LidarUniversalAnnotationEditorView *>(
            space->modeView());
        ASSERT_TRUE(universal);
        QObject *editor = universal->editor();
        ASSERT_TRUE(QTest::qWaitFor(
            [playback, editor] {
                return playback->cuboidTool() && playback->cuboidTool()->changes() == editor;
            },
            2000));
        // No cuboid is selected in the fresh editor: nothing to follow, focus or mark.
        auto *tool = playback->cuboidTool();
        EXPECT_EQ(tool->selectedObjectCuboids(), nullptr);
        EXPECT_EQ(tool->activeFrame(), std::nullopt);
        EXPECT_FALSE(tool->focusCameraOnSelectedCuboid());
        EXPECT_EQ(static_cast<SequenceEditorCuboidTool *>(tool)->selectedCuboid(std::nullopt),
                  std::nullopt);
    }
    pageMode.changeMode(Mode::polylinesEditor);
    ASSERT_TRUE(QTest::qWaitFor([space] { return space->mode() == Mode::polylinesEditor; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([playback] { return playback->cuboidTool() == nullptr; }, 2000));
    EXPECT_EQ(viewer->state().cuboidEditor.cuboidEditorCubit, nullptr);
}

TEST_F(SequenceViewerWindowsGlTest, EnteringCuboidAndSegmentationModesPreparesTheOverlayOnce)
{
    SEQUENCE_WINDOWS_GL_REQUIRE();
    SequenceViewerConfiguration configuration;
    configuration.config.segmentationImagePreviews = true;
    auto *viewer = open(false, configuration);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto *windows = windowsWhenShown(*viewer);
    ASSERT_TRUE(windows && windows->space3d());
    auto *space = windows->space3d();
    const auto context = viewer->context();
    auto *overlay = imageOverlayLayersOf(context.imageWithOverlay);
    ASSERT_TRUE(overlay && context.cuboidVisibility);
    ASSERT_FALSE(context.cuboidVisibility->state().visible);
    ASSERT_FALSE(overlay->layersState().showCuboids);

    using Mode = DatasetSequenceDetailPageMode;
    // The cuboid viewer shows the cuboids in 3D and over the images.
    pageMode.changeMode(Mode::viewerCuboid);
    ASSERT_TRUE(QTest::qWaitFor([space] { return space->mode() == Mode::viewerCuboid; }, 2000));
    EXPECT_TRUE(context.cuboidVisibility->state().visible);
    EXPECT_TRUE(overlay->layersState().showCuboids);

    // The segmentation editor turns the points on over the images, keeping the selected frame.
    selectLoadedFrame(*viewer, 2);
    overlay->setPointCloudEnabled(false);
    pageMode.changeMode(Mode::editorSegmentation);
    ASSERT_TRUE(
        QTest::qWaitFor([space] { return space->mode() == Mode::editorSegmentation; }, 2000));
    EXPECT_TRUE(overlay->pointCloudEnabled());
    const auto &selected = context.frameSelection->state().selectedFrameState.frame();
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->frameKey.index, 2);
    // Prepared once: turned off again, entering anew leaves it off.
    overlay->setPointCloudEnabled(false);
    pageMode.changeMode(Mode::viewer);
    pageMode.changeMode(Mode::editorSegmentation);
    ASSERT_TRUE(
        QTest::qWaitFor([space] { return space->mode() == Mode::editorSegmentation; }, 2000));
    EXPECT_FALSE(overlay->pointCloudEnabled());
}

TEST_F(SequenceViewerWindowsGlTest, CameraCalibrationSwitchesTheOverlayAndRestoresItsPoints)
{
    SEQUENCE_WINDOWS_GL_REQUIRE();
    auto *viewer = open(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(windowsWhenShown(*viewer));
    const auto context = viewer->context();
    auto *overlay = imageOverlayLayersOf(context.imageWithOverlay);
    ASSERT_TRUE(overlay && context.cameraCalibration);
    overlay->toggleCuboids();
    ASSERT_TRUE(overlay->layersState().showCuboids);
    overlay->setPointCloudEnabled(false);
    const auto &frame = context.frameSelection->state().selectedFrameState.frame();
    ASSERT_TRUE(frame && !frame->data.cameraImages.empty());

    context.cameraCalibration->selectCameraToCalibrate(frame->data.cameraImages.front());
    QCoreApplication::processEvents();
    EXPECT_TRUE(overlay->pointCloudEnabled());
    EXPECT_FALSE(overlay->layersState().showCuboids);
    EXPECT_FALSE(overlay->layersState().showPolylines);

    context.cameraCalibration->selectCameraToCalibrate(std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_FALSE(overlay->pointCloudEnabled());
}

TEST_F(SequenceViewerWindowsGlTest, TaskTimeoutWatchesTheEditingModesOnlyWhileASessionRuns)
{
    SEQUENCE_WINDOWS_GL_REQUIRE();
    for (const bool session : {false, true}) {
        SCOPED_TRACE(session ? "session" : "no session");
        pageMode.changeMode(DatasetSequenceDetailPageMode::viewer);
        workSessionInProgress = session;
        timeTracking = std::make_unique<TimeTrackingCubit>(std::chrono::seconds(600), timeStore,
                                                           services.clock);
        auto *viewer = open(false);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(windowsWhenShown(*viewer));
        auto *listener = window->findChild<TaskTimeoutListener *>(
            QStringLiteral("hv-datasets-sequences-task-timeout"));
        if (!session) {
            EXPECT_EQ(listener, nullptr);
            window.reset();
            continue;
        }
        ASSERT_TRUE(listener);
        // The plain viewer never shows it, whatever the time.
        timeTracking->updateElapsedTime(std::chrono::seconds(600));
        QCoreApplication::processEvents();
        EXPECT_FALSE(listener->popupShown());
        pageMode.changeMode(DatasetSequenceDetailPageMode::editorCuboid);
        timeTracking->updateElapsedTime(std::chrono::seconds(601));
        QCoreApplication::processEvents();
        EXPECT_TRUE(listener->popupShown());
        window.reset();
    }
}

TEST_F(SequenceViewerWindowsGlTest, EditorSelectionBoxBecomesTheIsolateBox)
{
    SEQUENCE_WINDOWS_GL_REQUIRE();
    WindowsSelectionToolsFactory tools;
    lidarTools = &tools;
    withRegions = true;
    auto *viewer = open(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto *windows = windowsWhenShown(*viewer);
    ASSERT_TRUE(windows && windows->space3d() && viewer->regions());
    auto *space = windows->space3d();
    auto &isolateBox = viewer->regions()->isolateBox();

    using Mode = DatasetSequenceDetailPageMode;
    for (const auto mode : {Mode::editorCuboid, Mode::polylinesEditor}) {
        SCOPED_TRACE(static_cast<int>(mode));
        pageMode.changeMode(mode);
        ASSERT_TRUE(QTest::qWaitFor([space, mode] { return space->mode() == mode; }, 2000));
        ASSERT_TRUE(QTest::qWaitFor([&tools] { return !tools.tool.isNull(); }, 2000));
        tools.tool->select(Eigen::AlignedBox3d(Eigen::Vector3d(1, 2, 3), Eigen::Vector3d(4, 6, 8)));
        QCoreApplication::processEvents();
        ASSERT_TRUE(isolateBox.box());
        EXPECT_EQ(*isolateBox.box(), kestrum::common::Box3::fromCorners({1, 2, 3}, {4, 6, 8}));
        // Nothing selected: no isolate box.
        tools.tool->select(std::nullopt);
        QCoreApplication::processEvents();
        EXPECT_FALSE(isolateBox.box());
    }
}

TEST_F(SequenceViewerWindowsGlTest, TaskTimeoutSubmitSavesUnderTheCoverThenFinishesTheTask)
{
    SEQUENCE_WINDOWS_GL_REQUIRE();
    workSessionInProgress = true;
    viewerSubmitsTheTask = true;
    withRegions = true;
    timeTracking =
        std::make_unique<TimeTrackingCubit>(std::chrono::seconds(600), timeStore, services.clock);
    int uploads = 0;
    // The save takes a while, as a real upload does.
    makeSegmentation = [this, &uploads](SequenceViewerWidget &target, QObject *parent) {
        SegmentationSubmissionInputs inputs;
        inputs.timeTracking = timeTracking.get();
        inputs.submissionStatus = target.context().segmentationSubmissionStatus;
        inputs.figureData = [] { return std::vector<SegmentationFigureData>(1); };
        inputs.uploadAnnotations =
            [&uploads](SegmentationUploadArguments) -> QCoro::Task<SegmentationUploadOutcome> {
            ++uploads;
            co_await kestrum::core::sleepFor(kestrum::core::Clock::system(),
                                             std::chrono::milliseconds(300));
            co_return SegmentationUploadOutcome{};
        };
        return new SegmentationSubmission(std::move(inputs), &target, parent);
    };
    std::vector<LidarTaskFinishReason> finished;
    SequenceViewerConfiguration configuration;
    configuration.callbacks.onTaskFinished = [&finished](LidarTaskFinishReason reason) {
        finished.push_back(reason);
    };
    pageMode.changeMode(DatasetSequenceDetailPageMode::editorCuboid);
    auto *viewer = open(false, std::move(configuration));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(windowsWhenShown(*viewer));
    ASSERT_TRUE(viewer->taskSubmission() && viewer->regions()->segmentationSubmission());
    viewer->regions()->segmentationSubmission()->updateCanSave(true);
    auto *cover = viewer->body()->submittingCover();
    EXPECT_FALSE(cover->isVisible());

    timeTracking->updateElapsedTime(std::chrono::seconds(600));
    QCoreApplication::processEvents();
    auto *popup =
        window->findChild<QWidget *>(QStringLiteral("hv-datasets-sequences-task-timeout-popup"));
    ASSERT_TRUE(popup);
    popup
        ->findChild<kestrum::ui_kit::UIKitButton *>(
            QStringLiteral("hv-datasets-sequences-task-timeout-submit-button"))
        ->options()
        .onPressed();
    // The unsaved labels go first, under the cover; the task is finished only after them.
    EXPECT_TRUE(cover->isVisible());
    EXPECT_TRUE(viewer->taskSubmission()->submittingAfterTaskTimeout());
    EXPECT_TRUE(finished.empty());
    ASSERT_TRUE(QTest::qWaitFor([cover] { return !cover->isVisible(); }, 5000));
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(finished, std::vector<LidarTaskFinishReason>{LidarTaskFinishReason::resultSubmitted});
}

TEST_F(SequenceViewerWindowsGlTest, SessionExpiryViewWrapsTheTimeoutListenerAndFinishesAsAbandoned)
{
    SEQUENCE_WINDOWS_GL_REQUIRE();
    workSessionInProgress = true;
    viewerSubmitsTheTask = true;
    timeTracking =
        std::make_unique<TimeTrackingCubit>(std::chrono::seconds(600), timeStore, services.clock);
    std::vector<SessionExpiryViewInputs> built;
    sessionExpiryView = [&built](SessionExpiryViewInputs inputs) {
        auto *view = new QWidget;
        view->setObjectName(QStringLiteral("test-session-expiry"));
        auto *layout = new QVBoxLayout(view);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(inputs.child);
        built.push_back(std::move(inputs));
        return view;
    };
    struct Case
    {
        const char *name;
        std::function<std::optional<std::int64_t>()> expiry;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"no expiry input", {}, 0},
        {"a session without expiry", [] { return std::optional<std::int64_t>(); }, 0},
        {"an expiring session", [] { return std::optional<std::int64_t>(1'765'000'000'000); },
         1'765'000'000'000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        built.clear();
        sessionExpiryMs = c.expiry;
        pageMode.changeMode(DatasetSequenceDetailPageMode::viewer);
        std::vector<LidarTaskFinishReason> finished;
        SequenceViewerConfiguration configuration;
        configuration.callbacks.onTaskFinished = [&finished](LidarTaskFinishReason reason) {
            finished.push_back(reason);
        };
        auto *viewer = open(false, std::move(configuration));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(windowsWhenShown(*viewer));
        ASSERT_EQ(built.size(), 1u);
        const SessionExpiryViewInputs &inputs = built.front();
        EXPECT_EQ(inputs.sessionExpiryMs, c.expected);
        EXPECT_EQ(inputs.timeTracking, timeTracking.get());
        EXPECT_EQ(inputs.submissionStatus, viewer->context().segmentationSubmissionStatus);
        // Inner first: the task timeout listener, then the expiry view around it.
        ASSERT_TRUE(inputs.child);
        EXPECT_EQ(inputs.child->objectName(), QStringLiteral("hv-datasets-sequences-task-timeout"));
        EXPECT_EQ(inputs.child->parentWidget()->objectName(),
                  QStringLiteral("test-session-expiry"));
        // The editing flag follows the page mode.
        EXPECT_FALSE(inputs.editing());
        pageMode.changeMode(DatasetSequenceDetailPageMode::groundEditor);
        EXPECT_TRUE(inputs.editing());
        // Its submit ends the task as abandoned, with no lane check.
        inputs.onSubmit();
        EXPECT_TRUE(QTest::qWaitFor([&finished] { return !finished.empty(); }, 2000));
        EXPECT_EQ(finished,
                  std::vector<LidarTaskFinishReason>{LidarTaskFinishReason::abandonClicked});
        EXPECT_FALSE(viewer->body()->submittingCover()->isVisible());
        window.reset();
    }
}

TEST_F(SequenceViewerWindowsGlTest, CalibrationEditorSavesTheChangedFramesAndKeepsWhatWasSaved)
{
    SEQUENCE_WINDOWS_GL_REQUIRE();
    HttpTestServer api;
    QNetworkAccessManager network;
    kestrum::api::Swagger swagger{network, api.url(QStringLiteral("/api")), {}};
    kestrum::common::HttpClient storage;
    DatasetSequenceRepository sequences{swagger, storage};
    kestrum::common::DatasetBulkEditionRepository bulkEditions{swagger};
    calibrationSaving = [&sequences, &bulkEditions](SequenceViewerWidget &target) {
        return makeSequenceViewerCalibrationSaving(target, &sequences, &bulkEditions);
    };
    auto *viewer = open(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto *windows = windowsWhenShown(*viewer);
    ASSERT_TRUE(windows && windows->space3d());
    auto *submission = viewer->calibrationSaving().submission;
    ASSERT_TRUE(submission && viewer->calibrationSaving().cubit);
    const QByteArray uid =
        viewer->state().sequence().fields().uid.toString(QUuid::WithoutBraces).toLatin1();
    api.route("PATCH", "/api/sequences/" + uid + "/calibration-data/",
              HttpResponse::json(200, "[]"));
    api.route("POST", "/api/datasets/owner/dataset/bulk-edition/", HttpResponse::json(200, "[]"));

    auto *space = windows->space3d();
    pageMode.changeMode(DatasetSequenceDetailPageMode::calibrationEditor);
    ASSERT_TRUE(QTest::qWaitFor(
        [space] {
            return space->mode() == DatasetSequenceDetailPageMode::calibrationEditor &&
                   space->modeView();
        },
        2000));
    auto *universal =
        dynamic_cast<annotation_editor::LidarUniversalAnnotationEditorView *>(space->modeView());
    ASSERT_TRUE(universal);
    // The editing started from the saved calibration; only frame 1 moves.
    LidarCalibrationEdit saved;
    saved.parametersByFrame = windowsCalibration(0.0);
    submission->setReferenceSnapshot(saved);
    universal->submit({annotation_editor::FigurePtr(
        std::make_shared<WindowsCalibrationFigure>(windowsCalibration(0.5)))});

    ASSERT_TRUE(QTest::qWaitFor([&api] { return api.requestCount() >= 1; }, 5000));
    const auto patch = api.requests().front();
    EXPECT_EQ(patch.method, "PATCH");
    const auto entries = nlohmann::json::parse(patch.body.toStdString());
    ASSERT_EQ(entries.size(), 1u) << entries.dump();
    EXPECT_EQ(entries[0]["frame_index"], 1);
    EXPECT_EQ(entries[0]["dx"], 0.5);
    // Once saved, what was sent is the reference of the next save.
    ASSERT_TRUE(QTest::qWaitFor(
        [submission] {
            return submission->referenceSnapshot() &&
                   submission->referenceSnapshot()->parametersByFrame.at(1).positionDelta.x() ==
                       0.5;
        },
        5000));
    EXPECT_FALSE(submission->lastSubmitted());

    // A new universal editor starts without a reference.
    pageMode.changeMode(DatasetSequenceDetailPageMode::polylinesEditor);
    ASSERT_TRUE(QTest::qWaitFor(
        [space] { return space->mode() == DatasetSequenceDetailPageMode::polylinesEditor; }, 2000));
    EXPECT_FALSE(submission->referenceSnapshot());
    // The viewer goes before the repositories it was given.
    window.reset();
}

TEST_F(SequenceViewerWindowsGlTest, SpaceFramesFollowEveryFrameOnceAndChunkModeWaitsForTheLast)
{
    SEQUENCE_WINDOWS_GL_REQUIRE();
    // The later frames arrive well after the 3D space is built with the first.
    laterFrameDelayMs = 1500;
    for (const bool hideOutside : {true, false}) {
        SCOPED_TRACE(hideOutside ? "hidden outside the chunk" : "shown outside the chunk");
        SequenceViewerConfiguration configuration;
        configuration.data.pointsChunkBox =
            kestrum::common::Box3::fromCorners({-1, -1, -1}, {1, 1, 1});
        configuration.config.hidePointsOutsideChunk = hideOutside;
        auto *viewer = open(false, configuration);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        auto &frameData = viewer->frameData();
        ASSERT_TRUE(QTest::qWaitFor(
            [&frameData] {
                return frameData.spaceFrames() && frameData.spaceFrames()->approximation();
            },
            10000));
        auto *frames = frameData.spaceFrames();
        auto *approximation = frames->approximation();
        auto *loader = sequenceViewerPart<LidarSequenceDataLoaderCubit>(
            viewer->state().dataLoaders.lidarSequenceDataLoaderCubit);
        ASSERT_TRUE(loader);
        ASSERT_FALSE(loader->state().allFramesLoaded()) << "the later frames came too early";
        EXPECT_EQ(frames->approximatedFrames().size(), 1u);
        auto *chunkPoints = viewer->context().chunkPointsVisualization;
        ASSERT_TRUE(chunkPoints && frames->chunkProcessing());

        // The first frame's points inside the chunk arrive: the mode waits for the others.
        ASSERT_TRUE(QTest::qWaitFor(
            [chunkPoints] { return chunkPoints->state().chunkPointIndicesPerFrame.size() == 1; },
            5000));
        EXPECT_FALSE(chunkPoints->state().chunkPointIndicesPerFrame.begin()->second.empty());
        EXPECT_EQ(chunkPoints->state().mode, ChunkPointsVisualizationMode::map);

        ASSERT_TRUE(windowsWhenShown(*viewer));
        ASSERT_TRUE(QTest::qWaitFor(
            [chunkPoints] { return chunkPoints->state().chunkPointIndicesPerFrame.size() == 3; },
            5000));
        QCoreApplication::processEvents();
        EXPECT_EQ(chunkPoints->state().mode, hideOutside ? ChunkPointsVisualizationMode::chunk
                                                         : ChunkPointsVisualizationMode::map);
        EXPECT_EQ(frames->chunkProcessing()->processedFrames().size(), 3u);

        // Made once; the later frames added once each and staged with the other scene parts.
        EXPECT_EQ(frames->approximation(), approximation);
        EXPECT_EQ(frames->approximatedFrames().size(), 3u);
        const auto &reactors = viewer->state().stagedFramesReactors;
        EXPECT_EQ(std::count(reactors.begin(), reactors.end(),
                             viewer->state().navigationRaycasting.get()),
                  1);
        EXPECT_TRUE(QTest::qWaitFor(
            [approximation, loader] {
                const auto &loaded = loader->state().lidarSequenceData.frames();
                return std::all_of(loaded.begin(), loaded.end(), [approximation](const auto &f) {
                    return approximation->octree(f.frameKey) != nullptr;
                });
            },
            10000));
        window.reset();
    }
}

TEST_F(SequenceViewerWindowsGlTest, SpaceWithout3dDataShowsOnlyItsTwoControls)
{
    SEQUENCE_WINDOWS_GL_REQUIRE();
    withPoints = false;
    withRegions = true;
    SequenceViewerConfiguration configuration;
    configuration.data.layoutDefinition =
        kestrum::common::WindowsLayoutParamSerializer::fromParamStringFailSafe(
            QStringLiteral("[r[w|front|0.50][w|4d|0.50]]"));
    ASSERT_TRUE(configuration.data.layoutDefinition.has_value());
    auto *viewer = open(false, configuration);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto *windows = windowsWhenShown(*viewer);
    ASSERT_TRUE(windows && windows->space3d());
    auto *space = windows->space3d();
    QCoreApplication::processEvents();
    EXPECT_EQ(space->modeView(), nullptr);
    EXPECT_EQ(viewer3dIn(space), nullptr);
    QStringList controls;
    for (auto *child : space->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        controls << child->objectName();
    EXPECT_EQ(controls, (QStringList{QStringLiteral("hv-datasets-sequences-intensity-settings"),
                                     QStringLiteral("hv-datasets-sequences-isolate-box-button")}));
    // Nothing to approximate or to cut into chunks.
    EXPECT_EQ(viewer->frameData().spaceFrames(), nullptr);
    EXPECT_FALSE(viewer->state().navigationRaycasting);
}

TEST_F(SequenceViewerWindowsGlTest, IsolateBoxCardLiesOverThe3dSpaceAndOpensTheChunkThroughThePage)
{
    SEQUENCE_WINDOWS_GL_REQUIRE();
    withRegions = true;
    QString chunk;
    SequenceViewerConfiguration configuration;
    configuration.callbacks.onChunkBoxChanged = [&chunk](const QString &box) { chunk = box; };
    // The card is staff's: a user the service says is not staff never sees it.
    for (const bool staff : {false, true}) {
        SCOPED_TRACE(staff ? "staff" : "not staff");
        regionsUser = kestrum::api::User{};
        regionsUser->isStaff = staff;
        auto *viewer = open(false, configuration);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        auto *windows = windowsWhenShown(*viewer);
        ASSERT_TRUE(windows && windows->space3d() && viewer->regions());
        auto *space = windows->space3d();
        auto *button = space->findChild<SequenceViewerIsolateBoxButton *>(
            QStringLiteral("hv-datasets-sequences-isolate-box-button"));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->parentWidget(), space);
        EXPECT_TRUE(button->isHidden());
        EXPECT_EQ(window->findChildren<SequenceViewerIsolateBoxButton *>().size(), 1)
            << "one card, over the 3D space only";

        viewer->regions()->isolateBox().setBox(
            kestrum::common::Box3::fromCorners({0, 0, 0}, {2, 2, 2}));
        QCoreApplication::processEvents();
        ASSERT_EQ(button->isVisible(), staff);
        if (!staff) {
            window.reset();
            continue;
        }
        EXPECT_EQ(button->pos(),
                  QPoint((space->width() - SequenceViewerIsolateBoxButton::kWidth) / 2,
                         SequenceViewerIsolateBoxButton::kTopOffset));

        // Another page mode puts its view in the space: the controls stay on top of it.
        pageMode.changeMode(DatasetSequenceDetailPageMode::editorCuboid);
        ASSERT_TRUE(QTest::qWaitFor(
            [space] { return space->mode() == DatasetSequenceDetailPageMode::editorCuboid; },
            2000));
        ASSERT_TRUE(space->modeView());
        const auto children = space->children();
        EXPECT_GT(children.indexOf(button), children.indexOf(space->modeView()));
        auto *intensity =
            space->findChild<QWidget *>(QStringLiteral("hv-datasets-sequences-intensity-settings"));
        ASSERT_TRUE(intensity);
        EXPECT_GT(children.indexOf(intensity), children.indexOf(space->modeView()));

        auto *openChunk = button->findChild<QWidget *>(
            QStringLiteral("hv-datasets-sequences-isolate-box-open-chunk"));
        ASSERT_TRUE(openChunk);
        QTest::mouseClick(openChunk, Qt::LeftButton, {}, openChunk->rect().center());
        EXPECT_TRUE(QTest::qWaitFor([&chunk] { return !chunk.isEmpty(); }, 2000));
        EXPECT_EQ(chunk, QStringLiteral("0.0:0.0:0.0:2.0:2.0:2.0"));
    }
}

TEST_F(SequenceViewerWindowsGlTest, ObjectsGridGoesToAFrameAndSubmitsThroughTheCuboidEditor)
{
    SEQUENCE_WINDOWS_GL_REQUIRE();
    withRegions = true;
    regionsUser = kestrum::api::User{};
    regionsUser->isStaff = true;
    std::optional<SequenceObjectsGridInputs> grid;
    objectsGrid = [&grid](const SequenceObjectsGridInputs &inputs, QWidget *parent) -> QWidget * {
        grid = inputs;
        return new QLabel(QStringLiteral("grid"), parent);
    };
    std::vector<std::set<CuboidGridViewColumn>> reportedColumns;
    SequenceViewerConfiguration configuration;
    configuration.config.editorLayoutType = EditorLayoutType::cuboidsGrid;
    configuration.initialState.cuboidGridColumnVisibility =
        std::set<CuboidGridViewColumn>{CuboidGridViewColumn::projections};
    configuration.callbacks.onCuboidGridColumnVisibilityChanged =
        [&reportedColumns](const std::set<CuboidGridViewColumn> &columns) {
            reportedColumns.push_back(columns);
        };
    auto *viewer = open(false, configuration);
    auto *snackbars = kestrum::ui_kit::UIKitSnackbarHost::install(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(windowsWhenShown(*viewer));
    ASSERT_TRUE(QTest::qWaitFor([&grid] { return grid.has_value(); }, 5000));
    auto &state = viewer->state();
    auto *layout = state.layout.multiWindowLayoutController.get();
    ASSERT_TRUE(layout);
    const QString gridId = QStringLiteral("cuboidGrid");
    ASSERT_TRUE(layout->isFullScreen(gridId));
    auto *gridView =
        window->findChild<QLabel *>(QStringLiteral("hv-datasets-sequences-objects-grid"));
    ASSERT_TRUE(gridView);
    EXPECT_EQ(gridView->text(), QStringLiteral("grid"));

    // What the grid is given.
    EXPECT_NEAR(grid->cameraRotationDelta.yaw, std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(grid->cameraRotationDelta.pitch, 0);
    EXPECT_EQ(grid->initialColumnVisibility,
              (std::set<CuboidGridViewColumn>{CuboidGridViewColumn::projections}));
    grid->onColumnVisibilityChanged({CuboidGridViewColumn::cameraViews});
    ASSERT_EQ(reportedColumns.size(), 1u);

    // Going to a frame shows it and leaves the grid for the windows.
    auto *loader = sequenceViewerPart<LidarSequenceDataLoaderCubit>(
        state.dataLoaders.lidarSequenceDataLoaderCubit);
    const auto target = loader->state().lidarSequenceData.frames().back().frameKey;
    grid->onGoToFrame(target);
    auto &selection = *state.frameNavigation.frameSelectionController;
    EXPECT_TRUE(QTest::qWaitFor(
        [&selection, &target] {
            const auto &frame = selection.state().selectedFrameState.frame();
            return frame && frame->frameKey == target;
        },
        2000));
    EXPECT_FALSE(layout->isFullScreen(gridId));
    EXPECT_EQ(state.layout.editorLayoutCubit->state().editorLayoutType, EditorLayoutType::windows);

    // Submitted work goes through the cuboid editor's submission; its answers are snackbars.
    auto submitter = std::make_unique<WindowsGridSubmitter>();
    auto *answers = submitter.get();
    state.cuboidEditor.initialize(std::move(submitter));
    state.cuboidEditor.updateBaselineIfNeeded({}, true);
    struct SubmitCase
    {
        const char *name;
        std::optional<QString> failure;
        bool changed;
        std::optional<QString> message;
        kestrum::ui_kit::KsFeedbackVariant variant;
    };
    const std::vector<SubmitCase> cases = {
        {"nothing changed", std::nullopt, false, QStringLiteral("No modifications to submit"),
         kestrum::ui_kit::KsFeedbackVariant::warning},
        {"the submission fails", QStringLiteral("storage is down"), false,
         QStringLiteral("Error: storage is down"), kestrum::ui_kit::KsFeedbackVariant::error},
        {"changes sent", std::nullopt, true, std::nullopt,
         kestrum::ui_kit::KsFeedbackVariant::success},
    };
    for (const auto &submit : cases) {
        SCOPED_TRACE(submit.name);
        snackbars->hideCurrent();
        answers->failure = submit.failure;
        answers->changed = submit.changed;
        const int calls = answers->calls;
        grid->onWorkSubmitted({});
        EXPECT_EQ(answers->calls, calls + 1);
        if (!submit.message) {
            EXPECT_EQ(snackbars->current(), nullptr);
            continue;
        }
        ASSERT_TRUE(snackbars->current());
        EXPECT_EQ(snackbars->current()->message(), *submit.message);
        EXPECT_EQ(snackbars->current()->variant(), submit.variant);
    }
}

TEST_F(SequenceViewerWindowsGlTest, TKeyTurnsTheCameraToTheSelectedCuboid)
{
    SEQUENCE_WINDOWS_GL_REQUIRE();
    auto *viewer = open(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(windowsWhenShown(*viewer));
    auto *playback = viewer->playback();
    auto *controller = sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
        viewer->state().viewer3dControllerCubit);
    ASSERT_TRUE(playback && controller);
    WindowsFocusEditor editor;
    SequenceEditorCuboidTool tool(editor, focusOnCuboidInViewer(viewer->state()));
    playback->setCuboidTool(&tool);
    const QKeyEvent keyT(QEvent::KeyPress, Qt::Key_T, Qt::NoModifier, QStringLiteral("t"));
    // The viewer's page-wide keys, as the page hands them on.
    ASSERT_TRUE(playback->keyListener());
    const auto pressT = [playback, &keyT] { return playback->keyListener()->onKeyEvent(keyT); };

    // No cuboid tool, or one without a cuboid: T is left to others and the camera stays.
    const auto cameraBefore = controller->state().cameraState;
    EXPECT_EQ(pressT(), KeyEventResult::ignored);
    editor.showTool(annotation_editor::FigureToolStatePtr(
        std::make_shared<WindowsCuboidToolState>(std::nullopt)));
    EXPECT_EQ(pressT(), KeyEventResult::ignored);
    EXPECT_EQ(controller->state().cameraState.position, cameraBefore.position);

    kestrum::common::pointcloud::PointCloudCuboid::Fields fields;
    fields.px = 12;
    fields.py = -3;
    fields.pz = 1;
    fields.dx = 2;
    fields.dy = 4;
    fields.dz = 1;
    editor.showTool(annotation_editor::FigureToolStatePtr(std::make_shared<WindowsCuboidToolState>(
        kestrum::common::pointcloud::PointCloudCuboid(fields))));
    std::vector<annotation_editor::CameraState> published;
    QObject probe;
    controller->listen(&probe,
                       [&published](const annotation_editor::Viewer3dControllerCubitState &s) {
                           published.push_back(s.cameraState);
                       });
    const auto rotationBefore = controller->state().cameraState.rotation;
    EXPECT_EQ(pressT(), KeyEventResult::handled);
    // Twice the longest side (4) behind the cuboid along x and above it, looking down at it.
    const double pitch = -std::numbers::pi / 8;
    const Eigen::Vector3d expected =
        Eigen::Vector3d(12, -3, 1) + 8 * Eigen::Vector3d(-std::cos(pitch), 0, -std::sin(pitch));
    const auto &camera = controller->state().cameraState;
    EXPECT_LT((camera.position - expected).norm(), 1e-4) << camera.position.transpose();
    EXPECT_NEAR(camera.rotation.pitch, pitch, 1e-9);
    EXPECT_NEAR(camera.rotation.yaw, 0, 1e-12);
    // The position is set first, with the rotation still the old one.
    QCoreApplication::processEvents();
    ASSERT_FALSE(published.empty());
    EXPECT_LT((published.front().position - expected).norm(), 1e-4);
    EXPECT_EQ(published.front().rotation, rotationBefore);
    playback->setCuboidTool(nullptr);
}

} // namespace
} // namespace halvane::sequences
