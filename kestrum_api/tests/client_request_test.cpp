#include "client_test_support.h"
#include "task_runner.h"

#include "kestrum_api/extensions/my_swagger.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QDir>

using namespace kestrum::api;
using kestrum::api::test::ClientTest;
using kestrum::api::test::ConsoleCapture;
using testing_support::HttpResponse;

namespace {

using kestrum::api::test::runTask;

class ClientRequestTest : public ClientTest
{
protected:
    void SetUp() override
    {
        server.setHandler([](const auto &) { return HttpResponse::json(200, "{}"); });
    }

    ApiRawResponse get(const QString &path, ApiQueryItems parameters = {})
    {
        ApiRequest request = client->newRequest("GET", path);
        request.parameters = std::move(parameters);
        return runTask(client->execute(std::move(request)));
    }
};

TEST_F(ClientRequestTest, SendsAtMostOneCredentialHeaderAndTheUserTokenWins)
{
    struct Case
    {
        const char *name;
        std::optional<QString> token;
        std::optional<QString> apiKey;
        QByteArray authorization;
        QByteArray apiKeyHeader;
    };
    const Case cases[] = {
        {"neither", std::nullopt, std::nullopt, {}, {}},
        {"only an API key", std::nullopt, QStringLiteral("key-123"), {}, "key-123"},
        {"only a user token", QStringLiteral("tok.en"), std::nullopt, "JWT tok.en", {}},
        {"both", QStringLiteral("tok.en"), QStringLiteral("key-123"), "JWT tok.en", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        credentials.tokens.removeAuthToken();
        if (c.token)
            credentials.tokens.storeIdToken(*c.token);
        if (c.apiKey)
            credentials.tokens.saveApiKey(*c.apiKey);
        server.clearRequests();

        ConsoleCapture console;
        EXPECT_EQ(get(QStringLiteral("/users/me/")).statusCode, 200);
        const auto request = onlyRequest();
        EXPECT_EQ(request.hasHeader("Authorization"), !c.authorization.isEmpty());
        EXPECT_EQ(request.header("Authorization"), c.authorization);
        EXPECT_EQ(request.hasHeader("X-Kestrum-API-key"), !c.apiKeyHeader.isEmpty());
        EXPECT_EQ(request.header("X-Kestrum-API-key"), c.apiKeyHeader);
        EXPECT_FALSE(console.all().contains(QStringLiteral("tok.en")));
        EXPECT_FALSE(console.all().contains(QStringLiteral("key-123")));
    }
}

TEST_F(ClientRequestTest, PutsTheAppVersionFirstInTheQueryAndKeepsAnExistingOne)
{
    struct Case
    {
        const char *name;
        QString path;
        ApiQueryItems parameters;
        QByteArray path_;
        QByteArray query;
    };
    const Case cases[] = {
        {"no query", QStringLiteral("/datasets/"), {}, "/api/datasets/", "_v=1.9.9"},
        {"path without a slash", QStringLiteral("datasets/"), {}, "/api/datasets/", "_v=1.9.9"},
        {"query in the path",
         QStringLiteral("/datasets/?page=2&q=a+b"),
         {},
         "/api/datasets/",
         "_v=1.9.9&page=2&q=a%20b"},
        {"existing _v keeps its value",
         QStringLiteral("/x/?page=2&_v=0.0.1"),
         {},
         "/api/x/",
         "_v=0.0.1&page=2"},
        {"one value per key in the address",
         QStringLiteral("/x/?a=1&a=2"),
         {},
         "/api/x/",
         "_v=1.9.9&a=2"},
        {"operation parameters follow",
         QStringLiteral("/x/?page=2"),
         {{QStringLiteral("tag"), QStringLiteral("a&b=c")},
          {QStringLiteral("tag"), QStringLiteral("d+e")}},
         "/api/x/",
         "_v=1.9.9&page=2&tag=a%26b%3Dc&tag=d%2Be"},
        {"an operation parameter replaces the address's",
         QStringLiteral("/x/?page=2&size=5"),
         {{QStringLiteral("page"), QStringLiteral("3")}},
         "/api/x/",
         "_v=1.9.9&page=3&size=5"},
        {"non-ASCII values",
         QStringLiteral("/search/"),
         {{QStringLiteral("q"), QStringLiteral("caf\u00e9")}},
         "/api/search/",
         "_v=1.9.9&q=caf%C3%A9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        get(c.path, c.parameters);
        const auto request = onlyRequest();
        EXPECT_EQ(request.path, c.path_);
        EXPECT_EQ(request.query, c.query);
    }
}

TEST_F(ClientRequestTest, EncodesBodiesAsJsonUnlessTheyAreAlreadyJsonOrOfAnotherType)
{
    struct Case
    {
        const char *name;
        std::optional<ApiRequest::Body> body;
        QByteArray contentType;
        QByteArray sentContentType;
        QByteArray sentBody;
    };
    const Json object = Json::parse(R"({"b":1,"a":[true,null,1.5]})");
    const Case cases[] = {
        {"a JSON value",
         ApiRequest::Body(JsonValue(object)),
         {},
         "application/json",
         R"({"b":1,"a":[true,null,1.5]})"},
        {"text that is JSON",
         ApiRequest::Body(QByteArray(R"({"x": 1})")),
         {},
         "application/json",
         R"({"x": 1})"},
        {"text that is not JSON",
         ApiRequest::Body(QByteArray("say \"hi\"")),
         {},
         "application/json",
         R"("say \"hi\"")"},
        {"a JSON charset content type", ApiRequest::Body(QByteArray("plain")),
         "application/json; charset=utf-8", "application/json; charset=utf-8", R"("plain")"},
        {"another content type", ApiRequest::Body(QByteArray("a=1&b=2")),
         "application/x-www-form-urlencoded", "application/x-www-form-urlencoded", "a=1&b=2"},
        {"no body", std::nullopt, {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        ApiRequest request = client->newRequest("POST", QStringLiteral("/items/"));
        request.body = c.body;
        if (!c.contentType.isEmpty())
            request.headers.append({"Content-Type", c.contentType});
        runTask(client->execute(std::move(request)));
        const auto sent = onlyRequest();
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.header("content-type"), c.sentContentType);
        EXPECT_EQ(sent.body, c.sentBody);
    }
}

TEST_F(ClientRequestTest, RejectsAnEmptyInterceptorBeforeAnyRequest)
{
    const std::vector<ApiInterceptorValue> values[] = {
        {RequestFunction{}},
        {ResponseFunction{}},
        {std::shared_ptr<ApiInterceptor>{}},
    };
    for (const auto &list : values) {
        try {
            (void)MySwagger::create(network, server.baseUrl(), list);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument &error) {
            EXPECT_TRUE(
                QString::fromUtf8(error.what())
                    .startsWith(QStringLiteral(
                        "MySwagger.create received an unsupported interceptor value of type ")));
        }
    }
    EXPECT_EQ(server.requestCount(), 0);
}

// Records what passes it: the request on the way out and the status on the way back.
class RecordingInterceptor final : public ApiInterceptor
{
public:
    explicit RecordingInterceptor(QStringList &log) : m_log(log) {}
    QCoro::Task<ApiRawResponse> intercept(ApiRequest request, Next next) override
    {
        m_log.append(QStringLiteral("object out ") + request.url.query());
        ApiRawResponse response = co_await next(std::move(request));
        m_log.append(QStringLiteral("object back %1").arg(response.statusCode));
        co_return response;
    }

private:
    QStringList &m_log;
};

TEST_F(ClientRequestTest, RunsInterceptorsInOrderAndLetsAResponseFunctionReplaceTheAnswer)
{
    QStringList log;
    std::vector<ApiInterceptorValue> values{
        RequestFunction([&log](ApiRequest request) -> QCoro::Task<ApiRequest> {
            log.append(QStringLiteral("first"));
            request.setUrlQueryItems({{QStringLiteral("a"), QStringLiteral("1")}});
            return [](ApiRequest r) -> QCoro::Task<ApiRequest> { co_return r; }(std::move(request));
        }),
        std::shared_ptr<ApiInterceptor>(std::make_shared<RecordingInterceptor>(log)),
        ResponseFunction(
            [&log](ApiRawResponse response) -> QCoro::Task<std::optional<ApiRawResponse>> {
                log.append(QStringLiteral("response %1").arg(response.statusCode));
                response.statusCode = 299;
                return [](ApiRawResponse r) -> QCoro::Task<std::optional<ApiRawResponse>> {
                    co_return r;
                }(std::move(response));
            }),
    };
    auto custom = MySwagger::create(network, server.baseUrl(), values);
    const ApiRawResponse answer =
        runTask(custom->execute(custom->newRequest("GET", QStringLiteral("/p"))));

    EXPECT_EQ(answer.statusCode, 299);
    EXPECT_EQ(log,
              (QStringList{QStringLiteral("first"), QStringLiteral("object out a=1"),
                           QStringLiteral("response 200"), QStringLiteral("object back 299")}));
    EXPECT_EQ(custom->interceptorValues().size(), 3u);

    // Requests sent past the client get the same request functions, and only those.
    log.clear();
    const ApiRequest applied =
        runTask(custom->applyRequestFunctions(custom->newRequest("GET", QStringLiteral("/q"))));
    EXPECT_EQ(applied.url.query(), QStringLiteral("a=1"));
    EXPECT_EQ(log, QStringList{QStringLiteral("first")});
}

} // namespace

namespace {

TEST(ClientCredentialFailure, AFailingCredentialReadFailsTheRequestBeforeItIsSent)
{
    testing_support::TempTree tree;
    testing_support::HttpTestServer server;
    // A folder where the credential file should be: the store cannot read it.
    const QString blocked = tree.filePath(QStringLiteral("credentials.json"));
    QDir().mkpath(blocked);
    kestrum::core::PreferencesStore preferences(tree.filePath(QStringLiteral("preferences.ini")));
    CredentialStore credentials(nullptr, std::make_unique<CredentialFileVault>(blocked));
    ApiTokenManager tokens(preferences, credentials, kestrum::api::test::kLegacyKey);
    QNetworkAccessManager network;
    HvVersionMonitor monitor([] { return QStringLiteral("1.0.0"); });
    ApiClient::Config config;
    config.baseUrl = server.baseUrl();
    config.headerPrefix = QStringLiteral("JWT");
    auto client = ApiClient::create(network, tokens, monitor, config);

    EXPECT_THROW(runTask(client->execute(client->newRequest("GET", QStringLiteral("/users/me/")))),
                 CredentialVaultError);
    EXPECT_EQ(server.requestCount(), 0);
}

} // namespace
