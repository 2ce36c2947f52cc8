#include "kestrum_common/utils/frame_file_batch.h"
#include "kestrum_common/utils/http2_support_probe.h"
#include "kestrum_common/utils/http_client.h"
#include "kestrum_binary/kestrum_binary_error.h"
#include "frame_download_test_support.h"
#include "kestrum_core/time/clock.h"
#include "testing/http_test_server.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace kestrum::common;
using frame_download_test::await;
using frame_download_test::containerBytes;
using testing_support::HttpResponse;
using testing_support::HttpTestServer;

namespace {

QByteArray labelFile(int points)
{
    return containerBytes(1, "{\"_total_points\":" + QByteArray::number(points) + "}",
                          QByteArray(points, 2));
}

// Collects what a batch delivers, and the pool's filling at every delivery.
struct BatchRun
{
    QList<FrameFileRecord> records;
    QList<FrameFileBatchError> errors;
    QList<int> pendingAtDelivery;
    bool done = false;
    QPointer<FrameFileBatch> batch;

    void start(const QList<QUrl> &addresses, FrameFileBatchOptions options, QObject *context)
    {
        batch = FrameFileBatch::start(
            addresses, std::move(options),
            {[this](const FrameFileRecord &record) {
                 records.append(record);
                 pendingAtDelivery.append(batch ? batch->pendingCount() : -1);
             },
             [this](const FrameFileBatchError &error) { errors.append(error); },
             [this] { done = true; }},
            context);
    }
    bool wait(int timeoutMs = 20000)
    {
        return testing_support::waitUntil([this] { return done; }, timeoutMs);
    }
};

QList<QUrl> addresses(const HttpTestServer &server, int count, const QString &suffix = ".kll")
{
    QList<QUrl> list;
    for (int i = 0; i < count; ++i)
        list.append(server.url(QStringLiteral("/seq/frame-%1%2").arg(i).arg(suffix)));
    return list;
}

} // namespace

TEST(Http2SupportProbe, AnswersFromTheNegotiatedProtocol)
{
    HttpTestServer http2({{"h2", "http/1.1"}});
    HttpTestServer http1Only({{"http/1.1"}});
    HttpTestServer plain;
    Http2SupportProbe probe(HttpTestServer::clientTlsConfiguration(),
                            std::chrono::milliseconds(2000));
    EXPECT_TRUE(await(probe.supportsHttp2(http2.url("/a.kll"))));
    EXPECT_FALSE(await(probe.supportsHttp2(http1Only.url("/a.kll"))));
    // A plain address is never probed.
    EXPECT_FALSE(await(probe.supportsHttp2(plain.url("/a.kll"))));
    EXPECT_EQ(plain.connectionCount(), 0);

    // A host whose certificate is not trusted gives no answer but "no".
    Http2SupportProbe untrusting;
    EXPECT_FALSE(await(untrusting.supportsHttp2(http2.url("/a.kll"))));
}

TEST(Http2SupportProbe, TimesOutOnASilentHostAndRemembersTheAnswer)
{
    // A plain server never answers a TLS greeting: the handshake would wait forever.
    HttpTestServer silent;
    QUrl address = silent.url("/a.kll");
    address.setScheme("https");
    Http2SupportProbe probe(HttpTestServer::clientTlsConfiguration(),
                            std::chrono::milliseconds(300));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(await(probe.supportsHttp2(address)));
    EXPECT_GE(timer.elapsed(), 250);
    EXPECT_EQ(silent.connectionCount(), 1);

    timer.restart();
    QUrl sameHost = address;
    sameHost.setPath("/other.klp");
    EXPECT_FALSE(await(probe.supportsHttp2(sameHost)));
    EXPECT_LT(timer.elapsed(), 100);
    EXPECT_EQ(silent.connectionCount(), 1);

    // A refused port answers "no" too.
    QUrl refused = address;
    {
        HttpTestServer closed;
        refused.setPort(closed.port());
    }
    EXPECT_FALSE(await(probe.supportsHttp2(refused)));
}

TEST(FrameFileBatch, StartsOnePoolThenOneRequestPerArrival)
{
    HttpTestServer server;
    server.setHandler([](const testing_support::HttpRequest &) {
        auto response = HttpResponse::text(200, labelFile(8));
        response.delayMs = 2;
        return response;
    });
    QObject context;
    BatchRun run;
    FrameFileBatchOptions options;
    options.probe = new Http2SupportProbe(HttpTestServer::clientTlsConfiguration(),
                                          std::chrono::seconds(2), &context);
    run.start(addresses(server, 250), options, &context);
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.batch, nullptr);
    EXPECT_EQ(run.records.size(), 250);
    EXPECT_TRUE(run.errors.isEmpty());
    ASSERT_FALSE(run.pendingAtDelivery.isEmpty());
    // At the first arrival the whole pool of 100 was waiting; it is refilled after each one.
    EXPECT_EQ(run.pendingAtDelivery.first(), 99);
    for (int i = 0; i < 150; ++i)
        EXPECT_EQ(run.pendingAtDelivery[i], 99) << i;
    EXPECT_EQ(run.pendingAtDelivery.last(), 0);
    for (const auto &record : run.records)
        EXPECT_EQ(await(record.bin->byteArray())->length(), 8);
}

