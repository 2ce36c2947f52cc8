#include "kestrum_common/utils/file_loader.h"
#include "kestrum_common/utils/frame_file_download.h"
#include "kestrum_common/utils/http_client.h"
#include "kestrum_common/utils/safe_closing_http_client.h"
#include "kestrum_common/utils/sequence_file_cache.h"
#include "kestrum_binary/kestrum_binary_error.h"
#include "frame_download_test_support.h"
#include "kestrum_core/time/clock.h"
#include "testing/http_test_server.h"

#include <QCoroTask>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace kestrum::common;
using frame_download_test::await;
using frame_download_test::containerBytes;
using frame_download_test::thrownText;
using kestrum::binary::KestrumBinary;
using kestrum::binary::KestrumBinaryHttpError;
using kestrum::binary::KestrumBinaryType;
using testing_support::HttpResponse;
using testing_support::HttpTestServer;

namespace {

QByteArray halfFloatPayload(int points)
{
    QByteArray payload;
    for (int i = 0; i < points * 3; ++i) {
        const auto bits = static_cast<quint16>(i * 2654435761u >> 16);
        payload.append(static_cast<char>(bits & 0xFF));
        payload.append(static_cast<char>(bits >> 8));
    }
    return payload;
}

// A byte cache kept in memory, for the cases that need one that stores.
class MemoryFileCache final : public SequenceFileCache
{
public:
    QFuture<std::optional<QByteArray>> read(const QString &scope, const QString &key) override
    {
        ++reads;
        return QtFuture::makeReadyFuture(
            entries.contains(scope + '/' + key)
                ? std::optional<QByteArray>(entries.value(scope + '/' + key))
                : std::nullopt);
    }
    void write(const QString &scope, const QString &key, const QByteArray &bytes) override
    {
        ++writes;
        entries.insert(scope + '/' + key, bytes);
    }

    QHash<QString, QByteArray> entries;
    int reads = 0;
    int writes = 0;
};

class FrameDownload : public ::testing::Test
{
protected:
    std::shared_ptr<KestrumBinary> download(const QUrl &url, FrameFileDownloadOptions options = {})
    {
        return frame_download_test::run(fromUri(url, options, client));
    }

    static QByteArray arrayBytes(const std::shared_ptr<KestrumBinary> &bin)
    {
        const auto array = await(bin->byteArray());
        return array
                   ? QByteArray(reinterpret_cast<const char *>(array->data()), array->byteLength())
                   : "<none>";
    }

    HttpTestServer server;
    std::shared_ptr<SafeClosingHttpClient> client =
        SafeClosingHttpClient::create(std::make_shared<HttpClient>(), true);
};

} // namespace

TEST_F(FrameDownload, DecodesBodiesHoweverTheyAreCut)
{
    const QByteArray metadata = R"({"_total_points":40,"note":"Grüße ✓"})";
    const QByteArray payload = halfFloatPayload(40);
    const QByteArray body = containerBytes(1, metadata, payload);
    struct Case
    {
        const char *name;
        HttpResponse response;
    } cases[] = {
        {"whole", HttpResponse::text(200, body, "application/octet-stream")},
        {"chunked, 1 byte", HttpResponse::text(200, body)},
        {"3-byte writes (inside the header)", HttpResponse::text(200, body)},
        {"7-byte writes (inside the metadata and elements)", HttpResponse::text(200, body)},
        {"gzip content encoding", HttpResponse::text(200, testing_support::gzip(body))},
    };
    cases[1].response.chunked = true;
    cases[1].response.chunkSize = 1;
    cases[1].response.chunkDelayMs = 1;
    cases[2].response.chunkSize = 3;
    cases[2].response.chunkDelayMs = 1;
    cases[3].response.chunkSize = 7;
    cases[3].response.chunkDelayMs = 1;
    cases[4].response.withHeader("Content-Encoding", "gzip");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.enqueue(c.response);
        FrameFileDownloadOptions options;
        options.type = KestrumBinaryType::float16LikeArray;
        const auto bin = download(server.url("/seq/frame.klp.gz"), options);
        ASSERT_TRUE(bin);
        EXPECT_EQ((*await(bin->metadata()))["note"], "Grüße ✓");
        EXPECT_EQ(arrayBytes(bin), payload);
        EXPECT_EQ(bin->metadataSize(), metadata.size());
    }
}

