#include "client_test_support.h"
#include "operations_models.h"
#include "task_runner.h"

#include "kestrum_api/operations/account_operations.h"
#include "kestrum_api/operations/dataset_operations.h"
#include "kestrum_api/operations/operation_call.h"
#include "kestrum_api/operations/project_operations.h"
#include "kestrum_api/operations/sequence_operations.h"
#include "kestrum_api/operations/service_operations.h"
#include "kestrum_api/operations/work_operations.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>
#include <QUrl>

#include <set>
#include <string>
#include <vector>

namespace kestrum::api::test {
namespace {

using testing_support::HttpResponse;
namespace ops = operations;

template <typename Visit> void forEveryOperation(Visit &&visit)
{
    ops::forEachDatasetOperation(visit);
    ops::forEachSequenceOperation(visit);
    ops::forEachProjectOperation(visit);
    ops::forEachAccountOperation(visit);
    ops::forEachWorkOperation(visit);
    ops::forEachServiceOperation(visit);
}

template <typename T> struct IsList : std::false_type
{
};
template <typename E> struct IsList<std::vector<E>> : std::true_type
{
    using Element = E;
};

// An answer of the result type and what the type's reader makes of it; no value when a
// record built in code cannot be read back (a required nested record is missing), in which
// case the call must fail as an unreadable answer. Lists get a null element, which the client
// drops.
template <typename R> std::pair<QByteArray, std::optional<R>> answerFor()
{
    if constexpr (std::is_same_v<R, JsonValue>) {
        const Json value = Json::parse(R"({"detail":[1,"x",{"k":null}]})");
        return {QByteArray::fromStdString(value.dump()), JsonValue(value)};
    } else if constexpr (IsList<R>::value) {
        using E = typename IsList<R>::Element;
        try {
            const Json element = E{}.toJson();
            R decoded{readApiRecord<E>(element)};
            return {QByteArray::fromStdString(Json::array({nullptr, element}).dump()), decoded};
        } catch (const std::exception &) {
            return {"[null]", R{}};
        }
    } else {
        const Json record = R{}.toJson();
        try {
            return {QByteArray::fromStdString(record.dump()), readApiRecord<R>(record)};
        } catch (const std::exception &) {
            return {QByteArray::fromStdString(record.dump()), std::nullopt};
        }
    }
}

template <typename B> B bodyFor()
{
    if constexpr (std::is_same_v<B, JsonObject>)
        return JsonObject(Json{{"status", "done"}});
    else if constexpr (std::is_same_v<B, FormBody>)
        return FormBody{{{QStringLiteral("id_token"), QStringLiteral("a+b&c=d")},
                         {QStringLiteral("phone_number"), QStringLiteral("555 1234")}}};
    else if constexpr (IsList<B>::value)
        return B{typename IsList<B>::Element{}};
    else
        return B{};
}

struct QueryKey
{
    QString key;
    std::optional<QString> fixed;
};

std::vector<QueryKey> queryKeys(std::string_view query)
{
    std::vector<QueryKey> keys;
    for (const QString &entry :
         QString::fromUtf8(query.data(), qsizetype(query.size())).split(',', Qt::SkipEmptyParts)) {
        const auto parts = entry.split('=');
        keys.push_back({parts[0], parts.size() > 1 ? std::optional(parts[1]) : std::nullopt});
    }
    return keys;
}

enum class SentBody { None, Form, Json };

// What one operation must send, worked out from its table entry alone. Kept out of the
// per-operation template so that the 134 instantiations hold only the typed call.
struct ExpectedRequest
{
    QByteArray method;
    QByteArray path;
    QByteArray fixedQuery = "_v=1.9.9";
    QByteArray fullQuery = "_v=1.9.9";
    PathArgs pathArgs;
    QueryArgs filledQuery;
};

ExpectedRequest expectedRequest(const OperationSpec &spec)
{
    ExpectedRequest expected;
    expected.method = QByteArray(spec.method.data(), qsizetype(spec.method.size()));
    // Each path parameter replaced by its value, escaped as one segment.
    const QString templ = QString::fromUtf8(spec.path.data(), qsizetype(spec.path.size()));
    QString path = QStringLiteral("/api") + templ;
    static const QRegularExpression parameter(QStringLiteral("\\{(\\w+)\\}"));
    for (auto it = parameter.globalMatch(templ); it.hasNext();) {
        const auto match = it.next();
        const QString value = match.captured(1) + QStringLiteral("/a?b#c d");
        expected.pathArgs.append(value);
        path.replace(match.captured(0), QString::fromLatin1(QUrl::toPercentEncoding(value)));
    }
    EXPECT_LE(expected.pathArgs.size(), 4);
    expected.path = path.toUtf8();

    const auto keys = queryKeys(spec.query);
    std::vector<QueryArg> filled;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].fixed)
            expected.fixedQuery += "&" + keys[i].key.toUtf8() + "=" + keys[i].fixed->toUtf8();
        expected.fullQuery += "&" + keys[i].key.toUtf8() + "=q%20" + QByteArray::number(int(i));
        filled.insert(filled.begin(),
                      QueryArg(keys[i].key, QStringLiteral("q ") + QString::number(i)));
    }
    expected.filledQuery = filled;
    return expected;
}

