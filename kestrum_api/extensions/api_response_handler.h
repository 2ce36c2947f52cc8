#pragma once

#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/extensions/api_response.h"

#include <optional>

namespace kestrum::api {

// The one rule every repository applies to an answer: 200-299 is success, anything else is
// an ApiHttpException with the status and the raw error body.
class ApiResponseHandler
{
public:
    // The body of a 2xx answer, absent for an empty one; otherwise throws ApiHttpException.
    template <typename T>
    [[nodiscard]] static std::optional<T> successBody(const ApiResponse<T> &response)
    {
        if (response.isSuccessful())
            return response.body;
        throw ApiHttpException(response.statusCode,
                               response.error ? std::optional<ApiErrorBody>(*response.error)
                                              : std::nullopt);
    }
};

} // namespace kestrum::api
