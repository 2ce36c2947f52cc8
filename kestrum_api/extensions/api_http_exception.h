#pragma once

#include "kestrum_api/runtime/api_json.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <variant>

namespace kestrum::api {

// What the service said about a failure: normally the raw body text of the answer; some
// callers keep a decoded JSON value instead.
using ApiErrorBody = std::variant<QString, JsonValue>;

// The error of a service call answered outside 200-299 (or, with no response code, a
// transport failure wrapped by the caller). An immutable value with equality over all four
// fields.
class ApiHttpException : public std::exception
{
public:
    explicit ApiHttpException(std::optional<int> responseCode,
                              std::optional<ApiErrorBody> errorBody = std::nullopt,
                              std::optional<QString> extraMessage = std::nullopt,
                              std::optional<QString> clientErrorCode = std::nullopt);

    [[nodiscard]] const std::optional<int> &responseCode() const { return m_responseCode; }
    [[nodiscard]] const std::optional<ApiErrorBody> &errorBody() const { return m_errorBody; }
    [[nodiscard]] const std::optional<QString> &extraMessage() const { return m_extraMessage; }
    [[nodiscard]] const std::optional<QString> &clientErrorCode() const
    {
        return m_clientErrorCode;
    }

    // The service's machine-readable code: the body's "error_code" when the body is a JSON
    // object (or a text holding one) and that member is a non-empty text; otherwise the
    // client error code. Never throws.
    [[nodiscard]] std::optional<QString> errorCode() const;

    // "ApiHttpException:" and one tab-indented line per field; absent values print "null".
    [[nodiscard]] QString toString() const;
    [[nodiscard]] const char *what() const noexcept override { return m_what.c_str(); }

    // The body as text: a text unchanged, a JSON value in its compact JSON form.
    [[nodiscard]] static QString errorBodyText(const ApiErrorBody &body);

    [[nodiscard]] bool operator==(const ApiHttpException &other) const;
    [[nodiscard]] std::uint64_t hashCode() const;

private:
    std::optional<int> m_responseCode;
    std::optional<ApiErrorBody> m_errorBody;
    std::optional<QString> m_extraMessage;
    std::optional<QString> m_clientErrorCode;
    std::string m_what;
};

} // namespace kestrum::api
