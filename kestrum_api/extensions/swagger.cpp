#include "swagger.h"

#include "kestrum_api/extensions/api_client_error_codes.h"
#include "kestrum_api/extensions/api_http_exception.h"

#include <nlohmann/json.hpp>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <QCoroNetworkReply>

namespace kestrum::api {

struct Swagger::Private
{
    QPointer<QNetworkAccessManager> network;
    QUrl baseUrl;
    std::vector<std::shared_ptr<ApiInterceptor>> interceptors;
    std::vector<ApiInterceptorValue> interceptorValues;
    ApiClientOptions options;
};

namespace {

// The network manager owns every reply it makes (a reply is its child, deleted with it); a
// sender only watches its reply and hands it back with deleteLater when done.
class ReplyRelease
{
public:
    explicit ReplyRelease(QNetworkReply *reply) : m_reply(reply) {}
    ~ReplyRelease()
    {
        if (m_reply)
            m_reply->deleteLater();
    }
    ReplyRelease(const ReplyRelease &) = delete;
    ReplyRelease &operator=(const ReplyRelease &) = delete;

private:
    QPointer<QNetworkReply> m_reply;
};

QCoro::Task<ApiRawResponse> sendOverNetwork(std::shared_ptr<Swagger::Private> d, ApiRequest request)
{
    if (!d->network)
        throw ApiHttpException(std::nullopt, QStringLiteral("The network manager is gone"),
                               std::nullopt, QString::fromLatin1(kNetworkErrorCode));
    QNetworkRequest networkRequest(request.finalUrl());
    for (const auto &header : request.headers)
        networkRequest.setRawHeader(header.first, header.second);
    // A redirect to another host must not carry the credential header there.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::SameOriginRedirectPolicy);

    QByteArray body;
    if (request.body && std::holds_alternative<QByteArray>(*request.body))
        body = std::get<QByteArray>(*request.body);
    QPointer<QNetworkReply> reply =
        request.body ? d->network->sendCustomRequest(networkRequest, request.method, body)
                     : d->network->sendCustomRequest(networkRequest, request.method);
    const ReplyRelease release(reply);

    const qint64 maxBytes = request.maxResponseBytes.value_or(d->options.maxResponseBytes);
    const std::chrono::milliseconds timeout = request.timeout.value_or(d->options.timeout);
    struct Outcome
    {
        bool timedOut = false;
        bool tooLarge = false;
    };
    // Shared with the connections, which may outlive this frame until the reply is deleted.
    auto outcome = std::make_shared<Outcome>();
    auto *idle = new QTimer(reply);
    idle->setSingleShot(true);
    idle->setInterval(timeout);
    QNetworkReply *raw = reply;
    QObject::connect(idle, &QTimer::timeout, raw, [raw, outcome] {
        outcome->timedOut = true;
        raw->abort();
    });
    const auto restart = [idle] { idle->start(); };
    QObject::connect(raw, &QNetworkReply::uploadProgress, idle, restart);
    QObject::connect(raw, &QNetworkReply::metaDataChanged, idle, restart);
    QObject::connect(raw, &QNetworkReply::downloadProgress, raw,
                     [raw, idle, maxBytes, outcome](qint64 received, qint64 total) {
                         if (received > maxBytes || total > maxBytes) {
                             outcome->tooLarge = true;
                             raw->abort();
                             return;
                         }
                         idle->start();
                     });
    idle->start();

    QCoro::Task<bool> finishing = qCoro(raw).waitForFinished();
    co_await std::move(finishing);
    if (!reply) {
        throw ApiHttpException(std::nullopt, QStringLiteral("The network manager is gone"),
                               std::nullopt, QString::fromLatin1(kNetworkErrorCode));
    }
    idle->stop();

    if (outcome->timedOut) {
        throw ApiHttpException(std::nullopt,
                               QStringLiteral("No answer within %1 ms").arg(timeout.count()),
                               std::nullopt, QString::fromLatin1(kRequestTimeoutErrorCode));
    }
    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (outcome->tooLarge) {
        throw ApiHttpException(status.isValid() ? std::optional<int>(status.toInt()) : std::nullopt,
                               QStringLiteral("The answer is larger than %1 bytes").arg(maxBytes),
                               std::nullopt, QString::fromLatin1(kResponseTooLargeErrorCode));
    }
    if (!status.isValid() ||
        (raw->error() != QNetworkReply::NoError && !isStatusError(raw->error()))) {
        throw ApiHttpException(std::nullopt, raw->errorString(), std::nullopt,
                               QString::fromLatin1(kNetworkErrorCode));
    }

    ApiRawResponse response;
    response.statusCode = status.toInt();
    for (const auto &header : raw->rawHeaderPairs())
        response.headers.append(header);
    response.body = raw->readAll();
    co_return response;
}

QCoro::Task<ApiRawResponse> proceed(std::shared_ptr<Swagger::Private> d, std::size_t index,
                                    ApiRequest request)
{
    if (index == d->interceptors.size()) {
        QCoro::Task<ApiRawResponse> sending = sendOverNetwork(d, std::move(request));
        co_return co_await std::move(sending);
    }
    // Keeps the interceptor alive for the whole step, whatever happens to the client.
    std::shared_ptr<ApiInterceptor> interceptor = d->interceptors[index];
    ApiInterceptor::Next next = [d, index](ApiRequest changed) {
        return proceed(d, index + 1, std::move(changed));
    };
    QCoro::Task<ApiRawResponse> intercepting =
        interceptor->intercept(std::move(request), std::move(next));
    co_return co_await std::move(intercepting);
}

bool parsesAsJson(const QByteArray &text)
{
    return nlohmann::json::accept(text.constBegin(), text.constEnd());
}

} // namespace

Swagger::Swagger(QNetworkAccessManager &network, QUrl baseUrl,
                 std::vector<std::shared_ptr<ApiInterceptor>> interceptors,
                 ApiClientOptions options)
    : d(std::make_shared<Private>())
{
    d->network = &network;
    d->baseUrl = std::move(baseUrl);
    d->interceptors = std::move(interceptors);
    d->options = options;
}

Swagger::~Swagger() = default;

std::unique_ptr<Swagger> Swagger::create(QNetworkAccessManager &network, QUrl baseUrl,
                                         std::vector<std::shared_ptr<ApiInterceptor>> interceptors,
                                         ApiClientOptions options)
{
    return std::make_unique<Swagger>(network, std::move(baseUrl), std::move(interceptors), options);
}

const QUrl &Swagger::baseUrl() const
{
    return d->baseUrl;
}

const ApiClientOptions &Swagger::options() const
{
    return d->options;
}

ApiRequest Swagger::newRequest(const QByteArray &method, const QString &path) const
{
    ApiRequest request;
    request.method = method;
    if (path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"))) {
        request.url = QUrl(path);
        return request;
    }
    QString base = d->baseUrl.toString(QUrl::FullyEncoded);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    request.url = QUrl(base + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path));
    return request;
}