void expectSent(const testing_support::HttpRequest &sent, const ExpectedRequest &expected,
                bool full, SentBody body, const Json &jsonBody)
{
    EXPECT_EQ(sent.method, expected.method);
    EXPECT_EQ(sent.path, expected.path);
    EXPECT_EQ(sent.query, full ? expected.fullQuery : expected.fixedQuery);
    switch (body) {
    case SentBody::None:
        EXPECT_TRUE(sent.body.isEmpty());
        break;
    case SentBody::Form:
        EXPECT_EQ(sent.body, encodeQuery(bodyFor<FormBody>().fields));
        EXPECT_EQ(sent.header("content-type"), "application/x-www-form-urlencoded");
        break;
    case SentBody::Json:
        EXPECT_EQ(Json::parse(sent.body.toStdString()), jsonBody);
        break;
    }
}

// The answer failed to decode: right only when the record cannot be read back.
void expectUnreadableAnswer(const ApiHttpException &error, bool decodable)
{
    EXPECT_FALSE(decodable) << error.toString().toStdString();
    EXPECT_EQ(error.clientErrorCode(), QStringLiteral("invalid_response_body"));
}

class OperationsTableTest : public ClientTest
{
};

// Every operation goes to the real server twice: once with no query argument (only the fixed
// values go out), once with every key filled (they go out in the table's order, whatever the
// order of the arguments). Path values hold "/", "?" and "#" and stay one segment each; the
// body arrives as JSON and the answer is decoded to the operation's type.
TEST_F(OperationsTableTest, EveryOperationSendsItsRequestAndDecodesItsAnswer)
{
    std::set<std::string> names;
    int count = 0;
    forEveryOperation([&](const auto &operation) {
        using Op = std::decay_t<decltype(operation)>;
        using R = typename Op::ResultType;
        using B = typename Op::BodyType;
        const OperationSpec &spec = operation.spec;
        SCOPED_TRACE(std::string(spec.name));
        ++count;
        EXPECT_TRUE(names.insert(std::string(spec.name)).second) << "listed twice";

        const ExpectedRequest expected = expectedRequest(spec);
        SentBody sentBody = SentBody::Json;
        Json jsonBody;
        if constexpr (std::is_same_v<B, NoRequestBody>)
            sentBody = SentBody::None;
        else if constexpr (std::is_same_v<B, FormBody>)
            sentBody = SentBody::Form;
        else
            jsonBody = operation_detail::bodyJson(bodyFor<B>());

        const auto [answer, decoded] = answerFor<R>();
        for (const bool full : {false, true}) {
            SCOPED_TRACE(full ? "every key" : "no key");
            server.clearRequests();
            server.enqueue(HttpResponse::json(200, answer));
            const QueryArgs queryArgs = full ? expected.filledQuery : QueryArgs{};
            std::optional<ApiResponse<R>> response;
            try {
                if constexpr (std::is_same_v<B, NoRequestBody>)
                    response =
                        runTask(callOperation(*client, operation, expected.pathArgs, queryArgs));
                else
                    response = runTask(callOperation(*client, operation, expected.pathArgs,
                                                     queryArgs, bodyFor<B>()));
            } catch (const ApiHttpException &error) {
                expectUnreadableAnswer(error, decoded.has_value());
            }
            expectSent(onlyRequest(), expected, full, sentBody, jsonBody);
            if (decoded) {
                ASSERT_TRUE(response && response->body.has_value());
                EXPECT_TRUE(*response->body == *decoded);
            }
        }
    });
    EXPECT_EQ(count, 134);
}

} // namespace
} // namespace kestrum::api::test
