// Frame layers of the 3D scene and their visibility, and the angular hide filter.

#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/raycasting/camera_focus_point_finder.h"
#include "annotation_editor/editor_3d/visibility/angular_hide_filter_cubit.h"
#include "annotation_editor/editor_3d/visibility/lidar_frames_repository.h"
#include "annotation_editor/editor_3d/visibility/visible_points_controller.h"
#include "annotation_editor/editor_3d/visibility/visible_points_controller_camera_changes_notifier.h"
#include "annotation_editor/editor_3d/visualization/neutral_visualization_mode.h"
#include "editor_3d_counting_repository.h"
#include "kestrum_core/time/clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace annotation_editor;
using kestrum::common::FrameIndexInSequenceBasedList;
using kestrum::common::FrameVisibility;
using kestrum::common::LidarFrame;

namespace {

LidarFrame frameAt(int index, qint64 timestampMs)
{
    LidarFrame frame = LidarFrame::withKey({QStringLiteral("frame-%1").arg(index), index});
    frame.data.timestamp = QDateTime::fromMSecsSinceEpoch(timestampMs, Qt::UTC);
    return frame;
}

// Records every notification as "shown:<keys>" or "hidden:<keys>".
class RecordingLayersListener final : public LayersStructureChangeListener
{
public:
    void onLayersShown(const std::vector<FramePointsLayerPtr> &layers) override
    {
        events << QStringLiteral("shown:") + keys(layers);
    }
    void onLayersHidden(const std::vector<FramePointsLayerPtr> &layers) override
    {
        events << QStringLiteral("hidden:") + keys(layers);
    }
    QStringList events;

private:
    static QString keys(const std::vector<FramePointsLayerPtr> &layers)
    {
        QStringList keys;
        for (const auto &layer : layers)
            keys << layer->key() + (layer->visible() ? QString() : QStringLiteral("(hidden)"));
        return keys.join(QLatin1Char(','));
    }
};

void waitForLayers(FramesBasedVisiblePointsController &controller)
{
    bool loaded = false;
    const auto connection =
        QObject::connect(&controller, &FramesBasedVisiblePointsController::layersLoaded,
                         [&loaded] { loaded = true; });
    for (int i = 0; i < 100 && !loaded; ++i)
        QCoreApplication::processEvents();
    QObject::disconnect(connection);
    ASSERT_TRUE(loaded);
}

QStringList layerKeys(const VisiblePointsController &controller)
{
    QStringList keys;
    for (const auto &layer : controller.layers())
        keys << layer->key();
    return keys;
}

} // namespace

TEST(FramesBasedVisiblePoints, AddsFramesInTimeOrderOnceEachAndStartsListedOnesHidden)
{
    // At creation: out of time order, and two frames sharing a timestamp.
    InMemoryLidarFramesRepository repository(
        {frameAt(2, 3000), frameAt(1, 1000), frameAt(4, 2000), frameAt(3, 2000)});
    FramesBasedVisiblePointsController controller(repository);
    RecordingLayersListener listener;
    controller.addListener(&listener);
    controller.initialHiddenFrameKeys() << QStringLiteral("frame-3");
    waitForLayers(controller);
    EXPECT_EQ(layerKeys(controller), (QStringList{"frame-1", "frame-3", "frame-4", "frame-2"}));
    EXPECT_EQ(listener.events, (QStringList{"shown:frame-1", "shown:frame-3(hidden)",
                                            "shown:frame-4", "shown:frame-2"}));

    // A later batch, with a frame announced again: the new one only, in announced order.
    listener.events.clear();
    repository.onNewFramesLoaded({frameAt(6, 500), frameAt(1, 1000), frameAt(5, 400)});
    waitForLayers(controller);
    EXPECT_EQ(layerKeys(controller),
              (QStringList{"frame-1", "frame-3", "frame-4", "frame-2", "frame-6", "frame-5"}));
    EXPECT_EQ(listener.events, (QStringList{"shown:frame-6", "shown:frame-5"}));
    EXPECT_THROW((void)repository.getFrame(LidarFrameOverview::fromFrame(frameAt(9, 0))),
                 std::out_of_range);
}

TEST(FramesBasedVisiblePoints, ShowsExactlyTheFramesMarkedVisible)
{
    InMemoryLidarFramesRepository repository({frameAt(0, 0), frameAt(1, 100), frameAt(2, 200)});
    FramesBasedVisiblePointsController controller(repository);
    RecordingLayersListener listener;
    controller.addListener(&listener);
    waitForLayers(controller);
    listener.events.clear();

    FrameIndexInSequenceBasedList<FrameVisibility> visibility({0, 2}, FrameVisibility::visible);
    controller.onFramesVisibilityChanged(visibility);
    EXPECT_TRUE(listener.events.isEmpty()) << "no layer changed";

    visibility.setAtFrameIndex(1, FrameVisibility::frameNotLoaded);
    visibility.setAtFrameIndex(2, FrameVisibility::hidden);
    controller.onFramesVisibilityChanged(visibility);
    EXPECT_EQ(listener.events, (QStringList{"hidden:frame-1(hidden),frame-2(hidden)"}));

    listener.events.clear();
    visibility.setAtFrameIndex(0, FrameVisibility::hidden);
    visibility.setAtFrameIndex(2, FrameVisibility::visible);
    controller.onFramesVisibilityChanged(visibility);
    EXPECT_EQ(listener.events, (QStringList{"hidden:frame-0(hidden)", "shown:frame-2"}));

    // A list that does not cover a layer's frame hides it instead of failing.
    listener.events.clear();
    controller.onFramesVisibilityChanged(
        FrameIndexInSequenceBasedList<FrameVisibility>({0, 0}, FrameVisibility::visible));
    EXPECT_EQ(listener.events, (QStringList{"hidden:frame-2(hidden)", "shown:frame-0"}));
}

