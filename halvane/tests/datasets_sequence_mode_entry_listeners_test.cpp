// The listeners that prepare the sequence page on entering a mode or a camera calibration, and
// those that report the outcome of quality-issue forms.

#include "datasets_sequence_saving_test_support.h"

#include "halvane/datasets/sequences/cubit/camera_calibration_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/view/saving/sequence_mode_entry_listeners.h"
#include "halvane/datasets/sequences/view/saving/sequence_qc_issue_form_listeners.h"

#include <QCoreApplication>

#include <algorithm>

#include <gtest/gtest.h>

namespace halvane::sequences {
namespace {

using kestrum::common::LidarFrameKey;
using Mode = DatasetSequenceDetailPageMode;

class RecordingOverlay final : public CameraImageOverlaySwitches
{
public:
    bool pointCloud = false;
    std::optional<bool> cuboids;
    std::optional<bool> polylines;
    [[nodiscard]] bool pointCloudEnabled() const override { return pointCloud; }
    void setPointCloudEnabled(bool enabled) override { pointCloud = enabled; }
    void changeComponentsVisibility(std::optional<bool> showCuboids,
                                    std::optional<bool> showPolylines) override
    {
        if (showCuboids)
            cuboids = showCuboids;
        if (showPolylines)
            polylines = showPolylines;
    }
};

void settleListenerEvents()
{
    QCoreApplication::processEvents();
}

class ModeEntryTest : public halvane_test::SequenceSavingWindowTest
{
protected:
    CuboidModeEntryListenerView::Inputs cuboidInputs()
    {
        CuboidModeEntryListenerView::Inputs inputs;
        inputs.pageMode = &mode;
        inputs.cuboidVisibility = &cuboids;
        inputs.overlay = &overlay;
        inputs.loadedFrameKeys = [] {
            return std::vector<LidarFrameKey>{{QStringLiteral("f1"), 1}, {QStringLiteral("f2"), 2}};
        };
        inputs.isolateFrame = [this](const LidarFrameKey &key) { isolated.push_back(key.key); };
        return inputs;
    }
    static CuboidModeEntryListenerView::ActiveFrame editorAt(const char *key, int index)
    {
        return [key, index] {
            return std::optional<LidarFrameKey>(LidarFrameKey{QString::fromLatin1(key), index});
        };
    }

    SequenceDetailsPageModeCubit mode{Mode::viewer};
    CuboidVisiblityCubit cuboids;
    RecordingOverlay overlay;
    std::vector<QString> isolated;
};

TEST_F(ModeEntryTest, EnteringTheCuboidViewerShowsCuboidsAndALaterEditorIsolatesItsFrameOnce)
{
    CuboidModeEntryListenerView listener(new QWidget, cuboidInputs(), {}, &window);
    mode.changeMode(Mode::viewerCuboid);
    settleListenerEvents();
    EXPECT_TRUE(cuboids.state().visible);
    EXPECT_EQ(overlay.cuboids, true);
    EXPECT_FALSE(listener.prepared());
    // Switching between the two cuboid modes does not prepare by itself.
    mode.changeMode(Mode::editorCuboid);
    settleListenerEvents();
    EXPECT_TRUE(isolated.empty());
    listener.setCuboidEditor(editorAt("f2", 2));
    EXPECT_EQ(isolated, std::vector<QString>{QStringLiteral("f2")});
    EXPECT_TRUE(listener.prepared());
    listener.setCuboidEditor({});
    listener.setCuboidEditor(editorAt("f2", 2));
    EXPECT_EQ(isolated.size(), 1u);
}

TEST_F(ModeEntryTest, EnteringTheCuboidEditorWithAnEditorIsolatesAtOnce)
{
    CuboidModeEntryListenerView listener(new QWidget, cuboidInputs(), editorAt("f1", 1), &window);
    mode.changeMode(Mode::editorCuboid);
    settleListenerEvents();
    EXPECT_EQ(isolated, std::vector<QString>{QStringLiteral("f1")});
    mode.changeMode(Mode::viewer);
    settleListenerEvents();
    mode.changeMode(Mode::editorCuboid);
    settleListenerEvents();
    // A second entry shows the cuboids again and isolates again.
    EXPECT_EQ(isolated.size(), 2u);
}

TEST_F(ModeEntryTest, SegmentationEntryKeepsASelectedFrameAndNeedsImagePreviews)
{
    struct Case
    {
        const char *name;
        bool previews;
        bool selected;
        int selects;
        bool pointCloud;
    };
    for (const Case &c : {Case{"previews, nothing selected", true, false, 1, true},
                          Case{"previews, a frame selected", true, true, 0, true},
                          Case{"no previews", false, false, 0, false}}) {
        SCOPED_TRACE(c.name);
        SequenceDetailsPageModeCubit pageMode(Mode::viewer);
        RecordingOverlay points;
        int selects = 0;
        SegmentationModeEntryListenerView::Inputs inputs;
        inputs.pageMode = &pageMode;
        inputs.overlay = &points;
        inputs.hasSelectedFrame = [&c] { return c.selected; };
        inputs.selectFirstFrame = [&selects] { ++selects; };
        inputs.segmentationImagePreviews = c.previews;
        SegmentationModeEntryListenerView listener(new QWidget, inputs, &window);
        EXPECT_FALSE(listener.prepared());
        pageMode.changeMode(Mode::editorSegmentation);
        settleListenerEvents();
        EXPECT_TRUE(listener.prepared());
        EXPECT_EQ(selects, c.selects);
        EXPECT_EQ(points.pointCloud, c.pointCloud);
    }
}

TEST_F(ModeEntryTest, SegmentationPagePreparesOnItsFirstBuild)
{
    SequenceDetailsPageModeCubit pageMode(Mode::editorSegmentation);
    RecordingOverlay points;
    SegmentationModeEntryListenerView::Inputs inputs;
    inputs.pageMode = &pageMode;
    inputs.overlay = &points;
    inputs.segmentationImagePreviews = true;
    SegmentationModeEntryListenerView listener(new QWidget, inputs, &window);
    EXPECT_TRUE(listener.prepared());
    EXPECT_TRUE(points.pointCloud);
}

class CalibrationListenerTest : public halvane_test::SequenceSavingWindowTest
{
protected:
    CalibrationListenerTest()
    {
        camera.sensorId = kestrum::common::IndexCameraSensorId{1};
        camera.imageUrl = QStringLiteral("https://storage.example/camera1.png");
        SequenceViewerCameraCalibrationListener::Inputs inputs;
        inputs.calibration = &calibration;
        inputs.overlay = &overlay;
        inputs.onEnter = [this](const kestrum::common::LidarCameraImage &) {
            events.push_back(QStringLiteral("enter"));
        };
        inputs.onExit = [this] { events.push_back(QStringLiteral("exit")); };
        inputs.onChange = [this](const kestrum::common::LidarCameraImage &, const Eigen::Vector3d &,
                                 const Eigen::Vector4d &rotation) {
            events.push_back(QStringLiteral("change qw=") + QString::number(rotation.w()));
        };
        inputs.notify = [this](bool success, const QString &title, const QString &) {
            events.push_back((success ? QStringLiteral("success ") : QStringLiteral("error ")) +
                             title);
        };
        listener =
            std::make_unique<SequenceViewerCameraCalibrationListener>(new QWidget, inputs, &window);
    }

