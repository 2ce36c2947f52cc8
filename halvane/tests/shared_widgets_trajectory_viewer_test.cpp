#include "halvane/common/views/small_shared_views.h"
#include "halvane/shared_widgets/animated_loading_indicator.h"
#include "halvane/shared_widgets/trajectory_chart.h"
#include "halvane/shared_widgets/trajectory_viewer.h"

#include "testing/http_test_server.h"
#include "testing/test_helpers.h"

#include <QJsonDocument>
#include <QLabel>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

#include <chrono>

using testing_support::HttpResponse;
using namespace std::chrono_literals;

namespace halvane {
namespace {

const QByteArray kTrajectory = R"({
  "other": 1,
  "action": {
    "cartesian_position": [[0, 0.5, 1], [1, 1.5, 2], [2, 2.5, 3]],
    "cartesian_velocity": [[1, 1, 1], [1, 1, 1], [1, 1, 1]],
    "joint_position": [[0, 1, 2, 3, 4, 5, 6], [1, 2, 3, 4, 5, 6, 7], [2, 3, 4, 5, 6, 7, 8]],
    "joint_velocity": [[0, 0, 0, 0, 0, 0, 0], [1, 1, 1, 1, 1, 1, 1], [0, 0, 0, 0, 0, 0, 0]],
    "gripper_position": [0, 0.5, 1],
    "gripper_velocity": [0, 1, 0]
  }
})";

class TrajectoryViewerTest : public ::testing::Test
{
protected:
    TrajectoryViewerState loadWith(const QUrl &url)
    {
        TrajectoryViewerController controller(url, network, clock);
        EXPECT_EQ(controller.state().status, TrajectoryViewerStatus::loading);
        testing_support::waitUntil(
            [&] { return controller.state().status != TrajectoryViewerStatus::loading; });
        return controller.state();
    }

    testing_support::HttpTestServer server;
    QNetworkAccessManager network;
    kestrum::core::ManualClock clock;
};

TEST_F(TrajectoryViewerTest, ErrorTextsAgainstTheServer)
{
    server.route("GET", "/missing.json", HttpResponse::text(404, "gone"));
    server.route("GET", "/array.json", HttpResponse::json(200, "[1, 2]"));
    server.route("GET", "/broken.json", HttpResponse::json(200, "{\"action\": "));
    server.route("GET", "/latin1.json", HttpResponse::json(200, "{\"a\": \"\xff\"}"));
    struct Case
    {
        const char *path;
        QString expectedStart;
    } cases[] = {
        {"/missing.json", QStringLiteral("HTTP Error: 404 Not Found")},
        {"/array.json", QStringLiteral("Decoding Error: ")},
        {"/broken.json", QStringLiteral("JSON Format Error: ")},
        {"/latin1.json", QStringLiteral("Decoding Error: ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const auto state = loadWith(server.url(QString::fromLatin1(c.path)));
        EXPECT_EQ(state.status, TrajectoryViewerStatus::errorLoading);
        EXPECT_TRUE(state.message.startsWith(c.expectedStart)) << state.message.toStdString();
    }

    QUrl closedPort;
    {
        testing_support::HttpTestServer gone;
        closedPort = gone.url(QStringLiteral("/t.json"));
    }
    const auto refused = loadWith(closedPort);
    EXPECT_TRUE(refused.message.startsWith(QStringLiteral("Network Error: ")))
        << refused.message.toStdString();
}

TEST_F(TrajectoryViewerTest, NoAnswerWithinTenSecondsTimesOut)
{
    HttpResponse slow = HttpResponse::json(200, kTrajectory);
    slow.delayMs = 400;
    server.route("GET", "/slow.json", slow);
    TrajectoryViewerController controller(server.url(QStringLiteral("/slow.json")), network, clock);
    ASSERT_TRUE(server.waitForRequests(1));
    clock.advance(9999ms);
    testing_support::processEvents();
    EXPECT_EQ(controller.state().status, TrajectoryViewerStatus::loading);
    clock.advance(1ms);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return controller.state().status == TrajectoryViewerStatus::errorLoading; }));
    EXPECT_TRUE(controller.state().message.startsWith(QStringLiteral("Request Timed Out: ")));
}

