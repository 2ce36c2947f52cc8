#pragma once

#include <QString>

namespace annotation_editor {

// New figure identifiers: random version-4 UUIDs from a cryptographically secure source, in
// the canonical 36-character lower-case form.
class UidGenerator final
{
public:
    [[nodiscard]] static QString getUid();
};

} // namespace annotation_editor
