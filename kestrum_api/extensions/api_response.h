#pragma once

#include "kestrum_api/extensions/api_request.h"

#include <QString>

#include <optional>

namespace kestrum::api {

// The result type of an operation that returns no body.
struct ApiNoBody
{
    bool operator==(const ApiNoBody &) const = default;
};

// An answer of the service with its body converted. A status outside 200-299 has no body and
// the raw body text as its error; an empty 2xx answer has neither.
template <typename T> struct ApiResponse
{
    int statusCode = 0;
    ApiHeaders headers;
    std::optional<T> body;
    std::optional<QString> error;

    [[nodiscard]] bool isSuccessful() const { return statusCode >= 200 && statusCode <= 299; }
};

} // namespace kestrum::api
