#include "api_interceptor.h"

#include <stdexcept>

namespace kestrum::api {
namespace {

constexpr const char *kSupportedKinds =
    ". Supported are an ApiInterceptor object, a request function (ApiRequest to a task of "
    "ApiRequest) and a response function (ApiRawResponse to a task of an optional "
    "ApiRawResponse).";

[[noreturn]] void unsupported(const char *typeName)
{
    throw std::invalid_argument(
        std::string("MySwagger.create received an unsupported interceptor value of type ") +
        typeName + kSupportedKinds);
}

} // namespace

QCoro::Task<ApiRawResponse> RequestInterceptorAdapter::intercept(ApiRequest request, Next next)
{
    QCoro::Task<ApiRequest> changing = m_function(std::move(request));
    ApiRequest changed = co_await std::move(changing);
    QCoro::Task<ApiRawResponse> sending = next(std::move(changed));
    co_return co_await std::move(sending);
}

QCoro::Task<ApiRawResponse> ResponseInterceptorAdapter::intercept(ApiRequest request, Next next)
{
    QCoro::Task<ApiRawResponse> sending = next(std::move(request));
    ApiRawResponse response = co_await std::move(sending);
    // No declarations in conditions here: GCC 12 does not keep them across a suspension.
    QCoro::Task<std::optional<ApiRawResponse>> looking = m_function(response);
    std::optional<ApiRawResponse> replaced = co_await std::move(looking);
    if (replaced)
        co_return std::move(*replaced);
    co_return response;
}

std::vector<std::shared_ptr<ApiInterceptor>>
toClientInterceptors(const std::vector<ApiInterceptorValue> &values)
{
    std::vector<std::shared_ptr<ApiInterceptor>> interceptors;
    interceptors.reserve(values.size());
    for (const ApiInterceptorValue &value : values) {
        if (const auto *object = std::get_if<std::shared_ptr<ApiInterceptor>>(&value)) {
            if (!*object)
                unsupported("null ApiInterceptor");
            interceptors.push_back(*object);
        } else if (const auto *request = std::get_if<RequestFunction>(&value)) {
            if (!*request)
                unsupported("empty RequestFunction");
            interceptors.push_back(std::make_shared<RequestInterceptorAdapter>(*request));
        } else {
            const auto &response = std::get<ResponseFunction>(value);
            if (!response)
                unsupported("empty ResponseFunction");
            interceptors.push_back(std::make_shared<ResponseInterceptorAdapter>(response));
        }
    }
    return interceptors;
}

} // namespace kestrum::api
