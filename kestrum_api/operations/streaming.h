#pragma once

#include "kestrum_api/extensions/api_request.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_api/operations/paginated_stream.h"

#include <QString>

#include <QCoroTask>

#include <optional>

namespace kestrum::api {

struct Dataset;
struct Slice;

// The two list endpoints that are read as streams.
class Streaming
{
public:
    // GET "/datasets/public": "cursor" (left out when absent), then the extra parameters; a
    // parameter given twice takes the later value.
    static QCoro::Task<PaginatedStream<Dataset>>
    getPublicDatasetsStream(Swagger &client, std::optional<QString> cursor,
                            ApiQueryItems extraQuery = {});
    // GET "/slices/{owner}/stream", with no cursor.
    static QCoro::Task<PaginatedStream<Slice>> getSlicesByOwnerStream(Swagger &client,
                                                                      const QString &owner);
};

} // namespace kestrum::api
