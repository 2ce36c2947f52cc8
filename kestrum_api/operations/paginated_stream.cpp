#include "kestrum_api/operations/paginated_stream.h"

#include <QCoroSignal>

#include <charconv>

namespace kestrum::api::paginated_detail {

QCoro::Task<std::unique_ptr<PaginatedBody>> open(Swagger &client, ApiRequest request)
{
    QCoro::Task<ApiRequest> intercepting = client.applyRequestFunctions(std::move(request));
    ApiRequest ready = co_await std::move(intercepting);
    Swagger::encodeJsonBody(ready);
    auto body = std::make_unique<PaginatedBody>(ready, client.options());
    body->send();
    co_await qCoro(body.get(), &PaginatedBody::headArrived);
    if (body->failure())
        std::rethrow_exception(body->failure());
    co_return body;
}

int pageCount(const ApiHeaders &headers)
{
    const std::optional<QByteArray> value = findHeader(headers, "x-page-count");
    if (!value || value->isEmpty())
        return 0;
    int count = 0;
    const char *begin = value->constData();
    const char *end = begin + value->size();
    const auto [stop, error] = std::from_chars(begin, end, count);
    return error == std::errc() && stop == end ? count : 0;
}

QUrl nextPage(const ApiHeaders &headers)
{
    const std::optional<QByteArray> value = findHeader(headers, "x-page-next");
    if (!value)
        return {};
    return QUrl(QString::fromUtf8(*value));
}

} // namespace kestrum::api::paginated_detail
