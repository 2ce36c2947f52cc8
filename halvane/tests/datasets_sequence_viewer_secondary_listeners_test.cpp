#include "halvane/datasets/sequences/view/config/sequence_viewer_configuration.h"
#include "halvane/datasets/sequences/view/listeners/sequence_listener_table.h"
#include "halvane/datasets/sequences/view/listeners/sequence_secondary_listeners.h"

#include <kestrum_api/models/user.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/lidar/lidar_sequence.h>
#include <kestrum_core/time/clock.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <limits>

namespace {

using annotation_editor::Viewer3dControllerCubitState;
using kestrum::common::LidarFrameKey;
using namespace std::chrono_literals;

// Publishes what the test gives it, like the 3D view's controller would.
class PublishingViewer3dHolder final : public kestrum::core::Cubit<Viewer3dControllerCubitState>
{
public:
    PublishingViewer3dHolder() : Cubit(Viewer3dControllerCubitState{}) {}
    void publish(const Viewer3dControllerCubitState &state) { emit(state); }
};

LidarFrameKey listenerFrameKey(int index)
{
    return {QStringLiteral("l%1").arg(index), index};
}

struct SecondaryListenersFixture
{
    SecondaryListenersFixture()
    {
        std::vector<kestrum::common::LidarFrame> loaded;
        for (int i = 0; i < 3; ++i) {
            loaded.push_back(kestrum::common::LidarFrame::withKey(listenerFrameKey(i)));
        }
        selection = std::make_unique<kestrum::common::FrameSelectionAndVisibilityControllerCubit>(
            std::vector<LidarFrameKey>{}, kestrum::common::IndicesInclusiveRange{0, 2});
        selection->onLoadedFramesChanged(std::make_shared<const kestrum::common::LidarSequence>(
                                             loaded, kestrum::common::IndicesInclusiveRange{0, 2}),
                                         std::nullopt);
        selection->goToFrameWithKey(listenerFrameKey(0));

        callbacks.onFrameChanged = [this](int frame) { frames.push_back(frame); };
        callbacks.onCameraStateChanged = [this](const annotation_editor::CameraState &camera) {
            cameraReports.push_back({clock.monotonicMs(), camera.position.x()});
        };
        callbacks.onLidarPointScaleChanged = [this](double scale) { scales.push_back(scale); };
        callbacks.onHiddenFramesChanged = [this](const std::vector<int> &hidden) {
            hiddenReports.push_back(hidden);
        };
        callbacks.onCuboidVisibilityChanged = [this](bool visible) {
            cuboidReports.push_back(visible);
        };
        callbacks.onLabelsVisibilityChanged = [this](const std::map<int, bool> &visible) {
            labelReports.push_back(visible);
        };
        listeners.install(
            table, {viewer3d, *selection, &cuboids, &categories}, callbacks,
            {[this](const auto &frame) { selectedChanges.push_back(frame.has_value()); },
             [this] { ++activity; }});
    }

    void settle(std::chrono::milliseconds time)
    {
        QCoreApplication::processEvents();
        clock.advance(time);
        QCoreApplication::processEvents();
    }

    kestrum::core::ManualClock clock;
    PublishingViewer3dHolder viewer3d;
    std::unique_ptr<kestrum::common::FrameSelectionAndVisibilityControllerCubit> selection;
    halvane::sequences::CuboidVisiblityCubit cuboids;
    annotation_editor::SegmentationCategoriesVisibilityCubit categories{
        {{1, annotation_editor::SegmentationCategoryVisibility::visible},
         {2, annotation_editor::SegmentationCategoryVisibility::visible}}};
    halvane::sequences::SequenceViewerCallbacks callbacks;
    halvane::sequences::SequenceListenerTable table;
    halvane::sequences::SequenceSecondaryListeners listeners{clock};

