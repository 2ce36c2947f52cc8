#pragma once

// Turns answers into typed responses. Includes the full JSON header: include it only from
// .cpp files (the operations' sources).

#include "kestrum_api/extensions/api_client_error_codes.h"
#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/extensions/api_raw_response.h"
#include "kestrum_api/extensions/api_response.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_api/runtime/api_date_time.h"
#include "kestrum_api/runtime/api_enum.h"
#include "kestrum_api/runtime/api_read_error.h"
#include "kestrum_api/runtime/api_record_reader.h"

#include "kestrum_core/json/outside_json.h"

#include <nlohmann/json.hpp>

// The client's own project-configuration reader must be seen before any body is decoded.
#if __has_include("kestrum_api/models/project_config.h") &&                                        \
                  __has_include("kestrum_api/extensions/project_config_reader.h")
#include "kestrum_api/extensions/project_config_reader.h"
#endif

#include <QString>

#include <QCoroTask>

#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace kestrum::api {

// A body that is not of the operation's result type. Turned into ApiHttpException with the
// client error code "invalid_response_body" by convertResponse.
class ApiBodyMismatch : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace converter_detail {

template <typename T> struct IsVector : std::false_type
{
};
template <typename E> struct IsVector<std::vector<E>> : std::true_type
{
    using Element = E;
};

[[noreturn]] void mismatch(const char *expected, const Json &found);
// Prints a warning that names the failure but not the body (it may hold secrets).
void warnNotJson(int statusCode);

} // namespace converter_detail

// Decodes parsed JSON into T: a record through its reader (ApiRecordReader), a list
// element by element with null elements dropped, JSON values as they are, numbers, flags,
// texts and enumerations by kind. Throws ApiBodyMismatch or ApiReadError.
template <typename T> T decodeJson(const Json &value)
{
    using converter_detail::mismatch;
    if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        return JsonValue(value);
    } else if constexpr (std::is_same_v<T, JsonObject>) {
        if (!value.is_object())
            mismatch("a JSON object", value);
        return JsonObject(value);
    } else if constexpr (converter_detail::IsVector<T>::value) {
        using Element = typename converter_detail::IsVector<T>::Element;
        if (!value.is_array())
            mismatch("a list", value);
        T out;
        out.reserve(value.size());
        for (const Json &element : value) {
            if (!element.is_null())
                out.push_back(decodeJson<Element>(element));
        }
        return out;
    } else if constexpr (ApiRecord<T>) {
        if (!value.is_object())
            mismatch("a JSON object", value);
        return readApiRecord<T>(value);
    } else if constexpr (ApiEnum<T>) {
        if (!value.is_string())
            mismatch("a text", value);
        return enumFromJson<T>(value);
    } else if constexpr (std::is_same_v<T, QString>) {
        if (!value.is_string())
            mismatch("a text", value);
        return QString::fromStdString(value.get<std::string>());
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean())
            mismatch("a flag", value);
        return value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!value.is_number_integer())
            mismatch("an integer", value);
        return value.get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number())
            mismatch("a number", value);
        return value.get<T>();
    } else {
        static_assert(sizeof(T) == 0, "No JSON decoding for this result type");
    }
}

// The converted form of an answer (for any status). A 2xx body becomes T: texts are kept raw,
// a date-time is read from the body with its quotes removed, everything else is parsed as JSON
// and decoded; an empty body gives no body and no error. Any other status gives no body and
// the raw body text as the error. A 2xx body that is not a T throws ApiHttpException with the
// status and the client error code "invalid_response_body".
template <typename T> ApiResponse<T> convertResponse(const ApiRawResponse &raw)
{
    ApiResponse<T> response;
    response.statusCode = raw.statusCode;
    response.headers = raw.headers;
    if (!raw.isSuccessful()) {
        response.error = QString::fromUtf8(raw.body);
        return response;
    }
    if (raw.body.isEmpty() || std::is_same_v<T, ApiNoBody>)
        return response;
    try {
        if constexpr (std::is_same_v<T, ApiNoBody>) {
            return response;
        } else if constexpr (std::is_same_v<T, QString>) {
            response.body = QString::fromUtf8(raw.body);
        } else if constexpr (std::is_same_v<T, ApiDateTime>) {
            QByteArray text = raw.body;
            text.replace('"', QByteArray());
            const auto parsed = ApiDateTime::parse(
                std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
            if (!parsed)
                throw ApiBodyMismatch("The answer is not an ISO 8601 date-time");
            response.body = *parsed;
        } else {
            Json parsed;
            try {
                parsed = core::parseOutsideJson(std::string_view(
                    raw.body.constData(), static_cast<std::size_t>(raw.body.size())));
            } catch (const core::OutsideJsonError &error) {
                if (error.reason() != core::OutsideJsonError::Reason::notJson)
                    throw;
                // Not JSON: the text stays text.
                converter_detail::warnNotJson(raw.statusCode);
                parsed = Json(raw.body.toStdString());
            }
            response.body = decodeJson<T>(parsed);
        }
    } catch (const std::exception &error) {
        throw ApiHttpException(raw.statusCode, QString::fromUtf8(error.what()), std::nullopt,
                               QString::fromLatin1(kInvalidResponseBodyErrorCode));
    }
    return response;
}

// Sends the request through the client and converts the answer.
template <typename T> QCoro::Task<ApiResponse<T>> sendAs(Swagger &client, ApiRequest request)
{
    QCoro::Task<ApiRawResponse> sending = client.execute(std::move(request));
    const ApiRawResponse raw = co_await std::move(sending);
    co_return convertResponse<T>(raw);
}

} // namespace kestrum::api
