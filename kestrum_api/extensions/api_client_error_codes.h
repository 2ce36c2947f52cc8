#pragma once

#include <QNetworkReply>

namespace kestrum::api {

// The client error codes (ApiHttpException::clientErrorCode) of failures that the client
// itself detects, where the service gave no usable answer.
inline constexpr const char *kRequestTimeoutErrorCode = "request_timeout";
inline constexpr const char *kNetworkErrorCode = "network_error";
inline constexpr const char *kResponseTooLargeErrorCode = "response_too_large";
inline constexpr const char *kInvalidResponseBodyErrorCode = "invalid_response_body";

// Errors that come from the HTTP status of a complete answer, as opposed to the transport.
[[nodiscard]] inline bool isStatusError(QNetworkReply::NetworkError error)
{
    const int code = static_cast<int>(error);
    return code >= 201 && code <= 499 && error != QNetworkReply::ProtocolUnknownError &&
           error != QNetworkReply::ProtocolFailure;
}

} // namespace kestrum::api
