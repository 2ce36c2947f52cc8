// The sequence viewer in a window, over frames served from 127.0.0.1: the loading indicator
// giving way to the window layout, the first frame and the camera, hidden frames, a tracked
// object's frame, failed frames with their dialog and retry, the storage-origin notice, the
// usage event, and release while loading.

#include "halvane/datasets/tests_gl/datasets_sequence_viewer_real_parts_support.h"

#include "halvane/common/notifications/ks_notification_bloc.h"
#include "halvane/datasets/sequences/cubit/ground_reconstruction_cubit.h"
#include "halvane/datasets/sequences/data/ground_klg.h"
#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"
#include "halvane/common/notifications/notifications.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_body.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_failed_frames_dialog.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_loading_indicator.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/i18n/s.h"

#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/localizations/locale.h>
#include <kestrum_api/extensions/swagger.h>
#include <kestrum_common/ground/ground_surface.h>
#include <kestrum_common/utils/http_client.h>
#include <kestrum_ui_kit/buttons/ui_kit_button.h>
#include <kestrum_ui_kit/dialogs/ks_snackbar.h>
#include <kestrum_ui_kit/dialogs/ui_kit_snackbar.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QNetworkAccessManager>
#include <QMutex>

#include <atomic>
#include <numbers>
#include <set>

namespace halvane::sequences {
namespace {

using testing_support::HttpRequest;
using testing_support::HttpResponse;
using testing_support::HttpTestServer;

const std::vector<float> kViewerTestPoints = {1.0f, 2.0f, 3.0f, -4.0f, 0.5f, 8.0f};

// Runs the event loop for a while, so that queued deliveries and late answers arrive.
void viewerTestSpin(int milliseconds)
{
    (void)testing_support::waitUntil([] { return false; }, milliseconds);
}

// Frames whose numbers are in `failing` answer 404 until `healed`; frame 0 is turned by a
// quarter turn about z at (10, 20, 1).
struct ViewerTestStorage
{
    ViewerTestStorage()
    {
        server.setHandler([this](const HttpRequest &request) {
            const int number = viewer_parts_test::storedFrameNumber(request);
            {
                QMutexLocker lock(&mutex);
                if (failing.contains(number)) {
                    // Failures settle after the frames that load.
                    auto missing = HttpResponse::text(404, "missing");
                    missing.delayMs = 2 * laterFramesDelayMs;
                    return missing;
                }
            }
            const Eigen::Quaterniond heading =
                number == 0 ? Eigen::Quaterniond(
                                  Eigen::AngleAxisd(std::numbers::pi / 2, Eigen::Vector3d::UnitZ()))
                            : Eigen::Quaterniond::Identity();
            auto response = viewer_parts_test::storedPointFile(viewer_parts_test::posedPointFile(
                kViewerTestPoints, Eigen::Vector3d(10, 20, 1), heading));
            if (number != 0)
                response.delayMs = laterFramesDelayMs;
            return response;
        });
    }
    void setFailing(std::set<int> numbers)
    {
        QMutexLocker lock(&mutex);
        failing = std::move(numbers);
    }

