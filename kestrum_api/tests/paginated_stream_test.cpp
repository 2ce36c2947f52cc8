#include "client_test_support.h"
#include "task_runner.h"
#include "testing/test_helpers.h"

#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/models/dataset.h"
#include "kestrum_api/models/slice.h"
#include "kestrum_api/operations/paginated_stream.h"
#include "kestrum_api/operations/paginated_stream_exception.h"
#include "kestrum_api/operations/streaming.h"

#include <nlohmann/json.hpp>

#include <QUrlQuery>

#include <stdexcept>
#include <string>
#include <vector>

namespace kestrum::api::test {
namespace {

using testing_support::HttpResponse;

// What a listener saw, in order: item names, error texts, and the end.
struct Seen
{
    std::vector<QString> items;
    std::vector<std::string> errors;
    bool done = false;
};

template <typename T>
void listenAll(const PaginatedStream<T> &stream, Seen &seen, std::function<QString(const T &)> name)
{
    stream.stream->listen({[&seen, name](const T &item) { seen.items.push_back(name(item)); },
                           [&seen](std::exception_ptr error) {
                               try {
                                   std::rethrow_exception(error);
                               } catch (const std::exception &e) {
                                   seen.errors.emplace_back(e.what());
                               }
                           },
                           [&seen] { seen.done = true; }});
    ASSERT_TRUE(testing_support::waitUntil([&seen] { return seen.done; }, 10000));
}

// Items are the objects' "name" texts; an object without one is rejected by the reader.
QString nameOf(const Json &object)
{
    if (!object.contains("name") || !object["name"].is_string())
        throw std::runtime_error("no name");
    return QString::fromStdString(object["name"].get<std::string>());
}

class PaginatedStreamTest : public ClientTest
{
protected:
    PaginatedStream<QString> open(const QString &path = QStringLiteral("/items/"))
    {
        return runTask(ClientGetStream::getPaginatedStream<QString>(
            *client, client->newRequest("GET", path), nameOf));
    }
};

const QByteArray kTwoItems =
    R"([{"name":"first {","note":"a \"} b"},{"name":"second","nested":{"x":[{}]}}])";

TEST_F(PaginatedStreamTest, GivesTheSameItemsHoweverTheBodyIsCut)
{
    struct Case
    {
        const char *name;
        bool chunked;
        int chunkSize;
    };
    const Case cases[] = {
        {"one piece", false, 0},
        {"inside the first key", true, 4},
        {"one byte at a time", true, 1},
        {"odd pieces", false, 7},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.name);
        HttpResponse response = HttpResponse::json(200, kTwoItems);
        response.chunked = item.chunked;
        response.chunkSize = item.chunkSize;
        server.enqueue(response);
        const auto stream = open();
        Seen seen;
        listenAll<QString>(stream, seen, [](const QString &name) { return name; });
        EXPECT_EQ(seen.items,
                  (std::vector<QString>{QStringLiteral("first {"), QStringLiteral("second")}));
        EXPECT_TRUE(seen.errors.empty());
    }
}

TEST_F(PaginatedStreamTest, ReadsThePagingHeadersWhateverTheirCase)
{
    struct Case
    {
        const char *name;
        QList<QPair<QByteArray, QByteArray>> headers;
        int pageCount;
        QString nextCursor;
    };
    const Case cases[] = {
        {"lower case",
         {{"x-page-count", "12"}, {"x-page-next", "http://h/api/items/?cursor=abc%3D&limit=5"}},
         12,
         QStringLiteral("abc=")},
        {"capitals", {{"X-Page-Count", "3"}, {"X-PAGE-NEXT", "/items/?cursor=z"}}, 3, "z"},
        {"missing", {}, 0, QString()},
        {"not a number", {{"x-page-count", "12a"}}, 0, QString()},
        {"empty", {{"x-page-count", ""}}, 0, QString()},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.name);
        HttpResponse response = HttpResponse::json(200, "[]");
        response.headers += item.headers;
        server.enqueue(response);
        const auto stream = open();
        EXPECT_EQ(stream.pageCount, item.pageCount);
        EXPECT_EQ(
            QUrlQuery(stream.nextPage).queryItemValue(QStringLiteral("cursor"), QUrl::FullyDecoded),
            item.nextCursor);
        if (item.headers.isEmpty()) {
            EXPECT_TRUE(stream.nextPage.isEmpty());
        }
        Seen seen;
        listenAll<QString>(stream, seen, [](const QString &name) { return name; });
        EXPECT_TRUE(seen.items.empty());
    }
}

TEST_F(PaginatedStreamTest, AnErrorStatusFailsTheCallInsteadOfBecomingAnItem)
{
    server.enqueue(HttpResponse::json(404, R"({"detail":"Not found."})"));
    try {
        (void)open();
        FAIL() << "no error";
    } catch (const ApiHttpException &error) {
        EXPECT_EQ(error.responseCode(), 404);
        ASSERT_TRUE(error.errorBody().has_value());
        EXPECT_EQ(ApiHttpException::errorBodyText(*error.errorBody()),
                  QStringLiteral(R"({"detail":"Not found."})"));
    }
}

TEST_F(PaginatedStreamTest, ASendingFailureFailsTheCall)
{
    HttpResponse response;
    response.drop = HttpResponse::Drop::BeforeResponse;
    server.enqueue(response);
    EXPECT_THROW((void)open(), ApiHttpException);
}

