#pragma once

#include "kestrum_api/runtime/api_json.h"

#include <QString>
#include <QStringList>

#include <string_view>

namespace kestrum::api {

// The body type of an operation that sends none.
struct NoRequestBody
{
};

// One row of the service's operation table: everything an operation needs to build its
// request. The path template has its parameters in braces ("/datasets/{ownerName}/{slug}/");
// the query keys are in the order they go on the wire, comma-separated, a key with a value
// ("limit=3") being sent with that value unless the caller gives another.
struct OperationSpec
{
    std::string_view name;
    std::string_view method;
    std::string_view path;
    std::string_view query;
    std::string_view operationId;
    // Empty: the first segment of the path.
    std::string_view tag = {};
    // The security schemes the endpoint names, comma-separated.
    std::string_view security = {};
};

// An operation with its answer type (a record, a list of records, or JsonValue when untyped)
// and its body type (a record, a list of records, a JsonObject, or NoRequestBody).
template <typename Result, typename Body = NoRequestBody> struct ServiceOperation
{
    using ResultType = Result;
    using BodyType = Body;
    OperationSpec spec;
};

// The descriptive record of an operation, as the service's API description gives it.
struct SwaggerMetaData
{
    QString summary;
    QString description;
    QString operationId;
    QStringList security;
    QStringList tags;
};

[[nodiscard]] SwaggerMetaData swaggerMetaData(const OperationSpec &spec);

} // namespace kestrum::api