TEST(AngularHideFilterState, ShaderUniform)
{
    const auto uniform = AngularHideFilterState{}.toShaderUniform();
    EXPECT_NEAR(uniform[0], -1, 1e-12);
    EXPECT_NEAR(uniform[1], 0, 1e-12);
    EXPECT_NEAR(uniform[2], 0, 1e-12);
    EXPECT_EQ(uniform[3], 0);

    const auto wide = AngularHideFilterState{true, 90, 400}.toShaderUniform();
    EXPECT_NEAR(wide[0], 0, 1e-12);
    EXPECT_NEAR(wide[1], 1, 1e-12);
    EXPECT_NEAR(wide[2], -1, 1e-12) << "the opening is clamped to 360";
    EXPECT_EQ(wide[3], 1);
}

TEST(AngularHideFilter, WrapsAndClampsAnglesAndSavesOnceAfterTheLastChange)
{
    editor_3d_test::TempSettings settings;
    kestrum::core::ManualClock clock;
    AngularHideFilterCubit filter(settings.repository, clock);
    EXPECT_EQ(filter.state(), AngularHideFilterState{});

    struct Case
    {
        double input;
        double center;
    };
    for (const Case c :
         {Case{-90, 270}, Case{725, 5}, Case{360, 0}, Case{-720, 0}, Case{12.5, 12.5}}) {
        filter.setCenterAngle(c.input);
        EXPECT_DOUBLE_EQ(filter.state().centerAngleDeg, c.center) << c.input;
    }
    filter.setOpeningAngle(400);
    EXPECT_EQ(filter.state().openingAngleDeg, 360);
    filter.setOpeningAngle(-3);
    EXPECT_EQ(filter.state().openingAngleDeg, 0);

    // Angles that are not finite are ignored rather than stored.
    filter.setCenterAngle(std::numeric_limits<double>::quiet_NaN());
    filter.setCenterAngle(std::numeric_limits<double>::infinity());
    filter.setOpeningAngle(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(filter.state().centerAngleDeg, 12.5);
    EXPECT_EQ(filter.state().openingAngleDeg, 0);

    EXPECT_EQ(settings.repository.angularWrites, 0);
    clock.advance(std::chrono::milliseconds(500));
    EXPECT_EQ(settings.repository.angularWrites, 1);

    filter.applyPreset(AngularHidePreset::showRightHalf);
    filter.toggleEnabled();
    filter.toggleEnabled();
    EXPECT_EQ(filter.state(), (AngularHideFilterState{true, 90, 180}));
    clock.advance(std::chrono::milliseconds(499));
    EXPECT_EQ(settings.repository.angularWrites, 1);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(settings.repository.angularWrites, 2) << "three changes within 500 ms, one write";
    EXPECT_EQ(settings.repository.getAngularHideFilterSettings(),
              (AngularHideFilterState{true, 90, 180}));

    filter.applyPreset(AngularHidePreset::showLeftHalf);
    filter.close();
    EXPECT_EQ(settings.repository.angularWrites, 3) << "closing writes the pending change at once";
    EXPECT_EQ(settings.repository.getAngularHideFilterSettings().centerAngleDeg, 270);
    AngularHideFilterCubit reread(settings.repository, clock);
    EXPECT_EQ(reread.state(), (AngularHideFilterState{true, 270, 180}));
}

TEST(VisiblePointsControllerCameraChangesNotifier, PassesItsChildThroughWhileTheCameraMoves)
{
    editor_3d_test::TempSettings settings;
    kestrum::core::ManualClock clock;
    CameraFocusPointFinder finder;
    Viewer3dControllerCubit viewer({NeutralVisualizationMode::white()}, finder,
                                   Eigen::Vector3d(0, 0, 5), settings.repository,
                                   NeutralVisualizationMode::white(), clock);
    InMemoryLidarFramesRepository repository({frameAt(1, 1000)});
    FramesBasedVisiblePointsController points(repository);
    waitForLayers(points);

    auto *child = new QLabel(QStringLiteral("points"));
    auto notifier =
        std::make_unique<VisiblePointsControllerCameraChangesNotifier>(child, viewer, points);
    notifier->resize(120, 80);
    notifier->show();
    EXPECT_EQ(child->parentWidget(), notifier.get());
    EXPECT_EQ(child->geometry(), QRect(0, 0, 120, 80));
    EXPECT_TRUE(child->isVisible());

    viewer.setCameraPosition(3.0);
    viewer.setCameraRotation(0.2);
    QCoreApplication::processEvents();
    EXPECT_EQ(layerKeys(points), QStringList{QStringLiteral("frame-1")});
    EXPECT_TRUE(points.layers().front()->visible());

    // A move delivered after the wrapper is gone reaches nobody.
    viewer.setCameraPosition(4.0);
    notifier.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(viewer.state().cameraState.position, Eigen::Vector3d(4, 0, 5));
}
