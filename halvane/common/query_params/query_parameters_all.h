#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace halvane {

// One flattened query value: a key given once holds its value, any other count its list.
using PreparedQueryValue = std::variant<QString, QStringList>;

// Flattens multi-valued query parameters (as a URI gives them): exactly one value becomes
// that value, every other count keeps the list.
[[nodiscard]] QMap<QString, PreparedQueryValue>
getPreparedQueryParametersAll(const QMap<QString, QStringList> &queryParametersAll);

// "p=" followed by the item id, as UTF-8 in URL-safe base64 with "=" padding: the paging
// cursor positioned at that item. Nothing for nothing.
[[nodiscard]] std::optional<QString>
getNextBase64CursorUsingItemId(const std::optional<QString> &itemId);

} // namespace halvane
