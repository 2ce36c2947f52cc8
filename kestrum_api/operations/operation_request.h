#pragma once

#include "kestrum_api/extensions/api_request.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_api/operations/service_operation.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kestrum::api {

// One query argument of an operation: absent (left out of the address), one value, or a list
// (the key repeated once per element). Numbers and flags go out as text ("200", "false").
struct QueryArg
{
    QueryArg(QString key, std::nullopt_t) : key(std::move(key)) {}
    QueryArg(QString key, QString value) : key(std::move(key)), values{std::move(value)} {}
    QueryArg(QString key, const char *value) : QueryArg(std::move(key), QString::fromUtf8(value)) {}
    QueryArg(QString key, std::int64_t value) : QueryArg(std::move(key), QString::number(value)) {}
    QueryArg(QString key, int value) : QueryArg(std::move(key), QString::number(value)) {}
    QueryArg(QString key, double value);
    QueryArg(QString key, bool value)
        : QueryArg(std::move(key), value ? QStringLiteral("true") : QStringLiteral("false"))
    {}
    QueryArg(QString key, QStringList list) : key(std::move(key)), values(std::move(list)) {}
    template <typename T>
    QueryArg(QString key, const std::optional<T> &value)
        : QueryArg(value ? QueryArg(std::move(key), *value)
                         : QueryArg(std::move(key), std::nullopt))
    {}

    QString key;
    QStringList values;
};

using PathArgs = QStringList;
using QueryArgs = std::vector<QueryArg>;

// The request of one operation, without a body: each path argument (in template order) as
// one percent-encoded segment, then the query keys in the table's order. Throws
// std::invalid_argument for a wrong number of path arguments, an empty, "." or ".." path
// argument (it would address another resource) or a query key the operation does not have.
[[nodiscard]] ApiRequest buildOperationRequest(const Swagger &client, const OperationSpec &spec,
                                               const PathArgs &pathArgs,
                                               const QueryArgs &queryArgs);

} // namespace kestrum::api
