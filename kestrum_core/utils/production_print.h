#pragma once

#include <QString>

namespace kestrum::core {

// Prints "[Kestrum] " and the text as one console line, in every build. Never throws.
void productionPrint(const QString &text);

} // namespace kestrum::core