TEST_F(PaginatedStreamTest, BadItemsAndBadBodiesGiveErrorEventsAndTheStreamStillEnds)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        HttpResponse::Drop drop;
        std::vector<QString> items;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"a rejected item between good ones",
         R"([{"name":"a"},{"other":1},{"name":"c"}])",
         HttpResponse::Drop::None,
         {"a", "c"},
         {"no name"}},
        {"an object that does not parse",
         R"([{"name":"a"},{"name":1,,},{"name":"c"}])",
         HttpResponse::Drop::None,
         {"a", "c"},
         {"A list item is not a JSON object"}},
        {"ends after the first object's key",
         R"([{"name":"a"},{"name")",
         HttpResponse::Drop::None,
         {"a"},
         {"Truncated JSON stream."}},
        {"an item nested 100,000 levels between good ones",
         R"([{"name":"a"},)" + testing_support::deeplyNestedJsonObject(100'000) +
             R"(,{"name":"c"}])",
         HttpResponse::Drop::None,
         {"a", "c"},
         {"A list item is unreadable: JSON nested more than 512 levels deep"}},
        {"invalid UTF-8",
         "[{\"name\":\"a\"},{\"name\":\"\xff\"},{\"name\":\"c\"}]",
         HttpResponse::Drop::None,
         {"a"},
         {"The answer is not valid UTF-8."}},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.name);
        HttpResponse response = HttpResponse::json(200, item.body);
        response.drop = item.drop;
        server.enqueue(response);
        const auto stream = open();
        Seen seen;
        listenAll<QString>(stream, seen, [](const QString &name) { return name; });
        EXPECT_EQ(seen.items, item.items);
        EXPECT_EQ(seen.errors, item.errors);
    }
}

TEST_F(PaginatedStreamTest, AConnectionLostMidBodyGivesOneErrorThenTheEnd)
{
    QByteArray body = "[";
    for (int i = 0; i < 2000; ++i)
        body += R"({"name":"item )" + QByteArray::number(i) + R"("},)";
    body += R"({"name":"last"}])";
    HttpResponse response = HttpResponse::json(200, body);
    response.drop = HttpResponse::Drop::MidBody;
    server.enqueue(response);
    const auto stream = open();
    Seen seen;
    listenAll<QString>(stream, seen, [](const QString &name) { return name; });
    EXPECT_EQ(seen.errors.size(), 1U);
    EXPECT_LT(seen.items.size(), 2001U);
}

TEST_F(PaginatedStreamTest, NoItemIsLostBeforeTheFirstListenerAndCancellingEndsDelivery)
{
    server.enqueue(HttpResponse::json(200, kTwoItems));
    const auto stream = open();
    testing_support::processEvents(10); // the body has arrived; nobody listens yet
    std::vector<QString> first;
    std::uint64_t id = 0;
    id = stream.stream->listen({[&](const QString &name) {
                                    first.push_back(name);
                                    stream.stream->cancel(id);
                                },
                                nullptr, nullptr});
    // On a busy machine the body may still be on its way: wait for the end, not for a count
    // of event-loop passes.
    EXPECT_TRUE(testing_support::waitUntil([&] { return stream.stream->isDone(); }));
    testing_support::processEvents(10);
    EXPECT_EQ(first, (std::vector<QString>{QStringLiteral("first {")}));
    EXPECT_TRUE(stream.stream->isDone());
}

TEST_F(PaginatedStreamTest, StreamedListsSendTheirPathAndQuery)
{
    server.enqueue(HttpResponse::json(
        200, R"([{"name":"Roads","slug":"roads"},{"name":"Rivers","slug":"rivers"}])"));
    const auto datasets = runTask(
        Streaming::getPublicDatasetsStream(*client, QStringLiteral("c1"),
                                           {{QStringLiteral("limit"), QStringLiteral("5")},
                                            {QStringLiteral("cursor"), QStringLiteral("c 2")}}));
    Seen seen;
    listenAll<Dataset>(datasets, seen, [](const Dataset &d) { return d.name; });
    EXPECT_EQ(seen.items,
              (std::vector<QString>{QStringLiteral("Roads"), QStringLiteral("Rivers")}));
    auto request = onlyRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/api/datasets/public");
    EXPECT_EQ(request.query, "_v=1.9.9&cursor=c%202&limit=5");

    server.clearRequests();
    server.enqueue(HttpResponse::json(200, "[]"));
    const auto noCursor = runTask(Streaming::getPublicDatasetsStream(*client, std::nullopt));
    EXPECT_EQ(onlyRequest().query, "_v=1.9.9");

    server.clearRequests();
    server.enqueue(HttpResponse::json(200, R"([{"name":"S","slug":"s"}])"));
    const auto slices =
        runTask(Streaming::getSlicesByOwnerStream(*client, QStringLiteral("a/b?c#d")));
    Seen sliceSeen;
    listenAll<Slice>(slices, sliceSeen, [](const Slice &s) { return s.name; });
    request = onlyRequest();
    EXPECT_EQ(request.path, "/api/slices/a%2Fb%3Fc%23d/stream");
    EXPECT_EQ(request.query, "_v=1.9.9");
}

} // namespace
} // namespace kestrum::api::test
