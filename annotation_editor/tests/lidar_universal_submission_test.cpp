// The universal lidar screen's submission against a real HTTP server: nothing to submit, one
// submission at a time, and a baseline that moves on success only.

#include "annotation_editor/editor/view/lidar_figure_modifications.h"
#include "annotation_editor/editor/view/lidar_universal_submission.h"
#include "annotation_editor/editor_actions/annotation_modifications_submission_cubit.h"
#include "annotation_editor/tests/editor_test_support.h"
#include "annotation_editor/tests/lidar_polyline_test_support.h"
#include "annotation_editor/tests/lidar_screen_test_support.h"

#include "kestrum_api/extensions/swagger.h"
#include "kestrum_api/models/dataset_object_edition.h"
#include "testing/http_test_server.h"
#include "testing/test_helpers.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

namespace {

using lidar_screen_test::RecordingScreenPort;
using testing_support::HttpResponse;

annotation_editor::FigurePtr polylineFigure(const QString &uid, double y)
{
    const auto polyline = lidar_polyline_test::makePolyline(
        {{0, y, 0}, {1, y, 0}}, {0, 1}, QUuid::createUuid(), QStringLiteral("lane"));
    return annotation_editor::FigurePtr(
        std::make_shared<const annotation_editor::PointCloudPolylineFigure>(
            uid, annotation_editor::PointCloudPolylineFigureData{polyline, std::nullopt},
            annotation_editor::PointCloudPolylineFigureAttributes{},
            annotation_editor::FigureClassificationForest{}));
}

class LidarUniversalSubmissionTest : public ::testing::Test
{
protected:
    bool settle()
    {
        return testing_support::waitUntil(
            [&] { return !cubit.state().submissionResource.inProgress; });
    }

    testing_support::HttpTestServer server;
    QNetworkAccessManager network;
    kestrum::api::Swagger swagger{network, server.url(QStringLiteral("/api")), {}};
    kestrum::common::DatasetBulkEditionRepository repository{swagger};
    annotation_editor::AnnotationModificationsSubmissionCubit cubit{
        kestrum::common::DatasetId{QStringLiteral("acme"), QStringLiteral("lidar")}, repository};
    RecordingScreenPort port;
    annotation_editor::NoPolyline3dClassificationDiff diff;
    QObject context;
    annotation_editor::FigurePtr a = polylineFigure("a", 0);
    annotation_editor::LidarUniversalSubmission submission{cubit, port, diff, {}, {a}, context};
};

TEST_F(LidarUniversalSubmissionTest, NothingChangedSendsNothing)
{
    submission.submit({a});
    ASSERT_TRUE(testing_support::waitUntil([&] { return !port.notices.isEmpty(); }));
    EXPECT_EQ(port.notices, QStringList{"No changes to submit"});
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_FALSE(submission.state().pending.has_value());
}

TEST_F(LidarUniversalSubmissionTest, ASecondSubmitWhileOneRunsDoesNothing)
{
    auto slow = HttpResponse::json(200, "[]");
    slow.delayMs = 200;
    server.enqueue(slow);
    const auto b = polylineFigure("b", 1);
    submission.submit({a, b});
    ASSERT_TRUE(cubit.state().submissionResource.inProgress);
    submission.submit({a, b, polylineFigure("c", 2)});
    ASSERT_TRUE(settle());
    ASSERT_TRUE(testing_support::waitUntil([&] { return !port.notices.isEmpty(); }));
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(port.notices, QStringList{"Successfully submitted annotations"});
    EXPECT_EQ(submission.state().baseline.size(), 2u);
}

TEST_F(LidarUniversalSubmissionTest, BaselineMovesOnSuccessOnlySoFailedChangesGoAgain)
{
    const auto movedA = polylineFigure("a", 5);
    server.enqueue(HttpResponse::json(500, R"({"detail":"down"})"));
    submission.submit({movedA});
    ASSERT_TRUE(testing_support::waitUntil([&] { return !port.notices.isEmpty(); }));
    EXPECT_EQ(port.notices, QStringList{"Failed to submit annotations"});
    EXPECT_TRUE(submission.state().baseline.front().isSameObject(a));

    // The same edit is sent again and, accepted, becomes the baseline.
    server.enqueue(HttpResponse::json(200, "[]"));
    submission.submit({movedA});
    ASSERT_TRUE(testing_support::waitUntil([&] { return port.notices.size() == 2; }));
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_EQ(server.requests()[0].body, server.requests()[1].body);
    EXPECT_TRUE(submission.state().baseline.front().isSameObject(movedA));

    // An equal answer to a later submission still moves the baseline.
    const auto movedAgain = polylineFigure("a", 9);
    server.enqueue(HttpResponse::json(200, "[]"));
    submission.submit({movedAgain});
    ASSERT_TRUE(testing_support::waitUntil([&] { return port.notices.size() == 3; }));
    EXPECT_TRUE(submission.state().baseline.front().isSameObject(movedAgain));
}

TEST_F(LidarUniversalSubmissionTest, UnsupportedFigureEndsInTheFailureWithoutARequest)
{
    submission.submit({annotation_editor::test::fakeFigure("x")});
    ASSERT_TRUE(testing_support::waitUntil([&] { return !port.notices.isEmpty(); }));
    EXPECT_EQ(port.notices, QStringList{"Failed to submit annotations"});
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(submission.state().baseline.front().isSameObject(a));
}

TEST_F(LidarUniversalSubmissionTest, ReplacedFiguresResetTheBaselineOnlyWhenIdle)
{
    const auto b = polylineFigure("b", 1);
    submission.resetBaselineWhenIdle({a, b});
    EXPECT_EQ(submission.state().baseline.size(), 2u);
    submission.submit({a, b});
    ASSERT_TRUE(testing_support::waitUntil([&] { return !port.notices.isEmpty(); }));
    EXPECT_EQ(port.notices, QStringList{"No changes to submit"});
}

} // namespace
