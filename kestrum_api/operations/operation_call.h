#pragma once

// Sends a service operation and types its answer. Includes the full JSON header through the
// converter: include it only from .cpp files.

#include "kestrum_api/extensions/json_serializable_converter.h"
#include "kestrum_api/operations/operation_request.h"
#include "kestrum_api/operations/service_operation.h"

#include <QCoroTask>

#include <type_traits>
#include <vector>

namespace kestrum::api {

namespace operation_detail {

template <typename B> Json bodyJson(const B &body)
{
    if constexpr (std::is_same_v<B, JsonObject> || std::is_same_v<B, JsonValue>) {
        return body.json();
    } else if constexpr (converter_detail::IsVector<B>::value) {
        Json list = Json::array();
        for (const auto &element : body)
            list.push_back(element.toJson());
        return list;
    } else {
        return body.toJson();
    }
}

} // namespace operation_detail

// The operation without a body. The answer comes back whatever its status (see
// ApiResponseHandler); transport failures and unreadable 2xx bodies throw.
template <typename R, typename B>
QCoro::Task<ApiResponse<R>> callOperation(Swagger &client, const ServiceOperation<R, B> &operation,
                                          const PathArgs &pathArgs = {},
                                          const QueryArgs &queryArgs = {})
{
    return sendAs<R>(client, buildOperationRequest(client, operation.spec, pathArgs, queryArgs));
}

// The operation with its JSON body.
template <typename R, typename B>
requires(!std::is_same_v<B, NoRequestBody> && !std::is_same_v<B, FormBody>)
    QCoro::Task<ApiResponse<R>> callOperation(Swagger &client,
                                              const ServiceOperation<R, B> &operation,
                                              const PathArgs &pathArgs, const QueryArgs &queryArgs,
                                              const B &body)
{
    ApiRequest request = buildOperationRequest(client, operation.spec, pathArgs, queryArgs);
    request.body = ApiRequest::Body(JsonValue(operation_detail::bodyJson(body)));
    return sendAs<R>(client, std::move(request));
}

// The operation with its URL-encoded form body.
template <typename R>
QCoro::Task<ApiResponse<R>>
callOperation(Swagger &client, const ServiceOperation<R, FormBody> &operation,
              const PathArgs &pathArgs, const QueryArgs &queryArgs, const FormBody &body)
{
    ApiRequest request = buildOperationRequest(client, operation.spec, pathArgs, queryArgs);
    setHeader(request.headers, "content-type", "application/x-www-form-urlencoded");
    request.body = ApiRequest::Body(encodeQuery(body.fields));
    return sendAs<R>(client, std::move(request));
}

} // namespace kestrum::api
