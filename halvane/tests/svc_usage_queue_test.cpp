#include "halvane/services/server_time/server_time.h"
#include "halvane/services/usage_events/analytics_event_queue.h"

#include "svc_test_support.h"

#include <nlohmann/json.hpp>

#include <QUuid>

#include <atomic>

using namespace std::chrono;
using halvane::services::AnalyticsEventQueue;
using halvane::services::ServerTime;
using kestrum::api::Json;
using kestrum::api::JsonObject;
using testing_support::HttpResponse;

namespace {

class UsageQueueTest : public svc_test::ServiceFixture
{
protected:
    void SetUp() override
    {
        // The server thread answers from these values; the test changes them between requests.
        service.setHandler([this](const testing_support::HttpRequest &request) {
            if (request.path == "/time-sync/") {
                const qint64 serverMs = timeSyncMs.load();
                return serverMs ? timeAnswer(serverMs) : HttpResponse::json(503, "{}");
            }
            const int status = postStatus.load();
            auto answer = HttpResponse::json(status, status < 300 ? "[]" : R"({"detail":"down"})");
            answer.delayMs = postDelayMs.load();
            return answer;
        });
        serverTime = std::make_unique<ServerTime>(*swagger, clock);
        testing_support::runTask(serverTime->syncTime());
    }

    std::unique_ptr<AnalyticsEventQueue> makeQueue()
    {
        return std::make_unique<AnalyticsEventQueue>(*swagger, *serverTime, clock,
                                                     QStringLiteral("@kestrum.ai"));
    }

    void postAnswer(int status, int delayMs = 0)
    {
        postStatus = status;
        postDelayMs = delayMs;
    }

    // The bodies of the posts so far.
    std::vector<Json> posts() const
    {
        std::vector<Json> bodies;
        for (const auto &request : service.requests()) {
            if (request.path == "/client-events-bulk/")
                bodies.push_back(Json::parse(request.body.toStdString()));
        }
        return bodies;
    }

    static JsonObject props(int index) { return JsonObject(Json{{"index", index}}); }

    std::atomic<qint64> timeSyncMs{0};
    std::atomic<int> postStatus{201};
    std::atomic<int> postDelayMs{0};
    std::unique_ptr<ServerTime> serverTime;
};

TEST_F(UsageQueueTest, TheTwentiethEventFlushesAtOnce)
{
    postAnswer(201);
    auto queue = makeQueue();
    for (int i = 0; i < 19; ++i)
        queue->enqueue(QStringLiteral("hv_test"), props(i));
    testing_support::processEvents();
    EXPECT_TRUE(posts().empty());
    queue->enqueue(QStringLiteral("hv_test"), props(19));
    ASSERT_TRUE(testing_support::waitUntil([&] { return posts().size() == 1; }));
    EXPECT_EQ(posts()[0].size(), 20u);
    ASSERT_TRUE(testing_support::waitUntil([&] { return queue->queuedCount() == 0; }));
}

TEST_F(UsageQueueTest, DrainsOneBatchOfAtMostFiftyPerFlush)
{
    postAnswer(201, 40);
    auto queue = makeQueue();
    queue->enqueue(QStringLiteral("hv_first"), props(-1));
    clock.advance(seconds(5)); // a flush of one event is now in flight
    for (int i = 0; i < 120; ++i)
        queue->enqueue(QStringLiteral("hv_test"), props(i));
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return posts().size() == 1 && !queue->isFlushing(); }));
    EXPECT_EQ(queue->queuedCount(), 120);
    for (int tick = 0; tick < 3; ++tick) {
        clock.advance(seconds(5));
        ASSERT_TRUE(testing_support::waitUntil([&] {
            return posts().size() == static_cast<std::size_t>(tick + 2) && !queue->isFlushing();
        }));
    }
    ASSERT_TRUE(testing_support::waitUntil([&] { return queue->queuedCount() == 0; }));
    const auto bodies = posts();
    ASSERT_EQ(bodies.size(), 4u);
    EXPECT_EQ(bodies[1].size(), 50u);
    EXPECT_EQ(bodies[2].size(), 50u);
    EXPECT_EQ(bodies[3].size(), 20u);
    EXPECT_EQ(bodies[1][0]["data"]["index"], 0) << "oldest first";
    EXPECT_EQ(bodies[3][19]["data"]["index"], 119);
}

