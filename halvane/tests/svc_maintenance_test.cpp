#include "halvane/services/maintenance/maintenance_cubit.h"
#include "halvane/services/maintenance/maintenance_repository.h"

#include "kestrum_api/extensions/api_client.h"
#include "kestrum_api/extensions/api_client_error_codes.h"
#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_core/time/clock.h"
#include "platform/console/console_print.h"
#include "testing/http_test_server.h"
#include "testing/task_runner.h"
#include "testing/test_helpers.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

using namespace std::chrono;
using halvane::services::MaintenanceCubit;
using halvane::services::MaintenanceRepository;
using halvane::services::MaintenanceState;
using halvane::services::MaintenanceStatus;
using halvane::services::MaintenanceWarningTier;

namespace {

TEST(MaintenanceState, TierSwitchesAtExactBoundaries)
{
    struct Case
    {
        const char *name;
        microseconds remaining;
        MaintenanceWarningTier tier;
    };
    const Case cases[] = {
        {"zero", microseconds(0), MaintenanceWarningTier::none},
        {"one second", seconds(1), MaintenanceWarningTier::urgent},
        {"exactly 30 min", minutes(30), MaintenanceWarningTier::urgent},
        {"30 min and 1 us", minutes(30) + microseconds(1), MaintenanceWarningTier::warning},
        {"exactly 1 h", hours(1), MaintenanceWarningTier::warning},
        {"1 h and 1 us", hours(1) + microseconds(1), MaintenanceWarningTier::info},
        {"exactly 24 h", hours(24), MaintenanceWarningTier::info},
        {"24 h and 1 us", hours(24) + microseconds(1), MaintenanceWarningTier::none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MaintenanceState state;
        state.isScheduled = true;
        state.timeUntilMaintenance = c.remaining;
        EXPECT_EQ(state.warningTier(), c.tier);
        EXPECT_EQ(state.showWarningBanner(), c.tier != MaintenanceWarningTier::none);
        EXPECT_EQ(state.isDismissable(), c.tier == MaintenanceWarningTier::info);
    }
    MaintenanceState notScheduled;
    notScheduled.timeUntilMaintenance = minutes(5);
    EXPECT_EQ(notScheduled.warningTier(), MaintenanceWarningTier::none);
}

TEST(MaintenanceState, CountdownTextReadsInWholeUnits)
{
    struct Case
    {
        const char *name;
        std::optional<microseconds> remaining;
        const char *text;
    };
    const Case cases[] = {
        {"absent", std::nullopt, ""},
        {"zero", microseconds(0), ""},
        {"59 s", seconds(59), "in 59 seconds"},
        {"1 s", seconds(1), "in 1 second"},
        {"90 s", seconds(90), "in 1 minute"},
        {"59 min 59 s", minutes(59) + seconds(59), "in 59 minutes"},
        {"61 min", minutes(61), "in 1 hour 1 minute"},
        {"2 h", hours(2), "in 2 hours"},
        {"3 h 2 min", hours(3) + minutes(2), "in 3 hours 2 minutes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MaintenanceState state;
        state.timeUntilMaintenance = c.remaining;
        EXPECT_EQ(state.countdownText(), QString::fromUtf8(c.text));
    }
}

TEST(MaintenanceStatus, ReadsZonesAsUtcInstants)
{
    const auto plain =
        halvane::services::parseMaintenanceUtcDateTime(QStringLiteral("2026-12-17T10:00:00"));
    const auto zulu =
        halvane::services::parseMaintenanceUtcDateTime(QStringLiteral("2026-12-17T10:00:00Z"));
    const auto offset =
        halvane::services::parseMaintenanceUtcDateTime(QStringLiteral("2026-12-17T10:00:00+02:00"));
    ASSERT_TRUE(plain && zulu && offset);
    EXPECT_EQ(*plain, *zulu);
    EXPECT_EQ(offset->msecsTo(*zulu), 2 * 3600 * 1000);
    EXPECT_FALSE(halvane::services::parseMaintenanceUtcDateTime(QStringLiteral("next tuesday")));
}

TEST(MaintenanceStatus, ReadsBodiesAndRefusesWrongTypes)
{
    const MaintenanceStatus full = MaintenanceStatus::fromJson(
        R"({"is_active":true,"scheduled_at":"2026-12-17T10:00:00Z","message":"DB","dry_run":true,"estimated_duration_minutes":45})");
    EXPECT_TRUE(full.isActive);
    EXPECT_TRUE(full.dryRun);
    EXPECT_EQ(full.message, QStringLiteral("DB"));
    EXPECT_EQ(full.estimatedDurationMinutes, 45);
    ASSERT_TRUE(full.scheduledAt);

    const MaintenanceStatus nulls = MaintenanceStatus::fromJson(
        R"({"is_active":null,"scheduled_at":"not a date","message":null})");
    EXPECT_EQ(nulls, MaintenanceStatus{});

    const char *bad[] = {R"({"is_active":"yes"})",
                         R"({"scheduled_at":5})",
                         R"({"estimated_duration_minutes":1.5})",
                         R"({"dry_run":0})",
                         R"([1,2])",
                         "not json"};
    for (const char *body : bad) {
        SCOPED_TRACE(body);
        EXPECT_THROW(MaintenanceStatus::fromJson(body), std::runtime_error);
    }
}

// The cubit over a scripted fetch on a manual clock.
class MaintenanceCubitFixture : public ::testing::Test
{
protected:
    kestrum::core::ManualClock clock;
    std::deque<std::optional<MaintenanceStatus>> answers; // nothing: the fetch fails
    int fetchCount = 0;
    MaintenanceStatus lastAnswer;

    std::unique_ptr<MaintenanceCubit> makeCubit()
    {
        return std::make_unique<MaintenanceCubit>(
            [this]() -> QCoro::Task<MaintenanceStatus> {
                ++fetchCount;
                std::optional<MaintenanceStatus> answer = lastAnswer;
                if (!answers.empty()) {
                    answer = answers.front();
                    answers.pop_front();
                }
                if (!answer)
                    throw std::runtime_error("offline");
                lastAnswer = *answer;
                co_return *answer;
            },
            clock);
    }

    MaintenanceStatus scheduledIn(microseconds remaining)
    {
        MaintenanceStatus status;
        status.scheduledAt = clock.now().addMSecs(duration_cast<milliseconds>(remaining).count());
        return status;
    }
};

TEST_F(MaintenanceCubitFixture, PollsFasterAsTheStartComesCloser)
{
    struct Case
    {
        const char *name;
        microseconds remaining;
        seconds poll;
        std::optional<seconds> countdown;
    };
    const Case cases[] = {
        {"two days", hours(48), seconds(300), std::nullopt},
        {"two hours", hours(2), seconds(300), seconds(60)},
        {"45 minutes", minutes(45), seconds(120), seconds(1)},
        {"exactly 1 h", hours(1), seconds(120), seconds(1)},
        {"exactly 30 min", minutes(30), seconds(30), seconds(1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        answers = {scheduledIn(c.remaining)};
        auto cubit = makeCubit();
        EXPECT_EQ(cubit->pollInterval(), milliseconds(c.poll));
        EXPECT_EQ(cubit->countdownInterval(),
                  c.countdown ? std::optional<milliseconds>(*c.countdown) : std::nullopt);
        EXPECT_TRUE(cubit->state().isScheduled);
    }
}

TEST_F(MaintenanceCubitFixture, CountdownCrossesTiersAndEndsWithAFetch)
{
    answers = {scheduledIn(hours(1) + seconds(30))};
    auto cubit = makeCubit();
    EXPECT_EQ(cubit->state().warningTier(), MaintenanceWarningTier::info);
    EXPECT_EQ(cubit->countdownInterval(), milliseconds(seconds(60)));
    cubit->dismiss();
    EXPECT_TRUE(cubit->state().isDismissed);

    // The slow tick that finds less than an hour only speeds the countdown up.
    clock.advance(seconds(60));
    EXPECT_EQ(cubit->countdownInterval(), milliseconds(seconds(1)));
    EXPECT_EQ(cubit->state().timeUntilMaintenance, microseconds(hours(1) + seconds(30)));
    clock.advance(seconds(1));
    EXPECT_EQ(cubit->state().warningTier(), MaintenanceWarningTier::warning);
    EXPECT_FALSE(cubit->state().isDismissed)
        << "the countdown into the warning tier shows the banner again";
    EXPECT_EQ(cubit->state().countdownText(), QStringLiteral("in 59 minutes"));

    clock.advance(minutes(29) + seconds(29));
    EXPECT_EQ(cubit->state().timeUntilMaintenance, microseconds(minutes(30)));
    EXPECT_EQ(cubit->state().warningTier(), MaintenanceWarningTier::urgent);

    MaintenanceStatus active;
    active.isActive = true;
    answers = {};
    lastAnswer = active;
    const int fetchesBefore = fetchCount;
    clock.advance(minutes(30));
    EXPECT_GT(fetchCount, fetchesBefore);
    EXPECT_FALSE(cubit->state().isScheduled);
    EXPECT_TRUE(cubit->state().isBlocking());
    EXPECT_FALSE(cubit->state().showWarningBanner());
    EXPECT_EQ(cubit->countdownInterval(), std::nullopt);
    EXPECT_EQ(cubit->pollInterval(), milliseconds(seconds(300)));
}

TEST_F(MaintenanceCubitFixture, DismissalHidesOnlyTheInfoBannerUntilTheStartIsCloser)
{
    answers = {scheduledIn(minutes(50))};
    auto cubit = makeCubit();
    cubit->dismiss();
    EXPECT_FALSE(cubit->state().isDismissed) << "the warning banner cannot be closed";

    cubit->close();

    answers = {scheduledIn(hours(3))};
    auto second = makeCubit();
    second->dismiss();
    EXPECT_TRUE(second->state().isDismissed);
    EXPECT_FALSE(second->state().showWarningBanner());

    // A new scheduled time still in the info tier keeps the dismissal.
    lastAnswer = scheduledIn(hours(5));
    clock.advance(seconds(300));
    EXPECT_TRUE(second->state().isDismissed);
    EXPECT_EQ(second->state().warningTier(), MaintenanceWarningTier::info);

    // A fetch that moves the start within the hour shows the banner again.
    lastAnswer = scheduledIn(minutes(40));
    clock.advance(seconds(300));
    EXPECT_FALSE(second->state().isDismissed);
    EXPECT_TRUE(second->state().showWarningBanner());
}

TEST_F(MaintenanceCubitFixture, FailedFetchKeepsStateAndTimers)
{
    QStringList printed;
    const auto previous =
        platform::setConsoleSink([&printed](const QString &line) { printed << line; });
    answers = {scheduledIn(minutes(45)), std::nullopt};
    auto cubit = makeCubit();
    const MaintenanceState before = cubit->state();
    clock.advance(seconds(120));
    platform::setConsoleSink(previous);
    EXPECT_EQ(cubit->pollInterval(), milliseconds(seconds(120)));
    EXPECT_EQ(cubit->countdownInterval(), milliseconds(seconds(1)));
    EXPECT_EQ(cubit->state().scheduledAt, before.scheduledAt);
    EXPECT_TRUE(printed.contains(QStringLiteral("Maintenance status fetch failed: offline")));
}

TEST_F(MaintenanceCubitFixture, ActiveMaintenanceBlocksUnlessDryRun)
{
    struct Case
    {
        const char *name;
        bool dryRun;
        bool blocking;
    };
    for (const Case &c : {Case{"blocking", false, true}, Case{"dry run", true, false}}) {
        SCOPED_TRACE(c.name);
        MaintenanceStatus status = scheduledIn(minutes(10));
        status.isActive = true;
        status.dryRun = c.dryRun;
        answers = {status};
        auto cubit = makeCubit();
        EXPECT_FALSE(cubit->state().isScheduled);
        EXPECT_FALSE(cubit->state().showWarningBanner());
        EXPECT_EQ(cubit->state().isBlocking(), c.blocking);
    }
}

TEST_F(MaintenanceCubitFixture, ClosedCubitStopsItsTimers)
{
    answers = {scheduledIn(minutes(10))};
    auto cubit = makeCubit();
    cubit->close();
    const int fetches = fetchCount;
    clock.advance(minutes(20));
    EXPECT_EQ(fetchCount, fetches);
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST(MaintenanceRepository, FetchesWithoutCredentialsAndRejectsOtherStatuses)
{
    testing_support::HttpTestServer server;
    QNetworkAccessManager network;
    const auto client = kestrum::api::ApiClient::createUnauthenticated(
        network, QUrl(server.baseUrl() + QStringLiteral("/api/")));
    MaintenanceRepository repository(*client);
    server.enqueue(
        testing_support::HttpResponse::json(200, R"({"is_active":false,"message":"soon"})"));
    const MaintenanceStatus status = testing_support::runTask(repository.fetchStatus());
    EXPECT_EQ(status.message, QStringLiteral("soon"));
    ASSERT_EQ(server.requestCount(), 1);
    const auto request = server.requests().front();
    EXPECT_EQ(request.path, QByteArray("/api/maintenance-status/"));
    EXPECT_TRUE(request.query.isEmpty());
    EXPECT_FALSE(request.hasHeader("Authorization"));

    server.enqueue(testing_support::HttpResponse::json(503, "{}"));
    try {
        testing_support::runTask(repository.fetchStatus());
        FAIL() << "expected a failure";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "Failed to fetch maintenance status: 503");
    }

    MaintenanceRepository impatient(*client, milliseconds(50));
    auto slow = testing_support::HttpResponse::json(200, "{}");
    slow.delayMs = 300;
    server.enqueue(slow);
    try {
        testing_support::runTask(impatient.fetchStatus());
        FAIL() << "expected a time-out";
    } catch (const kestrum::api::ApiHttpException &error) {
        EXPECT_EQ(error.errorCode(), QString::fromLatin1(kestrum::api::kRequestTimeoutErrorCode));
    }

    // A body far larger than a status is cut off instead of being read whole.
    server.enqueue(testing_support::HttpResponse::json(
        200, R"({"message":")" + QByteArray(2 * 1024 * 1024, 'x') + R"("})"));
    try {
        testing_support::runTask(repository.fetchStatus());
        FAIL() << "expected the answer to be refused";
    } catch (const kestrum::api::ApiHttpException &error) {
        EXPECT_EQ(error.errorCode(), QString::fromLatin1(kestrum::api::kResponseTooLargeErrorCode));
    }
}

} // namespace
