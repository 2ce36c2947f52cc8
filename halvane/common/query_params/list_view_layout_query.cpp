#include "halvane/common/query_params/list_view_layout_query.h"

namespace halvane {

namespace {
const QString kViewKey = QStringLiteral("view");
}

std::optional<Layout>
getListViewLayoutFromQueryParams(const std::optional<QueryParameters> &queryParameters)
{
    if (!queryParameters)
        return std::nullopt;
    const auto found = queryParameters->constFind(kViewKey);
    if (found == queryParameters->constEnd())
        return std::nullopt;
    const QString &value = found.value();
    if (value == QStringLiteral("grid"))
        return Layout::grid;
    if (value == QStringLiteral("list"))
        return Layout::list;
    if (value == QStringLiteral("metrics"))
        return Layout::metrics;
    if (value == QStringLiteral("kanban"))
        return Layout::kanban;
    return std::nullopt;
}

QueryParameters
updateQueryParamsWithNewViewValue(const std::optional<QueryParameters> &queryParameters,
                                  const QString &value)
{
    QueryParameters result = queryParameters.value_or(QueryParameters{});
    result.insert(kViewKey, value);
    return result;
}

} // namespace halvane
