#include "halvane/services/server_time/server_time.h"

#include "svc_test_support.h"

using namespace std::chrono;
using halvane::services::ServerTime;

namespace {

class ServerTimeTest : public svc_test::ServiceFixture
{
};

TEST_F(ServerTimeTest, CorrectsTheAnswerByHalfTheRoundTrip)
{
    service.route("GET", "/time-sync/", timeAnswer(1'000'000, 30));
    ServerTime time(*swagger, clock);
    auto sync = time.syncTime(); // joins the sync the constructor started
    clock.advance(milliseconds(301));
    testing_support::runTask(std::move(sync));
    EXPECT_EQ(time.millisecondsSinceEpoch(), 1'000'150);
    EXPECT_EQ(service.requestCount(), 1);

    // Between syncs the time follows the monotonic clock, not the wall clock.
    clock.setWallClock(clock.now().addYears(-3));
    clock.advance(milliseconds(2500));
    EXPECT_EQ(time.millisecondsSinceEpoch(), 1'002'650);
}

TEST_F(ServerTimeTest, OverlappingSyncsShareOneRequest)
{
    service.route("GET", "/time-sync/", timeAnswer(5'000, 50));
    ServerTime time(*swagger, clock);
    auto first = time.syncTime();
    auto second = time.syncTime();
    testing_support::runTask(std::move(first));
    testing_support::runTask(std::move(second));
    EXPECT_EQ(service.requestCount(), 1);
    EXPECT_EQ(time.millisecondsSinceEpoch(), 5'000);

    // A later call, with nothing in flight, asks again.
    testing_support::runTask(time.syncTime());
    EXPECT_EQ(service.requestCount(), 2);
}

TEST_F(ServerTimeTest, StaysUnknownUntilASyncSucceedsAndKeepsTheTimeAfterFailures)
{
    struct Case
    {
        const char *name;
        testing_support::HttpResponse answer;
    };
    const Case failures[] = {
        {"server error", testing_support::HttpResponse::json(500, "{}")},
        {"no server time", testing_support::HttpResponse::json(200, R"({"iso_time":"x"})")},
        {"not json", testing_support::HttpResponse::text(200, "hello")},
    };
    for (const Case &c : failures) {
        SCOPED_TRACE(c.name);
        service.clearRequests();
        service.enqueue(c.answer);
        ServerTime time(*swagger, clock);
        testing_support::runTask(time.syncTime());
        EXPECT_EQ(time.millisecondsSinceEpoch(), std::nullopt);
    }

    service.enqueue(testing_support::HttpResponse::json(503, "{}"));
    ServerTime time(*swagger, clock);
    testing_support::runTask(time.syncTime());
    EXPECT_FALSE(time.isKnown());
    // The resync comes 30 minutes after the failed one started.
    service.enqueue(timeAnswer(9'000));
    clock.advance(seconds(1800));
    ASSERT_TRUE(testing_support::waitUntil([&] { return time.isKnown(); }));
    EXPECT_EQ(time.millisecondsSinceEpoch(), 9'000);

    service.enqueue(testing_support::HttpResponse::json(500, "{}"));
    testing_support::runTask(time.syncTime());
    EXPECT_EQ(time.millisecondsSinceEpoch(), 9'000);
}

} // namespace
