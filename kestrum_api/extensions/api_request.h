#pragma once

#include "kestrum_api/runtime/api_json.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>
#include <variant>

namespace kestrum::api {

// Header names and values as they go on the wire, in order.
using ApiHeaders = QList<QPair<QByteArray, QByteArray>>;
// Query parameters, in order; a key may repeat (a list parameter).
using ApiQueryItems = QList<QPair<QString, QString>>;

// The first header of that name, compared without regard to case.
[[nodiscard]] std::optional<QByteArray> findHeader(const ApiHeaders &headers,
                                                   const QByteArray &name);
// Replaces the value of the first header of that name (any case), or appends the header.
void setHeader(ApiHeaders &headers, const QByteArray &name, const QByteArray &value);

// A body of URL-encoded form fields ("application/x-www-form-urlencoded"), in order.
struct FormBody
{
    ApiQueryItems fields;

    bool operator==(const FormBody &) const = default;
};

// One service request as it passes the interceptors.
struct ApiRequest
{
    // A JSON value, encoded by the client; or bytes sent as they are.
    using Body = std::variant<JsonValue, QByteArray>;

    QByteArray method = "GET";
    // The absolute address; its query is kept and may be changed by interceptors.
    QUrl url;
    // The operation's own query parameters, merged into the address when it is sent: a key
    // already in the address takes these values in its place, others are appended.
    ApiQueryItems parameters;
    ApiHeaders headers;
    std::optional<Body> body;
    // This request's own limits in place of the client's (ApiClientOptions): the silence
    // after which it fails, and the largest answer it accepts.
    std::optional<std::chrono::milliseconds> timeout;
    std::optional<qint64> maxResponseBytes;

    [[nodiscard]] std::optional<QByteArray> header(const QByteArray &name) const
    {
        return findHeader(headers, name);
    }

    // The query items of the address, decoded, in order.
    [[nodiscard]] ApiQueryItems urlQueryItems() const;
    // Replaces the address's query by these items.
    void setUrlQueryItems(const ApiQueryItems &items);
    // The address that goes on the wire: the address's query, then the parameters.
    [[nodiscard]] QUrl finalUrl() const;
};

// Percent-encodes every byte but the unreserved ones (RFC 3986), so that "+", "&" and "="
// inside a value reach the service as they are.
[[nodiscard]] QByteArray encodeQuery(const ApiQueryItems &items);

} // namespace kestrum::api