TEST_F(FrameDownload, SizesArraysFromTheDeclaredCount)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        const char *path;
        qint64 length;
    } cases[] = {
        {"v2 labels of 5 points",
         containerBytes(2, R"({"_total_points":5,"_format_version":2})", QByteArray(15, 3)),
         "/a.kll", 15},
        {"payload longer than declared",
         containerBytes(1, R"({"_total_points":2})", QByteArray(9, 3)), "/a.kli", 2},
        {"payload shorter than declared",
         containerBytes(1, R"({"_total_points":9})", QByteArray(2, 3)), "/a.kli", 9},
        {"the largest accepted count", containerBytes(1, R"({"_total_points":200000000})", {}),
         "/a.kli", 200000000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.enqueue(HttpResponse::text(200, c.body));
        const auto bin = download(server.url(c.path));
        const auto array = await(bin->byteArray());
        ASSERT_TRUE(array);
        EXPECT_EQ(array->length(), c.length);
    }
}

TEST_F(FrameDownload, BodyFailuresFailTheArrayAndPendingMetadata)
{
    struct Case
    {
        const char *name;
        HttpResponse response;
        const char *path;
        QString message;
        bool metadataCompletes;
    } cases[] = {
        {"raw gzip body",
         HttpResponse::text(200, testing_support::gzip(containerBytes(1, "{}", "x"))),
         "/s/frame.klp.gz", "Not supported file version \"31\" in \"frame.klp.gz\"", false},
        {"one point too many",
         HttpResponse::text(200, containerBytes(1, R"({"_total_points":200000001})", {})), "/a.klp",
         "Frame exceeds max point count (200000001 > 200000000)", true},
        {"no point count", HttpResponse::text(200, containerBytes(1, "{}", "abc")), "/a.kli",
         "Missing \"_total_points\" in metadata of \"a.kli\"", true},
        {"metadata not an object", HttpResponse::text(200, containerBytes(1, "[1]", "abc")),
         "/a.kli", "Invalid metadata: not a JSON object", false},
        {"ends inside the header", HttpResponse::text(200, QByteArray("\x01\x05", 2)), "/a.kli",
         "Body of \"a.kli\" ended before its header and metadata were complete", false},
        {"connection dropped mid-body",
         HttpResponse::text(200,
                            containerBytes(1, R"({"_total_points":4000})", QByteArray(4000, 1))),
         "/a.kli", "", true},
    };
    cases[5].response.drop = HttpResponse::Drop::MidBody;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.enqueue(c.response);
        const auto bin = download(server.url(c.path));
        const QString arrayError = thrownText([&] { (void)await(bin->byteArray()); });
        if (!c.message.isEmpty())
            EXPECT_EQ(arrayError, c.message);
        else
            EXPECT_NE(arrayError, "<no error>");
        const QString metadataError = thrownText([&] { (void)await(bin->metadata()); });
        EXPECT_EQ(metadataError == "<no error>", c.metadataCompletes)
            << metadataError.toStdString();
    }
}

TEST_F(FrameDownload, FailsBeforeTheContainerOnErrorStatusesAndBadAddresses)
{
    server.enqueue(HttpResponse::text(404, "<Error><Code>NoSuchKey</Code></Error>"));
    try {
        (void)download(server.url("/missing.kll"));
        ADD_FAILURE() << "no error";
    } catch (const KestrumBinaryHttpError &error) {
        EXPECT_EQ(error.statusCode(), 404);
        EXPECT_EQ(error.message(), "HTTP error 404");
    }
    const int before = server.requestCount();
    EXPECT_EQ(thrownText([&] { (void)download(server.url("/frame.json")); }),
              "Unsupported file extension");
    EXPECT_EQ(server.requestCount(), before);

    QUrl refused = server.url("/a.kll");
    {
        HttpTestServer closed;
        refused.setPort(closed.port());
    }
    EXPECT_THROW((void)download(refused), HttpClientError);
}

TEST_F(FrameDownload, SendsNoCacheHeadersOnlyWhenCachingIsOff)
{
    const QByteArray body = containerBytes(1, R"({"_total_points":1})", "\x01");
    for (const bool cache : {false, true}) {
        SCOPED_TRACE(cache);
        server.clearRequests();
        server.enqueue(HttpResponse::text(200, body));
        FrameFileDownloadOptions options;
        options.cache = cache;
        (void)await(download(server.url("/a.kll"), options)->byteArray());
        const auto request = server.requests().value(0);
        EXPECT_EQ(request.header("Cache-Control"),
                  cache ? "" : "no-cache, no-store, must-revalidate");
        EXPECT_EQ(request.header("Pragma"), cache ? "" : "no-cache");
        EXPECT_EQ(request.header("Expires"), cache ? "" : "0");
    }
}