    CameraCalibrationCubit calibration{std::nullopt, nullptr};
    RecordingOverlay overlay;
    kestrum::common::LidarCameraImage camera;
    std::vector<QString> events;
    std::unique_ptr<SequenceViewerCameraCalibrationListener> listener;
};

TEST_F(CalibrationListenerTest, EntersReportsEditsAndRestoresTheOverlayOnLeaving)
{
    overlay.pointCloud = false;
    calibration.selectCameraToCalibrate(camera);
    settleListenerEvents();
    EXPECT_EQ(events,
              (std::vector<QString>{QStringLiteral("change qw=1"), QStringLiteral("enter")}));
    EXPECT_TRUE(overlay.pointCloud);
    EXPECT_EQ(overlay.cuboids, false);
    EXPECT_EQ(overlay.polylines, false);
    events.clear();
    // Only the rotation's fourth component.
    CameraCalibrationEdit edit;
    edit.qw = 0.5;
    calibration.setCurrentCameraCalibrationData(edit);
    settleListenerEvents();
    EXPECT_EQ(events, std::vector<QString>{QStringLiteral("change qw=0.5")});
    events.clear();
    calibration.selectCameraToCalibrate(std::nullopt);
    settleListenerEvents();
    EXPECT_EQ(events, std::vector<QString>{QStringLiteral("exit")});
    EXPECT_FALSE(overlay.pointCloud);
}

using QcIssueFormListenersTest = halvane_test::SequenceSavingWindowTest;

TEST_F(QcIssueFormListenersTest, ReportOutcomesAndRefreshTheIssueList)
{
    QWidget &context = window;
    std::vector<QString> calls;
    QcIssueFormListenerInputs inputs;
    inputs.onIssueCreated = [&calls] { calls.push_back(QStringLiteral("created")); };
    inputs.closeTopRoute = [&calls] { calls.push_back(QStringLiteral("close")); };
    inputs.reloadIssues = [&calls] { calls.push_back(QStringLiteral("reload")); };
    inputs.markObjectOpenIssues = [&calls](const QUuid &) {
        calls.push_back(QStringLiteral("open"));
    };
    inputs.notify = [&calls](bool success, const QString &title, const QString &) {
        calls.push_back((success ? QStringLiteral("success ") : QStringLiteral("error ")) + title);
    };
    QcIssueFormListeners listeners(inputs, &context);
    listeners.onIssueFormResult({true, QUuid::createUuid()});
    EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("created"),
                                           QStringLiteral("success New issue created"),
                                           QStringLiteral("close"), QStringLiteral("reload"),
                                           QStringLiteral("open")}));
    calls.clear();
    listeners.onIssueFormResult({true, std::nullopt});
    listeners.onIssueFormResult({false, std::nullopt});
    EXPECT_EQ(calls.back(), QStringLiteral("error Issue creation failed"));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), QStringLiteral("open")), 0);
    calls.clear();
    listeners.onObjectQcStatusError(QStringLiteral("quota"));
    listeners.onObjectQcStatusError(QStringLiteral("quota"));
    listeners.onObjectQcStatusError(std::nullopt);
    EXPECT_EQ(calls, std::vector<QString>{QStringLiteral("error Error")});
    calls.clear();
    listeners.onIssueDeleteResult(true);
    listeners.onIssueDeleteResult(false);
    EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("success Issue deleted"),
                                           QStringLiteral("reload"),
                                           QStringLiteral("error Error deleting issue")}));
}

} // namespace
} // namespace halvane::sequences
