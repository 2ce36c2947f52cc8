#include "kestrum_api/operations/streaming.h"

#include "kestrum_api/models/dataset.h"
#include "kestrum_api/models/slice.h"
#include "kestrum_api/operations/path_segment.h"
#include "kestrum_api/runtime/api_record_reader.h"

#include <nlohmann/json.hpp>

namespace kestrum::api {

QCoro::Task<PaginatedStream<Dataset>>
Streaming::getPublicDatasetsStream(Swagger &client, std::optional<QString> cursor,
                                   ApiQueryItems extraQuery)
{
    ApiRequest request = client.newRequest("GET", QStringLiteral("/datasets/public"));
    if (cursor)
        request.parameters.append({QStringLiteral("cursor"), *cursor});
    for (auto &extra : extraQuery) {
        auto same = std::find_if(request.parameters.begin(), request.parameters.end(),
                                 [&](const auto &item) { return item.first == extra.first; });
        if (same != request.parameters.end())
            same->second = std::move(extra.second);
        else
            request.parameters.append(std::move(extra));
    }
    return ClientGetStream::getPaginatedStream<Dataset>(
        client, std::move(request), [](const Json &item) { return readApiRecord<Dataset>(item); });
}

QCoro::Task<PaginatedStream<Slice>> Streaming::getSlicesByOwnerStream(Swagger &client,
                                                                      const QString &owner)
{
    ApiRequest request = client.newRequest("GET", QStringLiteral("/slices/") + pathSegment(owner) +
                                                      QStringLiteral("/stream"));
    return ClientGetStream::getPaginatedStream<Slice>(
        client, std::move(request), [](const Json &item) { return readApiRecord<Slice>(item); });
}

} // namespace kestrum::api
