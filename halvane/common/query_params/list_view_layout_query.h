#pragma once

#include "kestrum_common/records/shared_enums.h"

#include <QMap>
#include <QString>

#include <optional>

namespace halvane {

// The layouts a list page can show, as kept in the "view" query parameter.
using Layout = kestrum::common::Layout;

using QueryParameters = QMap<QString, QString>;

// The layout named by "view" ("grid", "list", "metrics", "kanban"; exact); nothing otherwise.
[[nodiscard]] std::optional<Layout>
getListViewLayoutFromQueryParams(const std::optional<QueryParameters> &queryParameters);

// A copy of the parameters (or a new map) with "view" set to `value`.
[[nodiscard]] QueryParameters
updateQueryParamsWithNewViewValue(const std::optional<QueryParameters> &queryParameters,
                                  const QString &value);

} // namespace halvane
