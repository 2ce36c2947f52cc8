#pragma once

#include "kestrum_api/extensions/api_request.h"

#include <QByteArray>

namespace kestrum::api {

// An answer of the service as it came off the wire, before its body is converted.
struct ApiRawResponse
{
    int statusCode = 0;
    ApiHeaders headers;
    QByteArray body;

    [[nodiscard]] bool isSuccessful() const { return statusCode >= 200 && statusCode <= 299; }
    [[nodiscard]] std::optional<QByteArray> header(const QByteArray &name) const
    {
        return findHeader(headers, name);
    }
};

} // namespace kestrum::api
