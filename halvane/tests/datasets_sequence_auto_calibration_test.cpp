// The auto-calibration job: started against a real HTTP server and polled on a manual clock.

#include "halvane/datasets/sequences/cubit/auto_calibration_cubit.h"
#include "halvane/datasets/sequences/repository/auto_calibration_repository.h"

#include "kestrum_api/extensions/swagger.h"
#include "kestrum_core/time/clock.h"
#include "platform/console/console_print.h"
#include "testing/http_test_server.h"
#include "testing/task_runner.h"
#include "testing/test_helpers.h"

#include <QNetworkAccessManager>
#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>

namespace {

using halvane::sequences::AutoCalibrationCubit;
using halvane::sequences::AutoCalibrationRepository;
using halvane::sequences::AutoCalibrationState;
using halvane::sequences::AutoCalibrationStatus;
using testing_support::HttpRequest;
using testing_support::HttpResponse;

const QString kAutoCalibrationSequenceUid = QStringLiteral("6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b");

class AutoCalibrationTest : public ::testing::Test
{
protected:
    void answerTrigger(HttpResponse answer)
    {
        server.route(
            "POST", "/api/sequences/" + kAutoCalibrationSequenceUid.toLatin1() + "/auto-calibrate/",
            std::move(answer));
    }

    // Answers job polls with the given answers in turn, repeating the last one.
    void answerPolls(std::vector<HttpResponse> answers)
    {
        auto shared = std::make_shared<std::vector<HttpResponse>>(std::move(answers));
        auto next = std::make_shared<std::atomic<std::size_t>>(0);
        server.setHandler([shared, next](const HttpRequest &request) {
            if (request.path != "/api/auto-calibration-jobs/job-1/")
                return HttpResponse::json(404, "{}");
            const std::size_t index = std::min(next->fetch_add(1), shared->size() - 1);
            return shared->at(index);
        });
    }

    int pollCount() const
    {
        int count = 0;
        for (const auto &request : server.requests())
            count += request.path == "/api/auto-calibration-jobs/job-1/" ? 1 : 0;
        return count;
    }

    void startJob()
    {
        answerTrigger(HttpResponse::json(200, R"({"uid":"job-1","status":"queued"})"));
        testing_support::runTask(autoCalibration.triggerAutoCalibration());
        ASSERT_EQ(autoCalibration.state().status, AutoCalibrationStatus::processing);
        ASSERT_EQ(autoCalibration.state().jobUid, QStringLiteral("job-1"));
    }

    void tick() { clock.advance(std::chrono::milliseconds(AutoCalibrationCubit::kPollIntervalMs)); }

    testing_support::HttpTestServer server;
    QNetworkAccessManager network;
    kestrum::api::Swagger swagger{network, server.url(QStringLiteral("/api")), {}};
    AutoCalibrationRepository repository{swagger};
    kestrum::core::ManualClock clock;
    AutoCalibrationCubit autoCalibration{repository, kAutoCalibrationSequenceUid, clock};
};

TEST_F(AutoCalibrationTest, PollsEveryThreeSecondsUntilTheJobFailsWithoutMessage)
{
    answerPolls({HttpResponse::json(200, R"({"uid":"job-1","status":"running","total_frames":10,
                                             "processed_frames":4})"),
                 HttpResponse::json(200, R"({"uid":"job-1","status":"failed","total_frames":10,
                                             "processed_frames":6})")});
    startJob();
    clock.advance(std::chrono::milliseconds(2999));
    testing_support::processEvents();
    EXPECT_EQ(pollCount(), 0);

    clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(testing_support::waitUntil(
        [this] { return autoCalibration.state().processedFrames == 4; }));
    EXPECT_EQ(autoCalibration.state().status, AutoCalibrationStatus::processing);

    tick();
    ASSERT_TRUE(testing_support::waitUntil(
        [this] { return autoCalibration.state().status == AutoCalibrationStatus::failed; }));
    EXPECT_EQ(autoCalibration.state().errorMessage, QStringLiteral("Auto-calibration failed"));
    EXPECT_EQ(autoCalibration.state().processedFrames, 6);

    tick();
    tick();
    testing_support::processEvents();
    EXPECT_EQ(pollCount(), 2);
}

TEST_F(AutoCalibrationTest, CompletedJobCarriesItsResults)
{
    answerPolls({HttpResponse::json(200, R"({"uid":"job-1","status":"completed","total_frames":2,
        "processed_frames":2,"calibration_results":[{"frame_index":0},{"frame_index":1}]})")});
    startJob();
    tick();
    ASSERT_TRUE(testing_support::waitUntil(
        [this] { return autoCalibration.state().status == AutoCalibrationStatus::completed; }));
    EXPECT_EQ(autoCalibration.state().calibrationResults.size(), 2u);
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST_F(AutoCalibrationTest, FailedPollsAreIgnoredAndPollingGoesOn)
{
    answerPolls({HttpResponse::json(500, R"({"detail":"busy"})"),
                 HttpResponse::json(200, R"({"uid":"job-1","status":"running","total_frames":3,
                                             "processed_frames":1})")});
    auto printed = std::make_shared<QStringList>();
    const auto previous =
        platform::setDebugPrintSink([printed](const QString &line) { printed->append(line); });
    startJob();
    tick();
    const bool reported = testing_support::waitUntil([printed] { return !printed->isEmpty(); });
    platform::setDebugPrintSink(previous);
    ASSERT_TRUE(reported);
    EXPECT_TRUE(printed->front().startsWith(QStringLiteral("Auto-calibration poll failed")));
    EXPECT_EQ(autoCalibration.state().status, AutoCalibrationStatus::processing);
    tick();
    ASSERT_TRUE(testing_support::waitUntil(
        [this] { return autoCalibration.state().processedFrames == 1; }));
}

TEST_F(AutoCalibrationTest, ResetStopsPollingAndDropsTheAnswerInFlight)
{
    HttpResponse slow = HttpResponse::json(200, R"({"uid":"job-1","status":"completed",
                                                    "total_frames":2,"processed_frames":2})");
    slow.delayMs = 200;
    answerPolls({slow});
    startJob();
    tick();
    ASSERT_TRUE(testing_support::waitUntil([this] { return pollCount() == 1; }));
    // A tick while the poll is still out asks nothing more.
    tick();
    autoCalibration.reset();
    EXPECT_EQ(autoCalibration.state(), AutoCalibrationState{});
    testing_support::waitUntil([] { return false; }, 400);
    EXPECT_EQ(autoCalibration.state(), AutoCalibrationState{});
    tick();
    tick();
    testing_support::processEvents();
    EXPECT_EQ(pollCount(), 1);
}

TEST_F(AutoCalibrationTest, ATriggerFailureIsShownAsFailed)
{
    answerTrigger(HttpResponse::json(503, R"({"detail":"no workers"})"));
    testing_support::runTask(autoCalibration.triggerAutoCalibration());
    EXPECT_EQ(autoCalibration.state().status, AutoCalibrationStatus::failed);
    EXPECT_TRUE(autoCalibration.state().errorMessage.has_value());
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

} // namespace
