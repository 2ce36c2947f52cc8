#pragma once

#include <QUuid>

#include <optional>
#include <string>

namespace kestrum::common {

// Reading of UUID texts from stored forms.
namespace uuid_parser {

// Absent for an absent text; otherwise the UUID of a hyphenated 36-character text, the same
// in braces, with the prefix "urn:uuid:", or 32 hexadecimal digits. FormatException for any
// other text.
[[nodiscard]] std::optional<QUuid> parseNullable(const std::optional<std::string> &text);

// The standard lower-case hyphenated form without braces.
[[nodiscard]] std::string toText(const QUuid &uuid);

} // namespace uuid_parser

} // namespace kestrum::common
