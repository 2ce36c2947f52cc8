// Loading stored object masks against a real HTTP server, with a manual clock for freshness and
// the pause between attempts.

#include "halvane/annotations/object_mask_loader.h"
#include "kestrum_common/annotations/object_mask.h"
#include "kestrum_core/time/clock.h"
#include "platform/console/console_print.h"
#include "testing/http_test_server.h"
#include "testing/task_runner.h"
#include "testing/test_helpers.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

using halvane::annotations::MaskFetchOutcome;
using halvane::annotations::ObjectMaskLoader;
using kestrum::common::AnnotationFields;
using kestrum::common::AnnotationPtr;
using kestrum::common::MaskLoadStatus;
using kestrum::common::ObjectMask;
using kestrum::common::ObjectMaskAnnotationData;
using kestrum::common::SegmentationMask2D;
using testing_support::HttpResponse;
using testing_support::runTask;
using namespace std::chrono_literals;

// A stored mask file: one 4 x 3 mask whose pixel (1, 0) is set.
const QByteArray kMaskFile = R"([{"rle":[1,1,10],"image_width":4,"image_height":3}])";

// Lets the event loop run for a short real time (the client reads its answers meanwhile).
void settle(int ms = 40)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < ms)
        testing_support::processEvents();
}

class ObjectMaskLoaderTest : public ::testing::Test
{
protected:
    ObjectMaskLoaderTest()
    {
        m_previousSink =
            platform::setDebugPrintSink([this](const QString &line) { printed.append(line); });
    }
    ~ObjectMaskLoaderTest() override { platform::setDebugPrintSink(m_previousSink); }

    // Advances the clock in small steps (letting the loader react) until the server has seen
    // `count` requests.
    bool advanceUntilRequests(int count)
    {
        for (int step = 0; step < 40 && server.requestCount() < count; ++step) {
            clock.advance(50ms);
            settle(20);
        }
        return server.requestCount() >= count;
    }

    AnnotationPtr maskAnnotation(const QString &uid, const std::optional<QString> &path)
    {
        AnnotationFields fields;
        fields.uid = uid;
        std::optional<QUrl> link;
        if (path)
            link = server.url(*path);
        return std::make_shared<const ObjectMask>(
            ObjectMaskAnnotationData(
                std::make_shared<SegmentationMask2D>(SegmentationMask2D::empty(1, 1)),
                std::nullopt),
            fields, QStringLiteral("car"), link,
            link ? MaskLoadStatus::loading : MaskLoadStatus::loaded);
    }

    testing_support::HttpTestServer server;
    kestrum::core::ManualClock clock;
    ObjectMaskLoader loader{clock};
    QStringList printed;

private:
    platform::PrintSink m_previousSink;
};

TEST_F(ObjectMaskLoaderTest, JoinedCallersShareOneDownloadButNotOneMask)
{
    HttpResponse slow = HttpResponse::json(200, kMaskFile);
    slow.delayMs = 150;
    server.route("GET", "/masks/a.json", slow);
    auto first = loader.fetchOutcome(server.url("/masks/a.json?sig=1"));
    auto second = loader.fetchOutcome(server.url("/masks/a.json?sig=2"));
    const MaskFetchOutcome a = runTask(std::move(first));
    const MaskFetchOutcome b = runTask(std::move(second));
    EXPECT_EQ(server.requestCount(), 1);
    ASSERT_TRUE(a.data && b.data);
    EXPECT_FALSE(a.failed);
    EXPECT_EQ(*a.data, *b.data);
    EXPECT_NE(a.data->mask(), b.data->mask());
    a.data->mask()->setPixel(3, 2, true);
    EXPECT_NE(*a.data, *b.data); // one caller's edit stays its own

    // The cache kept its own copy too; the request carried no credentials.
    const auto cached = runTask(loader.fetchAndDeserialize(server.url("/masks/a.json")));
    ASSERT_TRUE(cached);
    EXPECT_EQ(*cached, *b.data);
    EXPECT_FALSE(server.requests().front().hasHeader("Authorization"));
}

