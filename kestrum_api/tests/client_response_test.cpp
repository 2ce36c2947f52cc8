#include "client_test_support.h"
#include "task_runner.h"

#include "kestrum_api/extensions/api_client_error_codes.h"
#include "kestrum_api/extensions/api_response_handler.h"
#include "kestrum_api/extensions/json_serializable_converter.h"
#include "kestrum_api/models/group.h"
#include "kestrum_api/models/user.h"
#include "kestrum_api/version/upgrade_cubit.h"

#include <QCoroTask>
#include <QElapsedTimer>

using namespace kestrum::api;
using kestrum::api::test::ClientTest;
using testing_support::HttpResponse;

namespace {

using kestrum::api::test::runTask;

class ClientResponseTest : public ClientTest
{
protected:
    template <typename T> ApiResponse<T> get(const HttpResponse &answer, Swagger *through = nullptr)
    {
        // A dropped connection may be retried once by the network layer: answer every try.
        if (answer.drop != HttpResponse::Drop::None)
            server.setHandler([answer](const auto &) { return answer; });
        else
            server.enqueue(answer);
        Swagger &c = through ? *through : *client;
        return runTask(sendAs<T>(c, c.newRequest("GET", QStringLiteral("/thing/"))));
    }

    template <typename T>
    ApiHttpException failure(const HttpResponse &answer, Swagger *through = nullptr)
    {
        try {
            (void)get<T>(answer, through);
        } catch (const ApiHttpException &error) {
            return error;
        }
        ADD_FAILURE() << "no ApiHttpException";
        return ApiHttpException(std::nullopt);
    }
};

TEST_F(ClientResponseTest, DecodesA2xxBodyIntoTheResultType)
{
    const auto user =
        get<User>(HttpResponse::json(200, R"({"uid":"u1","username":"ana","groups":["a"]})"));
    const auto body = ApiResponseHandler::successBody(user);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->uid, QStringLiteral("u1"));
    EXPECT_EQ(body->groups, std::vector<QString>{QStringLiteral("a")});
    EXPECT_EQ(user.error, std::nullopt);

    // A list of records is decoded element by element; null elements are dropped.
    const auto groups = get<std::vector<Group>>(
        HttpResponse::json(200, R"([{"name":"a"},null,{"id":2,"name":"b"}])"));
    ASSERT_TRUE(groups.body);
    ASSERT_EQ(groups.body->size(), 2u);
    EXPECT_EQ((*groups.body)[1].name, QStringLiteral("b"));

    EXPECT_EQ(get<QString>(HttpResponse::text(200, "plain \"text\"")).body,
              QStringLiteral("plain \"text\""));
    EXPECT_EQ(get<ApiDateTime>(HttpResponse::json(200, R"("2024-03-05T14:07:09.120Z")")).body,
              ApiDateTime::fromUtc(2024, 3, 5, 14, 7, 9, 120000));
    EXPECT_EQ(get<JsonValue>(HttpResponse::json(201, R"({"k":[1,2]})")).body->json().dump(),
              R"({"k":[1,2]})");
}

TEST_F(ClientResponseTest, AnEmpty2xxAnswerHasNoBodyAndNoError)
{
    for (const int status : {200, 204}) {
        SCOPED_TRACE(status);
        const auto response = get<User>(HttpResponse::text(status, ""));
        EXPECT_EQ(response.statusCode, status);
        EXPECT_EQ(response.body, std::nullopt);
        EXPECT_EQ(response.error, std::nullopt);
        EXPECT_EQ(ApiResponseHandler::successBody(response), std::nullopt);
    }
}

