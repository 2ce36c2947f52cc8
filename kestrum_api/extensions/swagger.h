#pragma once

#include "kestrum_api/extensions/api_interceptor.h"
#include "kestrum_api/extensions/api_raw_response.h"
#include "kestrum_api/extensions/api_request.h"

#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <vector>

class QNetworkAccessManager;

namespace kestrum::api {

struct ApiClientOptions
{
    // A request fails when no byte moves in either direction for this long.
    std::chrono::milliseconds timeout{std::chrono::seconds(60)};
    // A larger answer is cut off and fails rather than filling memory.
    qint64 maxResponseBytes = 256LL * 1024 * 1024;
};

// The service's HTTP client: one base address, one ordered chain of interceptors, one
// long-lived network manager. Every operation, hand-written call and streamed list goes out
// through it. It does no retrying and has no reaction of its own to a rejected credential:
// an answer of any status comes back to the caller (see ApiResponseHandler).
//
// A request passes, in order: the JSON body encoder, the interceptors, the network. A
// failure without a usable answer (time-out, dropped connection, refused connection, answer
// too large) throws ApiHttpException with no response code and a client error code.
class Swagger
{
public:
    Swagger(QNetworkAccessManager &network, QUrl baseUrl,
            std::vector<std::shared_ptr<ApiInterceptor>> interceptors,
            ApiClientOptions options = {});
    ~Swagger();
    Swagger(const Swagger &) = delete;
    Swagger &operator=(const Swagger &) = delete;

    [[nodiscard]] static std::unique_ptr<Swagger>
    create(QNetworkAccessManager &network, QUrl baseUrl,
           std::vector<std::shared_ptr<ApiInterceptor>> interceptors,
           ApiClientOptions options = {});

    [[nodiscard]] const QUrl &baseUrl() const;
    [[nodiscard]] const ApiClientOptions &options() const;

    // A request to the path below the base address ("/datasets/" or "datasets/"; a path with
    // its own query keeps it). An absolute "http(s)://" address is used as it is.
    [[nodiscard]] ApiRequest newRequest(const QByteArray &method, const QString &path) const;

    // Sends the request through the chain and returns the answer, whatever its status.
    QCoro::Task<ApiRawResponse> execute(ApiRequest request);

    // The interceptor values the client was created from, unconverted, so that requests sent
    // past the client (streamed lists) get the same request functions.
    [[nodiscard]] const std::vector<ApiInterceptorValue> &interceptorValues() const;
    void setInterceptorValues(std::vector<ApiInterceptorValue> values);
    // Runs the request functions among the interceptor values, in order.
    QCoro::Task<ApiRequest> applyRequestFunctions(ApiRequest request) const;

    // The client's JSON request encoder: a request with a body gets "content-type:
    // application/json" unless it has a content type; a body whose content type contains
    // "application/json" is encoded as JSON text, unless it already is a text that parses as
    // JSON. A request without a body is unchanged. Afterwards the body is bytes.
    static void encodeJsonBody(ApiRequest &request);

    struct Private;

private:
    std::shared_ptr<Private> d;
};

} // namespace kestrum::api