TEST_F(ObjectMaskLoaderTest, CachedForUnderSixtySeconds)
{
    server.route("GET", "/m.json", HttpResponse::json(200, kMaskFile));
    const auto stored = runTask(loader.fetchOutcome(server.url("/m.json")));
    ASSERT_TRUE(stored.data);
    clock.advance(59s);
    const auto hit = runTask(loader.fetchOutcome(server.url("/m.json?X-Signature=other")));
    EXPECT_EQ(server.requestCount(), 1);
    ASSERT_TRUE(hit.data);
    EXPECT_NE(hit.data->mask(), stored.data->mask());
    EXPECT_EQ(*hit.data, *stored.data);
    clock.advance(1s); // 60 s after it was stored (the hit does not refresh it)
    EXPECT_TRUE(runTask(loader.fetchOutcome(server.url("/m.json"))).data);
    EXPECT_EQ(server.requestCount(), 2);
}

// The capacity is a constructor value (4096 in the app); a small one shows the order of eviction
// without thousands of downloads.
TEST_F(ObjectMaskLoaderTest, KeepsTheMostRecentlyUsedMasks)
{
    EXPECT_EQ(ObjectMaskLoader::kMaxCachedMasks, 4096u);
    constexpr std::size_t capacity = 16;
    ObjectMaskLoader small(clock, nullptr, capacity);
    server.setHandler(
        [](const testing_support::HttpRequest &) { return HttpResponse::json(200, kMaskFile); });
    runTask(small.fetchOutcome(server.url("/p0")));
    runTask(small.fetchOutcome(server.url("/p1")));
    runTask(small.fetchOutcome(server.url("/p0"))); // p0 becomes the most recent
    EXPECT_EQ(server.requestCount(), 2);
    std::vector<AnnotationPtr> others;
    for (std::size_t i = 2; i <= capacity; ++i)
        others.push_back(maskAnnotation(QString::number(i), QStringLiteral("/p%1").arg(i)));
    runTask(small.hydrateUrlBackedMasks(others));
    // capacity + 1 paths loaded: the least recently used one is gone.
    EXPECT_EQ(small.cachedMaskCount(), capacity);
    EXPECT_TRUE(small.isCached(server.url("/p0")));
    EXPECT_FALSE(small.isCached(server.url("/p1")));
    EXPECT_TRUE(small.isCached(server.url(QStringLiteral("/p%1").arg(capacity))));
}