    HttpTestServer server;
    QMutex mutex;
    std::set<int> failing;
    // Makes frame 0 the first to arrive: the viewer selects the first frame that arrives.
    std::atomic<int> laterFramesDelayMs = 0;
};

struct ViewerWidgetFixture
{
    ViewerWidgetFixture()
    {
        S::load(kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
        Notifications::install(&window, &notifications);
        window.resize(900, 600);
    }

    SequenceViewerWidget &open(std::vector<frame_loader_test::FrameSpec> specs,
                               SequenceViewerConfiguration configuration = {},
                               SequenceViewerUser user = {true, false, false},
                               std::int64_t totalPoints = 1000)
    {
        auto sequence = frame_loader_test::sequenceOf(specs);
        auto fields = sequence->fields();
        fields.totalPoints = totalPoints;
        fields.groundUrl = groundUrl;
        SequenceViewerWidget::Options options;
        options.services = services.services();
        options.with3dCanvas = false; // no GL view offscreen
        options.environment.user = user;
        options.environment.releaseTrace =
            SequenceViewerReleaseTrace([this](const QString &part) { released << part; });
        options.frameData.trackEvent = [this](const QString &name,
                                              const kestrum::api::JsonObject &properties) {
            events.emplace_back(name, properties.json());
        };
        options.frameData.webOrigin = QStringLiteral("https://app.example");
        options.frameData.parseExportSnippetCuboids = parseCuboids;
        options.frameData.sequenceRepository = sequenceRepository;
        viewer = new SequenceViewerWidget(std::make_shared<const SequenceDetail>(std::move(fields)),
                                          std::move(configuration), std::move(options), &window);
        viewer->resize(window.size());
        window.show();
        return *viewer;
    }

    [[nodiscard]] LidarSequenceDataLoaderCubit *loader() const
    {
        return sequenceViewerPart<LidarSequenceDataLoaderCubit>(
            viewer->state().dataLoaders.lidarSequenceDataLoaderCubit);
    }
    [[nodiscard]] kestrum::common::FrameSelectionAndVisibilityControllerCubit &selection() const
    {
        return *viewer->state().frameNavigation.frameSelectionController;
    }
    [[nodiscard]] std::optional<int> selectedIndex() const
    {
        const auto &frame = selection().state().selectedFrameState.frame();
        return frame ? std::optional<int>(frame->index) : std::nullopt;
    }
    // All frames settled and the viewer has seen the last state.
    bool waitForLoadingEnd(int frames, int timeoutMs = 20000) const
    {
        const bool ended = testing_support::waitUntil(
            [this, frames] {
                auto *frameLoader = loader();
                return frameLoader &&
                       frameLoader->state().frameLoadStatuses.size() == std::size_t(frames) &&
                       frameLoader->state().allFramesLoaded() && !frameLoader->isLoading();
            },
            timeoutMs);
        viewerTestSpin(100);
        return ended;
    }

    viewer_parts_test::ViewerPartsServices services;
    kestrum::core::ManualClock notificationClock;
    KsNotificationBloc notifications{notificationClock};
    QWidget window;
    SequenceViewerWidget *viewer = nullptr;
    QStringList released;
    std::vector<std::pair<QString, nlohmann::ordered_json>> events;
    std::function<kestrum::common::CuboidsByFrameKey(const kestrum::common::LidarSequence &)>
        parseCuboids;
    std::optional<QString> groundUrl;
    DatasetSequenceRepository *sequenceRepository = nullptr;
};

TEST(SequenceViewerWidget, LoadingGivesWayToTheLayoutWithTheFirstFrameSelectedAndTheCameraPlaced)
{
    ViewerTestStorage storage;
    storage.laterFramesDelayMs = 200;
    ViewerWidgetFixture fixture;
    SequenceViewerConfiguration configuration;
    configuration.initialState.cameraPosition = QVector3D(1, 2, 3);
    auto &viewer = fixture.open(viewer_parts_test::storedFrames(storage.server, 4), configuration);
    EXPECT_EQ(viewer.body()->currentPage(), viewer.body()->loadingIndicator());

    ASSERT_TRUE(fixture.waitForLoadingEnd(4));
    EXPECT_EQ(viewer.body()->currentPage(), viewer.body()->layoutView());
    EXPECT_EQ(viewer.body()->layoutView()->objectName(),
              QStringLiteral("hv-datasets-sequences-window-layout"));
    EXPECT_EQ(fixture.selectedIndex(), 0);

    auto *controller = sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
        viewer.state().viewer3dControllerCubit);
    ASSERT_TRUE(controller);
    viewerTestSpin(50);
    const auto &camera = controller->state().cameraState;
    // Only the position was given: it stays; the rotation comes from frame 0's heading.
    EXPECT_TRUE(camera.position.isApprox(Eigen::Vector3d(1, 2, 3)));
    EXPECT_NEAR(camera.rotation.yaw, std::numbers::pi / 2, 1e-6);
    EXPECT_TRUE(fixture.events.size() == 1);
}

TEST(SequenceViewerWidget, FramesOpenedHiddenStayHiddenExceptTheSelectedOne)
{
    ViewerTestStorage storage;
    ViewerWidgetFixture fixture;
    SequenceViewerConfiguration configuration;
    configuration.initialState.hiddenFrames = {1, 3, 5};
    configuration.initialState.frameIndex = 3;
    fixture.open(viewer_parts_test::storedFrames(storage.server, 7), configuration);
    ASSERT_TRUE(fixture.waitForLoadingEnd(7));

    EXPECT_EQ(fixture.selectedIndex(), 3);
    const auto hidden =
        fixture.selection().state().frameVisibilityState.hiddenFramesSequenceIndices();
    const std::set<int> hiddenSet(hidden.begin(), hidden.end());
    EXPECT_TRUE(hiddenSet.contains(1));
    EXPECT_TRUE(hiddenSet.contains(5));
    EXPECT_FALSE(hiddenSet.contains(3));
}

TEST(SequenceViewerWidget, ATrackedObjectFirstPresentAtFrame12SelectsFrame12OnceAllFramesAreIn)
{
    ViewerTestStorage storage;
    ViewerWidgetFixture fixture;
    const QUuid tracked = QUuid::createUuid();
    fixture.parseCuboids = [tracked](const kestrum::common::LidarSequence &sequence) {
        kestrum::common::CuboidsByFrameKey cuboids;
        for (const auto &frame : sequence.frames()) {
            if (frame.index < 12)
                continue;
            nlohmann::ordered_json json = {
                {"objectId", tracked.toString(QUuid::WithoutBraces).toStdString()}};
            cuboids[frame.frameKey].push_back(
                kestrum::common::PointCloudCuboidJson::fromJson(json));
        }
        return cuboids;
    };
    SequenceViewerConfiguration configuration;
    configuration.initialState.cuboidTrackingUid = tracked;
    configuration.initialState.frameIndex = 0;
    fixture.open(viewer_parts_test::storedFrames(storage.server, 16), configuration);
    ASSERT_TRUE(fixture.waitForLoadingEnd(16));
    EXPECT_EQ(fixture.selectedIndex(), 12);
    EXPECT_EQ(fixture.viewer->state().selectedFrameIndex, 12);
}

TEST(SequenceViewerWidget, ThreeOfAHundredFailingOpenTheDialogWithRangesAndRetryLoadsThem)
{
    ViewerTestStorage storage;
    storage.setFailing({7, 8, 40});
    ViewerWidgetFixture fixture;
    fixture.open(viewer_parts_test::storedFrames(storage.server, 100));
    ASSERT_TRUE(fixture.waitForLoadingEnd(100, 60000));
    ASSERT_TRUE(testing_support::waitUntil(
        [&fixture] { return fixture.viewer->frameData().failedFramesDialog() != nullptr; }));
    auto *dialog = fixture.viewer->frameData().failedFramesDialog();
    EXPECT_EQ(dialog->form(), SequenceViewerFailedFramesDialog::Form::failed);
    EXPECT_EQ(dialog->title(), QStringLiteral("3 of 100 frames failed to load"));
    EXPECT_EQ(dialog->detail(), QStringLiteral("Failed frames: 7-8,40"));
    ASSERT_EQ(fixture.events.size(), 1u);
    EXPECT_EQ(fixture.events[0].second["error_count"], 3);

    storage.setFailing({});
    storage.laterFramesDelayMs = 300; // long enough to see the retrying form
    QPointer<SequenceViewerFailedFramesDialog> guard(dialog);
    auto *retry = dialog->findChild<kestrum::ui_kit::UIKitButton *>(
        QStringLiteral("hv-datasets-sequences-failed-frames-dialog-retry-button"));
    ASSERT_TRUE(retry);
    retry->options().onPressed();
    ASSERT_TRUE(testing_support::waitUntil([&guard] {
        return guard && guard->form() == SequenceViewerFailedFramesDialog::Form::retrying;
    }));
    EXPECT_EQ(guard->title(), QStringLiteral("Retrying 3 frames..."));
    // Every frame in: the done form, then the dialog closes itself.
    ASSERT_TRUE(
        testing_support::waitUntil([&guard] { return !guard || !guard->isVisible(); }, 20000));
    EXPECT_EQ(fixture.loader()->state().failedFrameCount(), 0);
    EXPECT_EQ(fixture.loader()->state().frameLoadStatuses.count(FrameLoadStatus::success), 100);
    // The dialog opens once per page; the usage event was sent once.
    viewerTestSpin(200);
    EXPECT_TRUE(!fixture.viewer->frameData().failedFramesDialog() ||
                !fixture.viewer->frameData().failedFramesDialog()->isVisible());
    EXPECT_EQ(fixture.events.size(), 1u);
}

TEST(SequenceViewerFailedFramesDialog, RetryingFormCountsThePendingFramesWithTheProgress)
{
    ViewerTestStorage storage;
    ViewerWidgetFixture fixture;
    fixture.open(viewer_parts_test::storedFrames(storage.server, 1));
    ASSERT_TRUE(fixture.waitForLoadingEnd(1));
    SequenceViewerFailedFramesDialog dialog(*fixture.loader(), &fixture.window);
    LidarSequenceDataLoaderState state;
    for (int i = 0; i < 5; ++i)
        state.frameLoadStatuses.set(frame_loader_test::frameKeyAt(i),
                                    i < 3 ? FrameLoadStatus::pending : FrameLoadStatus::success);
    state.progress = 0.4;
    dialog.render(state);
    EXPECT_EQ(dialog.form(), SequenceViewerFailedFramesDialog::Form::retrying);
    EXPECT_EQ(dialog.title(), QStringLiteral("Retrying 3 frames..."));
}

TEST(SequenceViewerWidget, AStorageRefusingWithoutAnswerGivesTheCorsNoticeAndNoDialog)
{
    QUrl refused;
    {
        HttpTestServer closed;
        refused = closed.url(QStringLiteral("/seq/frame-0.klp.gz"));
    }
    std::vector<frame_loader_test::FrameSpec> specs;
    for (int i = 0; i < 3; ++i)
        specs.push_back({refused.resolved(QUrl(QStringLiteral("frame-%1.klp.gz").arg(i)))});
    ViewerWidgetFixture fixture;
    fixture.open(specs);
    ASSERT_TRUE(fixture.waitForLoadingEnd(3));
    ASSERT_TRUE(testing_support::waitUntil(
        [&fixture] { return !fixture.notifications.state().notifications.empty(); }));
    const auto &notice = fixture.notifications.state().notifications.front();
    EXPECT_EQ(notice.title, QStringLiteral("S3 CORS Configuration Error"));
    EXPECT_TRUE(notice.message.startsWith(QStringLiteral("All 3 frames failed")));
    EXPECT_TRUE(notice.message.contains(QStringLiteral("https://app.example")));
    viewerTestSpin(200);
    EXPECT_FALSE(fixture.viewer->frameData().failedFramesDialog());
}

TEST(SequenceViewerWidget, ThePerformanceEventCarriesTheErrorCountEvenWhenItIsZero)
{
    ViewerTestStorage storage;
    ViewerWidgetFixture fixture;
    SequenceViewerConfiguration configuration;
    configuration.data.datasetId =
        kestrum::common::DatasetId{QStringLiteral("acme"), QStringLiteral("drive")};
    fixture.open(viewer_parts_test::storedFrames(storage.server, 3), configuration);
    ASSERT_TRUE(fixture.waitForLoadingEnd(3));
    ASSERT_EQ(fixture.events.size(), 1u);
    const auto &[name, properties] = fixture.events[0];
    EXPECT_EQ(name, QStringLiteral("sequence_load_performance"));
    ASSERT_TRUE(properties.contains("error_count"));
    EXPECT_EQ(properties["error_count"], 0);
    EXPECT_EQ(properties["dataset_id"], "acme/drive");
    EXPECT_EQ(QString::fromStdString(properties["sequence_uid"].get<std::string>()),
              fixture.viewer->state().sequence().fields().uid.toString(QUuid::WithoutBraces));
    auto keys = properties.items().begin();
    EXPECT_EQ(keys.key(), "sequence_uid");
}

TEST(SequenceViewerWidget, OpensWithoutAUserWithout3dDataAndWithALayoutNamingAMissingCamera)
{
    ViewerTestStorage storage;
    storage.laterFramesDelayMs = 200; // frame 0 arrives first
    ViewerWidgetFixture fixture;
    SequenceViewerConfiguration configuration;
    configuration.data.layoutDefinition =
        kestrum::common::WindowsLayoutParamSerializer::fromParamStringFailSafe(
            QStringLiteral("[r[w|NoSuchCamera|0.50][w|4d|0.50]]"));
    ASSERT_TRUE(configuration.data.layoutDefinition);
    auto &viewer = fixture.open(viewer_parts_test::storedFrames(storage.server, 3), configuration,
                                SequenceViewerUser{}, 0);
    ASSERT_TRUE(fixture.waitForLoadingEnd(3));
    EXPECT_EQ(viewer.body()->currentPage(), viewer.body()->layoutView());
    EXPECT_EQ(fixture.selectedIndex(), 0);
    EXPECT_EQ(fixture.services.texturePool.retained, 0);
}

TEST(SequenceViewerWidget, AViewerClosedWhileLoadingReleasesInOrderAndDropsLateFrames)
{
    ViewerTestStorage storage;
    storage.server.setHandler([](const HttpRequest &) {
        auto response =
            viewer_parts_test::storedPointFile(frame_loader_test::pointFile(kViewerTestPoints));
        response.delayMs = 300;
        return response;
    });
    ViewerWidgetFixture fixture;
    fixture.open(viewer_parts_test::storedFrames(storage.server, 4));
    ASSERT_TRUE(fixture.viewer->componentsCreated());
    delete fixture.viewer;
    fixture.viewer = nullptr;
    EXPECT_TRUE(fixture.released.contains(QStringLiteral("lidarSequenceDataLoaderCubit")));
    EXPECT_LT(fixture.released.indexOf(QStringLiteral("frameSelectionController")),
              fixture.released.indexOf(QStringLiteral("lidarSequenceDataLoaderCubit")));
    // Answers arriving now find nobody.
    viewerTestSpin(800);
    EXPECT_TRUE(fixture.events.empty());
}

TEST(SequenceViewerWidget, ALastFrameThatFailsStillEndsTheLoadingWithTheHealthSnackbar)
{
    // The last state adds no frame: the loading ends all the same.
    ViewerTestStorage storage;
    storage.laterFramesDelayMs = 150;
    storage.setFailing({2});
    ViewerWidgetFixture fixture;
    auto *snackbars = kestrum::ui_kit::UIKitSnackbarHost::install(&fixture.window);
    fixture.open(viewer_parts_test::storedFrames(storage.server, 3));
    ASSERT_TRUE(fixture.waitForLoadingEnd(3));
    ASSERT_TRUE(snackbars->current());
    EXPECT_EQ(snackbars->current()->variant(), kestrum::ui_kit::KsFeedbackVariant::error);
}

TEST(SequenceViewerWidget, TheSavedGroundIsAppliedHiddenAndStaleUnderAnotherCalibration)
{
    ViewerTestStorage storage;
    const auto surface = std::make_shared<const kestrum::common::GroundSurface>(
        2, 2, 0.0, 0.0, 1.0,
        std::make_shared<const kestrum::common::GroundSurface::Heights>(
            kestrum::common::GroundSurface::Heights{0.1f, 0.2f, 0.3f, 0.4f}));
    storage.server.route("GET", "/ground.klg",
                         HttpResponse::text(200, ground_klg::encode(*surface, "older-stamp"),
                                            "application/octet-stream"));
    QNetworkAccessManager network;
    kestrum::api::Swagger swagger{network, storage.server.url(QStringLiteral("/api")), {}};
    kestrum::common::HttpClient storageClient;
    DatasetSequenceRepository repository{swagger, storageClient};
    ViewerWidgetFixture fixture;
    fixture.groundUrl = storage.server.url(QStringLiteral("/ground.klg")).toString();
    fixture.sequenceRepository = &repository;
    fixture.open(viewer_parts_test::storedFrames(storage.server, 2));
    ASSERT_TRUE(fixture.waitForLoadingEnd(2));
    auto &ground = *fixture.viewer->state().groundReconstructionCubit;
    ASSERT_TRUE(
        testing_support::waitUntil([&ground] { return ground.state().surface != nullptr; }));
    EXPECT_EQ(ground.state().surface->cols(), 2);
    EXPECT_TRUE(ground.state().stale);
    EXPECT_FALSE(ground.state().visible);
    EXPECT_EQ(ground.state().savedCalibrationStamp, QStringLiteral("older-stamp"));
}

TEST(SequenceViewerWidget, AViewerNeverShownCreatesNoComponents)
{
    ViewerTestStorage storage;
    ViewerWidgetFixture fixture;
    auto sequence =
        frame_loader_test::sequenceOf(viewer_parts_test::storedFrames(storage.server, 2));
    QStringList released;
    {
        SequenceViewerWidget::Options options;
        options.services = fixture.services.services();
        options.with3dCanvas = false;
        options.environment.releaseTrace =
            SequenceViewerReleaseTrace([&released](const QString &part) { released << part; });
        SequenceViewerWidget viewer(sequence, {}, std::move(options));
        EXPECT_FALSE(viewer.componentsCreated());
    }
    EXPECT_FALSE(released.contains(QStringLiteral("lidarSequenceDataLoaderCubit")));
    EXPECT_TRUE(released.contains(QStringLiteral("groundMeshManager")));
    EXPECT_EQ(storage.server.requestCount(), 0);
}

} // namespace
} // namespace halvane::sequences
