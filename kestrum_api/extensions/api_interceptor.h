#pragma once

#include "kestrum_api/extensions/api_raw_response.h"
#include "kestrum_api/extensions/api_request.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace kestrum::api {

// One step of the client's chain: it may change the request, call the rest of the chain
// (next) and change the answer.
class ApiInterceptor
{
public:
    using Next = std::function<QCoro::Task<ApiRawResponse>(ApiRequest)>;

    virtual ~ApiInterceptor() = default;
    virtual QCoro::Task<ApiRawResponse> intercept(ApiRequest request, Next next) = 0;
};

// Takes a request and gives the request to send on.
using RequestFunction = std::function<QCoro::Task<ApiRequest>(ApiRequest)>;
// Looks at an answer; an answer it returns takes the place of the one received.
using ResponseFunction = std::function<QCoro::Task<std::optional<ApiRawResponse>>(ApiRawResponse)>;

// What the client may be given as an interceptor: an interceptor object, or a request or a
// response function.
using ApiInterceptorValue =
    std::variant<std::shared_ptr<ApiInterceptor>, RequestFunction, ResponseFunction>;

// Awaits its function on the request, then passes the result on.
class RequestInterceptorAdapter final : public ApiInterceptor
{
public:
    explicit RequestInterceptorAdapter(RequestFunction function) : m_function(std::move(function))
    {}
    QCoro::Task<ApiRawResponse> intercept(ApiRequest request, Next next) override;

private:
    RequestFunction m_function;
};

// Passes the request on unchanged, then awaits its function on the answer.
class ResponseInterceptorAdapter final : public ApiInterceptor
{
public:
    explicit ResponseInterceptorAdapter(ResponseFunction function) : m_function(std::move(function))
    {}
    QCoro::Task<ApiRawResponse> intercept(ApiRequest request, Next next) override;

private:
    ResponseFunction m_function;
};

// The interceptor objects for the values, in the same order: objects pass through,
// functions are wrapped in their adapters. A null object or an empty function throws
// std::invalid_argument.
[[nodiscard]] std::vector<std::shared_ptr<ApiInterceptor>>
toClientInterceptors(const std::vector<ApiInterceptorValue> &values);

} // namespace kestrum::api