TEST_F(FrameDownload, ByteCacheStoresWholeBodiesUpTo96MiBAndServesThem)
{
    MemoryFileCache cache;
    FrameFileDownloadOptions options;
    options.byteCache = &cache;
    options.cacheScope = "sequence-1";
    options.cacheKey = "v3";
    const QByteArray small = containerBytes(1, R"({"_total_points":3})", "\x01\x02\x03");
    server.route("GET", "/small.kll", HttpResponse::text(200, small));
    (void)await(download(server.url("/small.kll"), options)->byteArray());
    EXPECT_EQ(cache.entries.value("sequence-1/v3"), small);

    const int requests = server.requestCount();
    const auto cached = download(server.url("/small.kll"), options);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(await(cached->byteArray())->data()), 3),
              "\x01\x02\x03");
    EXPECT_EQ(server.requestCount(), requests);

    const qint64 points = kMaxCacheableBytes + 1;
    server.route(
        "GET", "/large.kll",
        HttpResponse::text(
            200, containerBytes(1, "{\"_total_points\":" + QByteArray::number(points) + "}",
                                QByteArray(points, 7))));
    options.cacheKey = "large";
    const auto large = download(server.url("/large.kll"), options);
    EXPECT_EQ(await(large->byteArray(), 30000)->length(), points);
    EXPECT_FALSE(cache.entries.contains("sequence-1/large"));
}

