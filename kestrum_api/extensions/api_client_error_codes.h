#pragma once

namespace kestrum::api {

// The client error codes (ApiHttpException::clientErrorCode) of failures that the client
// itself detects, where the service gave no usable answer.
inline constexpr const char *kRequestTimeoutErrorCode = "request_timeout";
inline constexpr const char *kNetworkErrorCode = "network_error";
inline constexpr const char *kResponseTooLargeErrorCode = "response_too_large";
inline constexpr const char *kInvalidResponseBodyErrorCode = "invalid_response_body";

} // namespace kestrum::api
