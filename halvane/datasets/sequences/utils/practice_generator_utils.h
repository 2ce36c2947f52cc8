#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace halvane::sequences {

// The frames field of the practice-task generator forms: comma-separated frame indices.
namespace practice_generator_utils {

// At least one part after splitting at commas, trimming and dropping empty parts, and every
// part an integer.
[[nodiscard]] bool validateFramesInput(const QString &text);

// The values, in entry order, of the entries whose key text is one of the field's parts.
[[nodiscard]] QStringList
framesToConfigJson(const QString &text, const std::vector<std::pair<QString, QString>> &entries);

} // namespace practice_generator_utils

} // namespace halvane::sequences