TEST_F(ObjectMaskLoaderTest, RetriesOnlyPassingFailuresAfterAPause)
{
    struct Case
    {
        const char *name;
        QList<HttpResponse> answers;
        int requests;
        bool loads;
        bool reported;
    };
    const QList<Case> cases = {
        {"not found", {HttpResponse::json(404, "{}")}, 1, false, false},
        {"empty list", {HttpResponse::json(200, "[]")}, 1, false, false},
        {"an object", {HttpResponse::json(200, R"({"rle":[12]})")}, 1, false, false},
        {"unavailable twice",
         {HttpResponse::json(503, "{}"), HttpResponse::json(503, "{}")},
         2,
         false,
         false},
        {"unavailable then ok",
         {HttpResponse::json(503, "{}"), HttpResponse::json(200, kMaskFile)},
         2,
         true,
         false},
        {"too many requests then ok",
         {HttpResponse::json(429, "{}"), HttpResponse::json(200, kMaskFile)},
         2,
         true,
         false},
        {"no width",
         {HttpResponse::json(200, R"([{"rle":[12],"image_height":3}])"),
          HttpResponse::json(200, R"([{"rle":[12],"image_height":3}])")},
         2,
         false,
         true},
        {"bad UTF-8",
         {HttpResponse::json(200, "[\"\xff\"]"), HttpResponse::json(200, "[\"\xff\"]")},
         2,
         false,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        printed.clear();
        for (const HttpResponse &answer : c.answers)
            server.enqueue(answer);
        auto fetching = loader.fetchOutcome(server.url(QStringLiteral("/r/") + c.name));
        ASSERT_TRUE(server.waitForRequests(1));
        if (c.requests == 2) {
            settle();
            clock.advance(499ms);
            settle();
            EXPECT_EQ(server.requestCount(), 1) << "second attempt before the pause";
            EXPECT_TRUE(advanceUntilRequests(2));
        }
        const MaskFetchOutcome outcome = runTask(std::move(fetching));
        EXPECT_EQ(server.requestCount(), c.requests);
        EXPECT_EQ(outcome.failed, !c.loads);
        EXPECT_EQ(outcome.data.has_value(), c.loads);
        EXPECT_EQ(!printed.isEmpty(), c.reported);
        loader.clearMaskPayloadCache();
    }
}

TEST_F(ObjectMaskLoaderTest, ClearDuringADownloadLeavesTheCacheEmpty)
{
    HttpResponse slow = HttpResponse::json(200, kMaskFile);
    slow.delayMs = 150;
    server.route("GET", "/c.json", slow);
    auto running = loader.fetchOutcome(server.url("/c.json"));
    ASSERT_TRUE(server.waitForRequests(1));
    loader.clearMaskPayloadCache();
    auto fresh = loader.fetchOutcome(server.url("/c.json")); // not joined to the old one
    EXPECT_TRUE(runTask(std::move(running)).data);
    EXPECT_TRUE(runTask(std::move(fresh)).data);
    EXPECT_EQ(server.requestCount(), 2);
    // The newer download filled the cache; the cleared one did not.
    EXPECT_EQ(loader.cachedMaskCount(), 1u);
    loader.clearMaskPayloadCache();
    EXPECT_EQ(loader.cachedMaskCount(), 0u);
    EXPECT_TRUE(runTask(loader.fetchOutcome(server.url("/c.json"))).data);
    EXPECT_EQ(server.requestCount(), 3);
}

TEST_F(ObjectMaskLoaderTest, HydratesSelectedMasks)
{
    server.route("GET", "/ok.json", HttpResponse::json(200, kMaskFile));
    server.route("GET", "/gone.json", HttpResponse::json(404, "{}"));
    const std::vector<AnnotationPtr> inline_{maskAnnotation("i", std::nullopt)};
    const auto same = runTask(loader.hydrateUrlBackedMasks(inline_));
    ASSERT_EQ(same.size(), 1u);
    EXPECT_EQ(same[0], inline_[0]);
    EXPECT_EQ(server.requestCount(), 0);

    const std::vector<AnnotationPtr> list{maskAnnotation("a", QStringLiteral("/ok.json")),
                                          maskAnnotation("b", QStringLiteral("/gone.json")),
                                          maskAnnotation("c", QStringLiteral("/ok.json")),
                                          inline_[0]};
    const auto onlyA = runTask(loader.hydrateMasksByUid(list, QSet<QString>{"a", "b"}));
    ASSERT_EQ(onlyA.size(), 4u);
    const auto &a = static_cast<const ObjectMask &>(*onlyA[0]);
    const auto &b = static_cast<const ObjectMask &>(*onlyA[1]);
    EXPECT_EQ(a.loadStatus(), MaskLoadStatus::loaded);
    EXPECT_EQ(a.data().mask()->width(), 4);
    EXPECT_EQ(b.loadStatus(), MaskLoadStatus::failed);
    EXPECT_EQ(b.data().mask(), static_cast<const ObjectMask &>(*list[1]).data().mask());
    EXPECT_EQ(onlyA[2], list[2]); // not selected: the same object
    EXPECT_EQ(onlyA[3], list[3]);
    EXPECT_EQ(static_cast<const ObjectMask &>(*list[0]).loadStatus(), MaskLoadStatus::loading);
}

} // namespace
