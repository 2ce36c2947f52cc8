#pragma once

#include "kestrum_common/records/shared_enums.h"

#include <QString>

namespace kestrum::common {

// A media type as a top-level type and a subtype ("application/json").
struct MediaType
{
    Type type = Type::application;
    QString subtype;

    // The one media type the dataset intake forms accept; file pickers use its subtype as the
    // file extension.
    [[nodiscard]] static MediaType json() { return {Type::application, QStringLiteral("json")}; }

    bool operator==(const MediaType &) const = default;
};

} // namespace kestrum::common