TEST(FrameFileBatch, UsesTheHttp2PoolWhenTheHostNegotiatesH2)
{
    HttpTestServer server({{"h2", "http/1.1"}});
    server.route("GET", "/missing.kll", HttpResponse::text(404, "no"));
    server.setHandler(
        [](const testing_support::HttpRequest &) { return HttpResponse::text(200, labelFile(4)); });
    QObject context;
    BatchRun run;
    FrameFileBatchOptions options;
    // The test server itself speaks HTTP/1.1 only, so the requests do not ask for h2.
    options.client = std::make_shared<HttpClient>(
        HttpClient::Options{HttpTestServer::clientTlsConfiguration(), false});
    options.probe = new Http2SupportProbe(HttpTestServer::clientTlsConfiguration(),
                                          std::chrono::seconds(2), &context);
    QList<QUrl> list = addresses(server, 250);
    list.insert(7, server.url("/missing.kll"));
    list.append(list[3]); // the same address twice yields one result
    run.start(list, options, &context);
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.records.size(), 250);
    ASSERT_EQ(run.errors.size(), 1);
    try {
        std::rethrow_exception(run.errors[0].error);
    } catch (const kestrum::binary::KestrumBinaryHttpError &error) {
        EXPECT_EQ(error.statusCode(), 404);
        EXPECT_EQ(error.message(), "HTTP error 404");
    }
    EXPECT_EQ(run.errors[0].uri, server.url("/missing.kll"));
    // Every one of the 251 distinct requests was started before the first answers came
    // (the 404 may have been answered first).
    EXPECT_GE(run.pendingAtDelivery.first(), 249);
}

TEST(FrameFileBatch, EmptyListEndsAtOnceAndCancelStopsDelivery)
{
    QObject context;
    BatchRun empty;
    empty.start({}, {}, &context);
    EXPECT_TRUE(empty.wait(1000));

    HttpTestServer server;
    server.setHandler(
        [](const testing_support::HttpRequest &) { return HttpResponse::text(200, labelFile(1)); });
    BatchRun cancelled;
    FrameFileBatchOptions options;
    options.poolSizeForHttp1 = 2;
    cancelled.batch = FrameFileBatch::start(addresses(server, 20), options,
                                            {[&](const FrameFileRecord &record) {
                                                 cancelled.records.append(record);
                                                 cancelled.batch->cancel();
                                             },
                                             {},
                                             [&] { cancelled.done = true; }},
                                            &context);
    EXPECT_TRUE(testing_support::waitUntil([&] { return !cancelled.records.isEmpty(); }));
    testing_support::processEvents(10);
    QThread::msleep(50);
    testing_support::processEvents(10);
    EXPECT_EQ(cancelled.records.size(), 1);
    EXPECT_FALSE(cancelled.done);
    EXPECT_LE(server.requestCount(), 2);
}

TEST(FrameFileBatch, AFrameWhoseServerNeverAnswersEndsAndTheBatchCompletes)
{
    HttpTestServer server;
    HttpResponse silent = HttpResponse::text(200, labelFile(4));
    silent.delayMs = 10 * 60 * 1000;
    server.route("GET", "/seq/frame-1.kll", silent);
    server.setHandler(
        [](const testing_support::HttpRequest &) { return HttpResponse::text(200, labelFile(4)); });
    kestrum::core::ManualClock clock;
    HttpClient::Options clientOptions;
    clientOptions.clock = &clock;
    clientOptions.stallTimeout = std::chrono::seconds(30);
    QObject context;
    BatchRun run;
    FrameFileBatchOptions options;
    options.client = std::make_shared<HttpClient>(clientOptions);
    options.probe = new Http2SupportProbe(HttpTestServer::clientTlsConfiguration(),
                                          std::chrono::seconds(2), &context);
    run.start(addresses(server, 3), options, &context);
    ASSERT_TRUE(testing_support::waitUntil([&] { return run.records.size() == 2; }));
    EXPECT_FALSE(run.done);
    clock.advance(std::chrono::seconds(30));
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.records.size(), 2);
    ASSERT_EQ(run.errors.size(), 1);
    EXPECT_EQ(run.errors[0].uri, server.url("/seq/frame-1.kll"));
    try {
        std::rethrow_exception(run.errors[0].error);
    } catch (const HttpClientError &error) {
        EXPECT_STREQ(error.what(), "The download stalled: no data for 30000 ms");
    }
}