TEST_F(TrajectoryViewerTest, SeriesReadIntegersAndRealsAlikeAndRejectMalformedFiles)
{
    const auto doc = QJsonDocument::fromJson(kTrajectory).object();
    const auto parsed = TrajectoryData::fromJson(doc);
    ASSERT_TRUE(std::holds_alternative<TrajectoryData>(parsed));
    const auto &data = std::get<TrajectoryData>(parsed);
    EXPECT_EQ(data.cartesianPosition[1], (std::vector<double>{1, 1.5, 2}));
    EXPECT_EQ(data.jointPosition.size(), 3u);
    EXPECT_EQ(data.gripperPositionAs2D(), (TrajectoryData::Samples{{0}, {0.5}, {1}}));

    struct Case
    {
        const char *name;
        QByteArray json;
    } cases[] = {
        {"no action", R"({"x": 1})"},
        {"action not an object", R"({"action": [1]})"},
        {"series missing", R"({"action": {"cartesian_position": [[1]]}})"},
        {"sample not a number",
         R"({"action": {"cartesian_position": [["a"]], "cartesian_velocity": [],
             "joint_position": [], "joint_velocity": [], "gripper_position": [],
             "gripper_velocity": []}})"},
        {"gripper sample a list",
         R"({"action": {"cartesian_position": [], "cartesian_velocity": [],
             "joint_position": [], "joint_velocity": [], "gripper_position": [[1]],
             "gripper_velocity": []}})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = TrajectoryData::fromJson(QJsonDocument::fromJson(c.json).object());
        ASSERT_TRUE(std::holds_alternative<QString>(result));
        EXPECT_FALSE(std::get<QString>(result).isEmpty());
    }
}

class RecordingPlayback final : public TrajectoryPlayback
{
public:
    void seekToProgress(double fraction) override { seeks.push_back(fraction); }
    std::vector<double> seeks;
};

TEST_F(TrajectoryViewerTest, ViewerShowsSixChartsAndFollowsPlayback)
{
    server.route("GET", "/t.json", HttpResponse::json(200, kTrajectory));
    TrajectoryViewer viewer(server.url(QStringLiteral("/t.json")), network, false, clock);
    viewer.resize(600, 948);
    EXPECT_NE(viewer.findChild<AnimatedLoadingIndicator *>(), nullptr);
    ASSERT_TRUE(testing_support::waitUntil([&] { return viewer.charts().size() == 6; }));
    QStringList titles;
    for (TrajectoryChart *chart : viewer.charts()) {
        titles << chart->title();
    }
    EXPECT_EQ(titles, TrajectoryViewer::chartTitles());
    EXPECT_EQ(viewer.charts()[0]->lineCount(), 3);
    EXPECT_EQ(viewer.charts()[2]->lineCount(), 7);
    EXPECT_EQ(viewer.charts()[4]->lineCount(), 1);
    EXPECT_EQ(viewer.charts()[0]->height(), 150); // (948 - 48) / 6

    // Seeking without a playback still moves the marker; with one it also seeks it.
    viewer.seek(0.25);
    EXPECT_DOUBLE_EQ(viewer.charts()[3]->progress(), 0.25);
    RecordingPlayback playback;
    viewer.setPlayback(&playback);
    viewer.seek(0.5);
    EXPECT_EQ(playback.seeks, std::vector<double>{0.5});

    const int updates = viewer.markerUpdates();
    viewer.followPlayback(5005, 10000); // moves by 0.0005: no update
    EXPECT_EQ(viewer.markerUpdates(), updates);
    viewer.followPlayback(6000, 10000);
    EXPECT_EQ(viewer.markerUpdates(), updates + 1);
    EXPECT_DOUBLE_EQ(viewer.progress(), 0.6);
    viewer.followPlayback(20000, 0); // no duration: ignored
    EXPECT_DOUBLE_EQ(viewer.progress(), 0.6);
}

TEST_F(TrajectoryViewerTest, MalformedFileShowsTheErrorViewNotACrash)
{
    server.route("GET", "/bad.json",
                 HttpResponse::json(200, R"({"action": {"joint_position": 3}})"));
    TrajectoryViewer viewer(server.url(QStringLiteral("/bad.json")), network, true, clock);
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return viewer.findChild<ErrorTextView *>() != nullptr; }));
    const auto *error = viewer.findChild<ErrorTextView *>();
    EXPECT_EQ(error->textLabel()->text(), QStringLiteral("Error loading trajectory file"));
    EXPECT_TRUE(viewer.charts().empty());
}

} // namespace
} // namespace halvane