    std::vector<int> frames;
    std::vector<std::pair<qint64, double>> cameraReports;
    std::vector<double> scales;
    std::vector<std::vector<int>> hiddenReports;
    std::vector<bool> cuboidReports;
    std::vector<std::map<int, bool>> labelReports;
    std::vector<bool> selectedChanges;
    int activity = 0;
};

TEST(SequenceSecondaryListeners, OrbitingReportsTheCameraOnceAfterItStops)
{
    SecondaryListenersFixture fixture;
    auto state = fixture.viewer3d.state();
    for (int step = 1; step <= 60; ++step) { // one second at 60 Hz
        state.cameraState.position.x() = step;
        fixture.viewer3d.publish(state);
        fixture.settle(16ms);
    }
    EXPECT_TRUE(fixture.cameraReports.empty());
    const qint64 stoppedAt = fixture.clock.monotonicMs() - 16;
    fixture.settle(100ms);
    ASSERT_EQ(fixture.cameraReports.size(), 1u);
    EXPECT_EQ(fixture.cameraReports[0].first, stoppedAt + 100);
    EXPECT_EQ(fixture.cameraReports[0].second, 60) << "the last camera state";
    EXPECT_EQ(fixture.activity, 60) << "every controller state is activity";
}

TEST(SequenceSecondaryListeners, PointScaleReportsAreDebouncedAndNaNAlwaysDiffers)
{
    SecondaryListenersFixture fixture;
    auto state = fixture.viewer3d.state();
    state.lidarPointScale = 2;
    fixture.viewer3d.publish(state);
    fixture.settle(50ms);
    state.lidarPointScale = 3;
    fixture.viewer3d.publish(state);
    fixture.settle(100ms);
    EXPECT_EQ(fixture.scales, (std::vector<double>{3}));

    state.lidarPointScale = std::numeric_limits<double>::quiet_NaN();
    fixture.viewer3d.publish(state);
    fixture.settle(100ms);
    ASSERT_EQ(fixture.scales.size(), 2u);
    EXPECT_TRUE(std::isnan(fixture.scales[1]));
}

TEST(SequenceSecondaryListeners, FrameReportsAndHiddenFrames)
{
    SecondaryListenersFixture fixture;
    fixture.selection->goToFrameWithKey(listenerFrameKey(2));
    fixture.settle(0ms);
    fixture.selection->clear();
    fixture.settle(100ms);
    ASSERT_GE(fixture.frames.size(), 2u);
    EXPECT_EQ(fixture.frames.front(), 2);
    EXPECT_EQ(fixture.frames.back(), -1) << "nothing selected";
    EXPECT_EQ(fixture.selectedChanges, (std::vector<bool>{true, false}));

    fixture.hiddenReports.clear();
    fixture.selection->showAllFrames();
    fixture.settle(10ms);
    fixture.selection->hideFrame(listenerFrameKey(1));
    fixture.settle(100ms);
    EXPECT_EQ(fixture.hiddenReports, (std::vector<std::vector<int>>{{1}}))
        << "one report, the last";
}

TEST(SequenceSecondaryListeners, CuboidVisibilityReportsOnlyChanges)
{
    SecondaryListenersFixture fixture;
    fixture.cuboids.show();
    fixture.settle(0ms);
    fixture.cuboids.toggle();
    fixture.settle(0ms);
    EXPECT_EQ(fixture.cuboidReports, (std::vector<bool>{true, false}));
}

TEST(SequenceSecondaryListeners, CategoryVisibilityReachesTheHost)
{
    SecondaryListenersFixture fixture;
    fixture.categories.isolateCategory(2);
    fixture.settle(0ms);
    ASSERT_EQ(fixture.labelReports.size(), 1u);
    EXPECT_EQ(fixture.labelReports[0], (std::map<int, bool>{{1, false}, {2, true}}));
}

TEST(SequenceSecondaryListeners, WhoSeesLabels)
{
    using kestrum::common::SequenceStatus;
    const auto user = [](std::optional<bool> staff, std::optional<kestrum::api::UserType> type,
                         std::vector<QString> groups = {}) {
        kestrum::api::User made;
        made.isStaff = staff;
        made.type = type;
        made.groups = std::move(groups);
        return made;
    };
    const auto customer = user(false, kestrum::api::UserType::customer);
    const auto customerInGroup =
        user(false, kestrum::api::UserType::customer, {QStringLiteral("HV-LIDAR-EOL-labels")});
    const auto staff = user(true, std::nullopt);
    const auto coworker = user(false, kestrum::api::UserType::coworker);
    const auto other = user(false, std::nullopt);
    const struct
    {
        const char *name;
        const kestrum::api::User *user;
        SequenceStatus status;
        bool shown;
    } cases[] = {
        {"nobody signed in", nullptr, SequenceStatus::customerReview, false},
        {"staff", &staff, SequenceStatus::backlog, true},
        {"coworker", &coworker, SequenceStatus::backlog, true},
        {"neither customer nor coworker", &other, SequenceStatus::customerReview, false},
        {"customer in review", &customer, SequenceStatus::customerReview, true},
        {"customer while labelling", &customer, SequenceStatus::backlog, false},
        {"customer of the labels group while labelling", &customerInGroup, SequenceStatus::backlog,
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(halvane::sequences::shouldDisplaySequenceLabels(c.user, c.status), c.shown);
    }
}

} // namespace