TEST_F(UsageQueueTest, FailedFlushKeepsTheOldestFiveHundred)
{
    QStringList printed;
    postAnswer(500, 40);
    auto queue = makeQueue();
    for (int i = 0; i < 20; ++i)
        queue->enqueue(QStringLiteral("hv_test"), props(i)); // the 20th starts a failing flush
    for (int i = 20; i < 530; ++i)
        queue->enqueue(QStringLiteral("hv_test"), props(i));
    ASSERT_TRUE(testing_support::waitUntil([&] { return !queue->isFlushing(); }));
    EXPECT_EQ(queue->queuedCount(), 500);
    EXPECT_EQ(queue->queued().front().properties.json()["index"], 0);
    EXPECT_EQ(queue->queued().back().properties.json()["index"], 499);

    // The retry carries the same uids.
    const QString firstUid = queue->queued().front().uid;
    postAnswer(201);
    clock.advance(seconds(5));
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return posts().size() == 2 && !queue->isFlushing(); }));
    EXPECT_EQ(queue->queuedCount(), 450);
    EXPECT_EQ(QString::fromStdString(posts().back()[0]["uid"].get<std::string>()), firstUid);
}

TEST_F(UsageQueueTest, WireObjectsCarryTheTimestampOfTheKnownClock)
{
    postAnswer(201);
    auto queue = makeQueue();
    const qint64 localMs = clock.now().toMSecsSinceEpoch();
    queue->enqueue(QStringLiteral("hv_local"),
                   JsonObject(Json{{"a", 1}, {"timestamp_ms", 0}, {"b", 2}}));

    timeSyncMs = 42'000;
    testing_support::runTask(serverTime->syncTime());
    queue->enqueue(QStringLiteral("hv_server"), JsonObject(Json{{"a", 1}}));
    testing_support::runTask(queue->dispose());

    const auto bodies = posts();
    ASSERT_EQ(bodies.size(), 1u);
    const Json &local = bodies[0][0];
    EXPECT_EQ(local.dump(), Json({{"event_type", "hv_local"},
                                  {"data", {{"a", 1}, {"timestamp_ms", localMs}, {"b", 2}}},
                                  {"uid", local["uid"]}})
                                .dump());
    EXPECT_EQ(bodies[0][1]["data"]["timestamp_ms"], 42'000);
    EXPECT_EQ(QUuid::fromString(QString::fromStdString(local["uid"].get<std::string>())).version(),
              QUuid::Random);
}

TEST_F(UsageQueueTest, StaffAccountsQueueNothing)
{
    postAnswer(201);
    auto queue = makeQueue();
    queue->enqueue(QStringLiteral("hv_before"), props(0));
    struct Case
    {
        const char *name;
        std::optional<QString> email;
        bool enabled;
    };
    const Case cases[] = {
        {"staff in mixed case", QStringLiteral("Ann@Kestrum.AI"), false},
        {"customer", QStringLiteral("ann@example.com"), true},
        {"lookalike domain", QStringLiteral("ann@notkestrum.ai.example"), true},
        {"signed out", std::nullopt, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        queue->updateStaffExclusion(c.email);
        EXPECT_EQ(queue->isEnabled(), c.enabled);
        const int before = queue->queuedCount();
        queue->enqueue(QStringLiteral("hv_probe"), props(1));
        EXPECT_EQ(queue->queuedCount(), before + (c.enabled ? 1 : 0));
    }
    EXPECT_EQ(queue->queued().front().name, QStringLiteral("hv_before"))
        << "events queued earlier stay";
}

} // namespace
