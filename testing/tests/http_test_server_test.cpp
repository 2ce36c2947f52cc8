#include "testing/http_test_server.h"
#include "testing/test_helpers.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

using testing_support::HttpResponse;
using testing_support::HttpTestServer;

namespace {

struct Result
{
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

Result get(QNetworkAccessManager &network, const QUrl &url, const QByteArray &post = {})
{
    QNetworkRequest request(url);
    request.setTransferTimeout(5000);
    QNetworkReply *reply = post.isNull() ? network.get(request) : network.post(request, post);
    testing_support::waitUntil([reply] { return reply->isFinished(); });
    Result result{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(), reply->error()};
    reply->deleteLater();
    return result;
}

} // namespace

TEST(HttpTestServer, AnswersFromQueueThenRoutesThenHandlerThen404)
{
    HttpTestServer server;
    QNetworkAccessManager network;
    server.route("GET", "/a", HttpResponse::json(200, "{\"a\":1}"));
    server.enqueue(HttpResponse::text(201, "queued"));
    server.setHandler([](const testing_support::HttpRequest &request) {
        return HttpResponse::text(request.path == "/h" ? 202 : 404, "handled");
    });

    EXPECT_EQ(get(network, server.url("/a")).status, 201);
    EXPECT_EQ(get(network, server.url("/a?x=1")).body, "{\"a\":1}");
    EXPECT_EQ(get(network, server.url("/h")).status, 202);
    EXPECT_EQ(get(network, server.url("/none")).status, 404);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4);
    EXPECT_EQ(requests[1].query, "x=1");
    EXPECT_EQ(requests[1].path, "/a");
}

TEST(HttpTestServer, RecordsBodyAndHeadersAndStreamsChunkedAnswers)
{
    HttpTestServer server;
    QNetworkAccessManager network;
    HttpResponse chunked = HttpResponse::text(200, QByteArray(1000, 'x'));
    chunked.chunked = true;
    chunked.chunkSize = 7;
    chunked.chunkDelayMs = 1;
    server.enqueue(chunked);

    const auto result = get(network, server.url("/upload"), "payload");
    EXPECT_EQ(result.body, QByteArray(1000, 'x'));
    const auto request = server.requests().value(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, "payload");
    EXPECT_EQ(request.header("content-length"), "7");
}

TEST(HttpTestServer, DroppedConnectionsReachTheClientAsErrors)
{
    HttpTestServer server;
    QNetworkAccessManager network;
    HttpResponse drop;
    drop.drop = HttpResponse::Drop::BeforeResponse;
    server.enqueue(drop);
    EXPECT_NE(get(network, server.url("/")).error, QNetworkReply::NoError);

    HttpResponse midBody = HttpResponse::text(200, QByteArray(100, 'y'));
    midBody.drop = HttpResponse::Drop::MidBody;
    server.enqueue(midBody);
    EXPECT_NE(get(network, server.url("/")).error, QNetworkReply::NoError);
}

TEST(HttpTestServer, DelaysTheAnswer)
{
    HttpTestServer server;
    QNetworkAccessManager network;
    HttpResponse slow = HttpResponse::text(200, "late");
    slow.delayMs = 200;
    server.enqueue(slow);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(get(network, server.url("/")).body, "late");
    EXPECT_GE(timer.elapsed(), 190);
}