QCoro::Task<ApiRawResponse> Swagger::execute(ApiRequest request)
{
    encodeJsonBody(request);
    QCoro::Task<ApiRawResponse> sending = proceed(d, 0, std::move(request));
    co_return co_await std::move(sending);
}

const std::vector<ApiInterceptorValue> &Swagger::interceptorValues() const
{
    return d->interceptorValues;
}

void Swagger::setInterceptorValues(std::vector<ApiInterceptorValue> values)
{
    d->interceptorValues = std::move(values);
}

QCoro::Task<ApiRequest> Swagger::applyRequestFunctions(ApiRequest request) const
{
    // A copy: the client may go away while a function is awaited.
    const std::vector<ApiInterceptorValue> values = d->interceptorValues;
    // An index loop with no declarations in conditions: GCC 12 does not keep those across a
    // suspension.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!std::holds_alternative<RequestFunction>(values[i]))
            continue;
        QCoro::Task<ApiRequest> changing = std::get<RequestFunction>(values[i])(std::move(request));
        request = co_await std::move(changing);
    }
    co_return request;
}

void Swagger::encodeJsonBody(ApiRequest &request)
{
    if (!request.body)
        return;
    if (!request.header("content-type"))
        setHeader(request.headers, "content-type", "application/json");
    const bool json = request.header("content-type")->contains("application/json");
    if (const auto *value = std::get_if<JsonValue>(&*request.body)) {
        request.body = QByteArray::fromStdString(
            value->json().dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace));
        return;
    }
    const QByteArray &bytes = std::get<QByteArray>(*request.body);
    if (json && !parsesAsJson(bytes)) {
        // Text under a JSON content type goes as a JSON string.
        const std::string text = QString::fromUtf8(bytes).toStdString();
        request.body = QByteArray::fromStdString(
            nlohmann::json(text).dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace));
    }
}

} // namespace kestrum::api