// A cached body is parsed on a pool thread like a fresh one: the event loop keeps running
// while it is decoded, and the container arrives through it.
TEST_F(FrameDownload, CachedBodiesAreDecodedWhileTheEventLoopRuns)
{
    // Large enough that the parse (metadata and copy) spans several turns of the event loop.
    std::string padding = "[";
    for (int index = 0; index < 400000; ++index)
        padding += std::to_string(static_cast<long long>(index) * 7919 % 100003) +
                   (index + 1 < 400000 ? "," : "]");
    const qint64 points = 64LL * 1024 * 1024;
    const QByteArray metadata = "{\"_total_points\":" + QByteArray::number(points) +
                                ",\"padding\":" + QByteArray::fromStdString(padding) + "}";
    MemoryFileCache cache;
    cache.entries.insert("sequence-1/large", containerBytes(1, metadata, QByteArray(points, 5)));
    FrameFileDownloadOptions options;
    options.byteCache = &cache;
    options.cacheScope = "sequence-1";
    options.cacheKey = "large";

    std::shared_ptr<KestrumBinary> received;
    std::exception_ptr failure;
    bool answered = false;
    int turnsWhileAWorkerRan = 0;
    QTimer turns;
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        if (!answered && QThreadPool::globalInstance()->activeThreadCount() > 0)
            ++turnsWhileAWorkerRan;
    });
    turns.start();
    startFrameFileDownload(server.url("/large.kll"), options, client,
                           [&](std::shared_ptr<KestrumBinary> bin, std::exception_ptr error) {
                               received = std::move(bin);
                               failure = std::move(error);
                               answered = true;
                           });
    EXPECT_FALSE(answered);
    ASSERT_TRUE(testing_support::waitUntil([&] { return answered; }, 30000));
    turns.stop();
    EXPECT_FALSE(failure);
    ASSERT_TRUE(received);
    EXPECT_EQ(await(received->byteArray())->length(), points);
    EXPECT_GT(turnsWhileAWorkerRan, 0);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(FrameDownload, GzipEncodedBodiesAreInflatedByUsAndCachedInflated)
{
    MemoryFileCache cache;
    FrameFileDownloadOptions options;
    options.type = KestrumBinaryType::float16LikeArray;
    options.byteCache = &cache;
    options.cacheScope = "sequence-1";
    options.cacheKey = "v1";
    const QByteArray payload = halfFloatPayload(5000);
    const QByteArray body = containerBytes(1, R"({"_total_points":5000})", payload);
    HttpResponse encoded = HttpResponse::text(200, testing_support::gzip(body));
    encoded.withHeader("Content-Encoding", "gzip");
    encoded.chunkSize = 1000;
    server.enqueue(encoded);
    const auto bin = download(server.url("/seq/frame.klp.gz"), options);
    EXPECT_EQ(arrayBytes(bin), payload);
    // We ask for gzip ourselves, so the network layer leaves the body to us.
    EXPECT_EQ(server.requests().last().header("Accept-Encoding"), "gzip");
    EXPECT_TRUE(testing_support::waitUntil([&] { return cache.writes == 1; }, 2000));
    EXPECT_EQ(cache.entries.value("sequence-1/v1"), body);

    const QByteArray compressed = testing_support::gzip(body);
    struct Case
    {
        const char *name;
        QByteArray encodedBody;
        QString message;
    } cases[] = {
        {"not gzip at all", QByteArray("plain bytes"),
         QStringLiteral("The compressed body of \"frame.klp.gz\" is damaged")},
        {"cut short", compressed.left(compressed.size() / 2),
         QStringLiteral("The compressed body of \"frame.klp.gz\" is damaged")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HttpResponse damaged = HttpResponse::text(200, c.encodedBody);
        damaged.withHeader("Content-Encoding", "gzip");
        server.enqueue(damaged);
        const auto failed = download(server.url("/seq/frame.klp.gz"));
        EXPECT_EQ(thrownText([&] { (void)await(failed->byteArray()); }), c.message);
    }
}

TEST(SafeClosingHttpClient, ClosesTheInnerClientOnlyWhenIdleAfterTheDelay)
{
    HttpTestServer server;
    server.route("GET", "/a.kll",
                 HttpResponse::text(200, containerBytes(1, R"({"_total_points":1})", "\x01")));
    auto inner = std::make_shared<HttpClient>();
    auto client = SafeClosingHttpClient::create(inner, true);
    client->close();
    EXPECT_FALSE(inner->isClosed());
    EXPECT_TRUE(testing_support::waitUntil([&] { return inner->isClosed(); }, 1000));

    auto reopened = std::make_shared<HttpClient>();
    auto busy = SafeClosingHttpClient::create(reopened, true);
    busy->close();
    auto bin = frame_download_test::run(fromUri(server.url("/a.kll"), {}, busy));
    (void)await(bin->byteArray());
    testing_support::processEvents();
    // The request cancelled the pending close.
    QThread::msleep(40);
    testing_support::processEvents();
    EXPECT_FALSE(reopened->isClosed());

    // A close while a body streams waits for the body to end.
    server.route("GET", "/slow.kll", [] {
        auto response =
            HttpResponse::text(200, containerBytes(1, R"({"_total_points":6})", "abcdef"));
        response.chunkSize = 2;
        response.chunkDelayMs = 40;
        return response;
    }());
    auto streaming = frame_download_test::run(fromUri(server.url("/slow.kll"), {}, busy));
    busy->close();
    QThread::msleep(30);
    testing_support::processEvents();
    EXPECT_FALSE(reopened->isClosed());
    (void)await(streaming->byteArray());
    EXPECT_TRUE(testing_support::waitUntil([&] { return reopened->isClosed(); }, 1000));
}

TEST(FrameDownloadStall, AServerThatStopsSendingEndsTheDownloadWithAClearError)
{
    const QString stalled = QStringLiteral("The download stalled: no data for 5000 ms");
    HttpTestServer server;
    HttpResponse heldBody = HttpResponse::text(
        200, containerBytes(1, R"({"_total_points":4000})", QByteArray(4000, 1)));
    heldBody.drop = HttpResponse::Drop::HoldMidBody;
    server.route("GET", "/held.kli", heldBody);
    HttpResponse silent = HttpResponse::text(200, "never sent");
    silent.delayMs = 10 * 60 * 1000;
    server.route("GET", "/silent.kli", silent);
    HttpResponse heldText = HttpResponse::text(200, QByteArray(4096, 'c'));
    heldText.drop = HttpResponse::Drop::HoldMidBody;
    server.route("GET", "/held.json", heldText);

    kestrum::core::ManualClock clock;
    HttpClient::Options options;
    options.clock = &clock;
    options.stallTimeout = std::chrono::seconds(5);
    auto client = SafeClosingHttpClient::create(std::make_shared<HttpClient>(options), true);

    // Headers and half of the body arrive, then nothing.
    std::shared_ptr<KestrumBinary> bin;
    std::exception_ptr headersError;
    startFrameFileDownload(server.url("/held.kli"), {}, client,
                           [&](std::shared_ptr<KestrumBinary> got, std::exception_ptr error) {
                               bin = std::move(got);
                               headersError = error;
                           });
    ASSERT_TRUE(testing_support::waitUntil([&] { return bin || headersError; }));
    ASSERT_TRUE(bin);
    EXPECT_EQ(await(bin->metadata())->value("_total_points", 0), 4000);
    clock.advance(std::chrono::milliseconds(4999));
    testing_support::processEvents();
    EXPECT_FALSE(bin->byteArray().isFinished());
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(thrownText([&] { (void)await(bin->byteArray()); }), stalled);

    // No answer at all: the headers never come.
    bool answered = false;
    startFrameFileDownload(server.url("/silent.kli"), {}, client,
                           [&](std::shared_ptr<KestrumBinary> got, std::exception_ptr error) {
                               answered = true;
                               bin = std::move(got);
                               headersError = error;
                           });
    ASSERT_TRUE(server.waitForRequests(2));
    clock.advance(std::chrono::seconds(5));
    ASSERT_TRUE(testing_support::waitUntil([&] { return answered; }));
    EXPECT_FALSE(bin);
    EXPECT_EQ(thrownText([&] { std::rethrow_exception(headersError); }), stalled);

    // A text file whose body stops half way.
    QFuture<QString> text =
        file_loader::loadFromInternetAndCacheAsString(client, server.url("/held.json"));
    ASSERT_TRUE(server.waitForRequests(3));
    testing_support::processEvents();
    EXPECT_FALSE(text.isFinished());
    clock.advance(std::chrono::seconds(5));
    EXPECT_EQ(thrownText([&] { (void)await(text); }), stalled);
}
