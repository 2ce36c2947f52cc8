#pragma once

#include <QString>

namespace halvane::sequences {

// The attribute a bulk edit of the cuboid grid changes.
enum class BulkEditAttribute { occlusion, truncation };

// "occlusion"; "BulkEditAttribute.occlusion" for the text form.
[[nodiscard]] inline QString bulkEditAttributeName(BulkEditAttribute attribute)
{
    return attribute == BulkEditAttribute::occlusion ? QStringLiteral("occlusion")
                                                     : QStringLiteral("truncation");
}
[[nodiscard]] inline QString toString(BulkEditAttribute attribute)
{
    return QStringLiteral("BulkEditAttribute.") + bulkEditAttributeName(attribute);
}

} // namespace halvane::sequences