TEST_F(ClientResponseTest, ANon2xxAnswerKeepsTheRawBodyAsItsErrorAndFailsSuccessBody)
{
    struct Case
    {
        const char *name;
        HttpResponse answer;
        std::optional<QString> errorCode;
    };
    const QByteArray html = "<html><body><h1>502 Bad Gateway</h1></body></html>";
    const Case cases[] = {
        {"4xx with an error code",
         HttpResponse::json(400, R"({"error_code":"phone_required","detail":"x"})"),
         QStringLiteral("phone_required")},
        {"4xx with an empty error code", HttpResponse::json(403, R"({"error_code":""})"),
         std::nullopt},
        {"5xx HTML page", HttpResponse::text(502, html, "text/html"), std::nullopt},
        {"300 without a location", HttpResponse::text(300, "choices"), std::nullopt},
        {"401 with an empty body", HttpResponse::text(401, ""), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto response = get<User>(c.answer);
        EXPECT_EQ(response.statusCode, c.answer.status);
        EXPECT_EQ(response.body, std::nullopt);
        EXPECT_EQ(response.error, QString::fromUtf8(c.answer.body));
        try {
            (void)ApiResponseHandler::successBody(response);
            ADD_FAILURE() << "successBody did not throw";
        } catch (const ApiHttpException &error) {
            EXPECT_EQ(error, ApiHttpException(c.answer.status,
                                              ApiErrorBody(QString::fromUtf8(c.answer.body))));
            EXPECT_EQ(error.errorCode(), c.errorCode);
        }
    }
}

TEST_F(ClientResponseTest, A2xxBodyOfTheWrongShapeFailsWithAClientErrorCode)
{
    struct Case
    {
        const char *name;
        QByteArray body;
    };
    const Case cases[] = {
        {"not JSON", "<html>oops</html>"},
        {"a list for a record", "[1,2]"},
        {"a record missing a required value", R"({"id":1})"},
        {"truncated JSON", R"({"name":"a")"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ApiHttpException error = failure<Group>(HttpResponse::json(200, c.body));
        EXPECT_EQ(error.responseCode(), 200);
        EXPECT_EQ(error.errorCode(), QString::fromLatin1(kInvalidResponseBodyErrorCode));
    }
}

TEST_F(ClientResponseTest, ADroppedConnectionFailsWithoutAResponseCode)
{
    const HttpResponse::Drop drops[] = {HttpResponse::Drop::BeforeResponse,
                                        HttpResponse::Drop::AfterHeaders,
                                        HttpResponse::Drop::MidBody};
    for (const auto drop : drops) {
        SCOPED_TRACE(static_cast<int>(drop));
        HttpResponse answer =
            HttpResponse::json(200, QByteArray(R"({"name":")") + QByteArray(4000, 'x') + "\"}");
        answer.drop = drop;
        const ApiHttpException error = failure<Group>(answer);
        EXPECT_EQ(error.responseCode(), std::nullopt);
        EXPECT_EQ(error.errorCode(), QString::fromLatin1(kNetworkErrorCode));
    }
}

TEST_F(ClientResponseTest, ASlowAnswerFailsAtTheTimeOutInsteadOfHanging)
{
    ApiClientOptions options;
    options.timeout = std::chrono::milliseconds(300);
    auto quick = makeClient(options);
    HttpResponse slow = HttpResponse::json(200, R"({"name":"late"})");
    slow.delayMs = 3000;

    QElapsedTimer elapsed;
    elapsed.start();
    const ApiHttpException error = failure<Group>(slow, quick.get());
    EXPECT_LT(elapsed.elapsed(), 2500);
    EXPECT_EQ(error.responseCode(), std::nullopt);
    EXPECT_EQ(error.errorCode(), QString::fromLatin1(kRequestTimeoutErrorCode));

    // A body that keeps trickling in within the time-out is not cut off.
    HttpResponse trickle = HttpResponse::json(200, R"({"name":"slow but steady"})");
    trickle.chunkSize = 4;
    trickle.chunkDelayMs = 100;
    EXPECT_EQ(get<Group>(trickle, quick.get()).body->name, QStringLiteral("slow but steady"));
}

TEST_F(ClientResponseTest, AnAnswerLargerThanTheLimitFails)
{
    ApiClientOptions options;
    options.maxResponseBytes = 1000;
    auto small = makeClient(options);
    const ApiHttpException error = failure<JsonValue>(
        HttpResponse::json(200, "\"" + QByteArray(5000, 'x') + "\""), small.get());
    EXPECT_EQ(error.errorCode(), QString::fromLatin1(kResponseTooLargeErrorCode));
}

TEST_F(ClientResponseTest, ARequestsOwnLimitsReplaceTheClients)
{
    HttpResponse slow = HttpResponse::json(200, R"({"name":"late"})");
    slow.delayMs = 3000;
    server.enqueue(slow);
    ApiRequest impatient = client->newRequest("GET", QStringLiteral("/thing/"));
    impatient.timeout = std::chrono::milliseconds(200);
    QElapsedTimer elapsed;
    elapsed.start();
    try {
        (void)runTask(sendAs<Group>(*client, impatient));
        ADD_FAILURE() << "no ApiHttpException";
    } catch (const ApiHttpException &error) {
        EXPECT_EQ(error.errorCode(), QString::fromLatin1(kRequestTimeoutErrorCode));
    }
    EXPECT_LT(elapsed.elapsed(), 2500);

    server.enqueue(HttpResponse::json(200, "\"" + QByteArray(5000, 'x') + "\""));
    ApiRequest small = client->newRequest("GET", QStringLiteral("/thing/"));
    small.maxResponseBytes = 1000;
    try {
        (void)runTask(sendAs<JsonValue>(*client, small));
        ADD_FAILURE() << "no ApiHttpException";
    } catch (const ApiHttpException &error) {
        EXPECT_EQ(error.errorCode(), QString::fromLatin1(kResponseTooLargeErrorCode));
    }
}

TEST_F(ClientResponseTest, TheUnauthenticatedClientSendsNoCredentialAndNoVersion)
{
    credentials.tokens.saveApiKey(QStringLiteral("secret-key"));
    auto plain =
        ApiClient::createUnauthenticated(network, QUrl(server.baseUrl() + QStringLiteral("/api")));
    server.enqueue(
        HttpResponse::json(404, R"({"detail":"no"})").withHeader("Kestrum-Min-Hv-Semver", "9.0.0"));
    UpgradeCubit upgrade(monitor);
    const auto response = runTask(sendAs<JsonValue>(
        *plain, plain->newRequest("POST", QStringLiteral("/users/login/?type=customer"))));
    EXPECT_EQ(response.statusCode, 404);
    EXPECT_EQ(response.error, QStringLiteral(R"({"detail":"no"})"));
    const auto sent = onlyRequest();
    EXPECT_EQ(sent.path, "/api/users/login/");
    EXPECT_EQ(sent.query, "type=customer");
    EXPECT_FALSE(sent.hasHeader("x-kestrum-api-key"));
    EXPECT_FALSE(sent.hasHeader("authorization"));
    testing_support::processEvents();
    EXPECT_FALSE(upgrade.state().upgradeRequired);
}

TEST_F(ClientResponseTest, AClientWhoseNetworkManagerIsGoneFailsPlainly)
{
    // The manager owns each reply and the client only hands it back, so deleting the manager
    // right after an answer deletes that reply once.
    auto manager = std::make_unique<QNetworkAccessManager>();
    auto shortLived = ApiClient::createUnauthenticated(*manager, QUrl(server.baseUrl()));
    server.enqueue(HttpResponse::json(200, "{}"));
    const auto response =
        runTask(sendAs<JsonValue>(*shortLived, shortLived->newRequest("GET", QStringLiteral("/"))));
    EXPECT_EQ(response.statusCode, 200);
    manager.reset();
    testing_support::processEvents();
    // Without a manager the client fails plainly instead of touching a dead one.
    try {
        (void)runTask(
            sendAs<JsonValue>(*shortLived, shortLived->newRequest("GET", QStringLiteral("/"))));
        ADD_FAILURE() << "no ApiHttpException";
    } catch (const ApiHttpException &error) {
        EXPECT_EQ(error.errorCode(), QString::fromLatin1(kNetworkErrorCode));
    }
}

TEST_F(ClientResponseTest, ANewerMinimumVersionOnAnyAnswerRequiresAnUpgrade)
{
    UpgradeCubit upgrade(monitor);
    (void)get<User>(HttpResponse::json(200, "{}").withHeader("Kestrum-Min-Hv-Semver", "1.9.9"));
    testing_support::processEvents();
    EXPECT_FALSE(upgrade.state().upgradeRequired);

    (void)get<User>(HttpResponse::json(404, "{}").withHeader("KESTRUM-MIN-HV-SEMVER", "1.10.0"));
    testing_support::processEvents();
    EXPECT_TRUE(upgrade.state().upgradeRequired);
}

} // namespace
